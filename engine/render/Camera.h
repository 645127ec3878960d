#pragma once
// Orthographic camera: the view is 2 * orthographicSize world units tall, centred on the
// camera's position. Screen points are pixels with the origin top-left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class Camera : public Component {
public:
    static constexpr bool IndexedByType = true;  // the main camera is looked up every frame
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.07f, 0.12f, 1};
    int depth = 0;  // lower draws first; the main camera is the lowest active one

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToViewport(Vec3 world) const;  // (0,0) bottom-left, (1,1) top-right
    Vec3 ViewportToWorld(Vec2 viewport) const;
    Vec2 ScreenSize() const;
    float PixelsPerUnit() const;
    // Maps world (x, y) to screen pixels.
    Affine2 WorldToScreenMatrix() const;

    // The active camera with the lowest depth, or null.
    static Camera* Main(Engine& engine);
};

}  // namespace engine::render
