/*
 * Works out, for each element of a canvas walk, the screen rectangle that the masks above it leave
 * open. Enter keeps the chain of enclosing masks as a stack, measuring a new mask with
 * ScreenBounds and narrowing it with Intersect. The walk must visit parents before children, since
 * leaving a subtree is noticed only at the next element.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::ui {

namespace {
bool IsBelow(const GameObject& object, const GameObject* ancestor) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

Rect MaskClip::ScreenBounds(const ElementInfo& e) {
    // All four corners count because rotation can make any of them the extreme: a 100 by 100
    // square turned 45 degrees at scale 1 clips as a box about 141 wide.
    const Vec2 corners[4] = {e.toScreen.Apply({0, 0}), e.toScreen.Apply({e.rect.w, 0}), e.toScreen.Apply({0, e.rect.h}),
                             e.toScreen.Apply({e.rect.w, e.rect.h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect MaskClip::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint spans clamp to zero: 0..10 against 20..30 gives x0 = 20, x1 = 10, width 0, which
    // Clip::Empty reports as closed.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

MaskClip::Clip MaskClip::Enter(const ElementInfo& e) {
    // Masks whose subtree the walk has left no longer apply.
    while (depth > 0 && !IsBelow(*e.object, stack[depth - 1].mask)) --depth;
    Clip clip;
    // The top entry suffices, as its rectangle is already cut by those beneath it.
    if (depth > 0) clip = {true, stack[depth - 1].rect};
    if (const Mask* mask = e.parts.mask; mask && mask->enabled()) {
        const Rect own = ScreenBounds(e);
        const Rect inner = clip.active ? Intersect(clip.rect, own) : own;
        // Pushed even when empty, so that everything below stays hidden.
        if (depth < MaxDepth) stack[depth++] = {e.object, inner};
    }
    return clip;
}

}  // namespace engine::ui
