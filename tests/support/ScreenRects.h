#pragma once
// Where a UI object lands on the screen, for tests that check what covers what.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace testing_support {

// The object's rectangle in screen pixels, y down from the top; false when not on a canvas.
inline bool ScreenRect(engine::GameObject& object, engine::Rect& out) {
    engine::Vec2 a, b;
    if (!engine::ui::UILayout::ScreenPoint(object, {0, 1}, a) || !engine::ui::UILayout::ScreenPoint(object, {1, 0}, b))
        return false;
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace testing_support
