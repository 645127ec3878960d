#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Fit(RectTransform& rect, Vec2 preferred, Vec2 parentSize) const {
    // The anchors' own span counts towards the size; sizeDelta makes up the rest.
    if (horizontalFit == FitMode::PreferredSize)
        rect.sizeDelta.x = preferred.x - parentSize.x * (rect.anchorMax.x - rect.anchorMin.x);
    if (verticalFit == FitMode::PreferredSize)
        rect.sizeDelta.y = preferred.y - parentSize.y * (rect.anchorMax.y - rect.anchorMin.y);
}

}  // namespace engine::ui
