/*
 * Reports the backend's size as floats, and a safe area that equals that size until an override is
 * set.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"

#include <optional>

namespace engine::ui {

namespace {
// One override serves the whole process, so it applies to whichever engine is passed in.
std::optional<Rect>& SafeAreaOverride() {
    static std::optional<Rect> area;
    return area;
}
}  // namespace

Vec2 Screen::Size(Engine& engine) {
    auto& b = engine.Backend();
    return {static_cast<float>(b.Width()), static_cast<float>(b.Height())};
}

Rect Screen::SafeArea(Engine& engine) {
    if (const auto& area = SafeAreaOverride()) return *area;
    const Vec2 size = Size(engine);
    return {0, 0, size.x, size.y};
}

void Screen::SetSafeArea(Rect area) { SafeAreaOverride() = area; }

void Screen::ResetSafeArea() { SafeAreaOverride().reset(); }

}  // namespace engine::ui
