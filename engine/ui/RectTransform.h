#pragma once
// UI layout of one element inside its parent's rectangle. Canvas units, y up, as the game's
// screens were laid out: anchors and pivot are fractions of the parent / own rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // This element's rectangle given its parent's (both in the parent's local canvas units).
    Rect ComputeRect(const Rect& parent) const;
    // Stretch to fill the parent, with optional insets (left, bottom, right, top).
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    RectTransform& Anchor(Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot_ = {0.5f, 0.5f});
    // The size the element has in its parent (after layout), canvas units.
    Vec2 RectSize() const { return lastSize; }
    Rect LastRect() const { return lastRect; }

private:
    friend class UILayout;
    mutable Vec2 lastSize;
    mutable Rect lastRect;
};

}  // namespace engine::ui
