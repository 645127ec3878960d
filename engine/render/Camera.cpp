/*
 * Converts between world units, screen pixels and viewport fractions through one matrix built from
 * the camera's position, its orthographic size and the backend's pixel size. Nothing is cached, so
 * a move or resize shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::render {

Vec2 Camera::ScreenSize() const {
    auto& b = engine().Backend();
    return {static_cast<float>(b.Width()), static_cast<float>(b.Height())};
}

float Camera::PixelsPerUnit() const {
    // The floor prevents division by zero for a zero or negative size. With size 5 and 1080 pixels
    // of height the result is 108.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return ScreenSize().y / (2 * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Vec2 screen = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 c = transform().Position();
    // x' = (x - cx) * ppu + w/2 ; y' = h/2 - (y - cy) * ppu
    return {ppu, 0, 0, -ppu, screen.x / 2 - c.x * ppu, screen.y / 2 + c.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    // The z is the camera's own, not that of any object under the point.
    return {WorldToScreenMatrix().Inverse().Apply(screen), transform().Position().z};
}

Vec2 Camera::WorldToViewport(Vec3 world) const {
    const Vec2 s = WorldToScreen(world);
    const Vec2 size = ScreenSize();
    return {s.x / size.x, 1 - s.y / size.y};
}

Vec3 Camera::ViewportToWorld(Vec2 viewport) const {
    const Vec2 size = ScreenSize();
    return ScreenToWorld({viewport.x * size.x, (1 - viewport.y) * size.y});
}

Camera* Camera::Main(Engine& engine) {
    Camera* best = nullptr;
    engine.ForEachObjectOfType<Camera>([&best](Camera* cam) {
        // The strict comparison keeps the first camera found when depths are equal.
        if (cam->enabled() && (!best || cam->depth < best->depth)) best = cam;
    });
    return best;
}

}  // namespace engine::render
