#pragma once
// Sizes an element to what the layout group on the same object needs (a scroll view's content
// growing with its cells). The group applies it just before it lays out, so positions and size
// agree in the same frame; without a layout group on the object it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the rect's size on the fitted axes to `preferred`, whatever its anchors; the
    // pivot stays put (a top pivot grows the content downwards).
    void Fit(RectTransform& rect, Vec2 preferred, Vec2 parentSize) const;
};

}  // namespace engine::ui
