#pragma once
// Clips the drawing of everything below it to its own rectangle, and stops pointer hits on
// those elements outside it. The mask's own graphic draws unclipped by itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct ElementInfo;

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // false: the mask's own image is not drawn, it only clips
};

// Follows the masks above each element while a canvas is walked (parents before children) and
// gives the element's clip: the screen rectangle where it may draw and be hit.
class MaskClip {
public:
    struct Clip {
        bool active = false;  // false: nothing above clips
        Rect rect;            // screen pixels, top-left origin; may be empty (w or h <= 0)
        bool Empty() const { return active && !(rect.w > 0 && rect.h > 0); }
        bool Allows(Vec2 screenPoint) const { return !active || (!Empty() && rect.Contains(screenPoint)); }
    };

    void Reset() { depth = 0; }
    // Call for every visited element, in walk order. Returns the clip of the element itself
    // (its own mask, if any, clips only what is below it).
    Clip Enter(const ElementInfo& e);

    // Screen bounds of an element's rectangle (its corners after rotation and scale).
    static Rect ScreenBounds(const ElementInfo& e);
    static Rect Intersect(const Rect& a, const Rect& b);

private:
    struct Entry {
        const GameObject* mask = nullptr;
        Rect rect;  // this mask intersected with every mask above it
    };
    // Masks nested deeper than this add no clipping of their own (no list to grow mid-frame).
    static constexpr size_t MaxDepth = 16;
    std::array<Entry, MaxDepth> stack{};
    size_t depth = 0;
};

}  // namespace engine::ui
