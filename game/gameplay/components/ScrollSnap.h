#pragma once
// Snaps a horizontal scroll list to the nearest whole item; bound to the scroll view's drags.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class ScrollSnap : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::RectTransform> Content;
    engine::Ref<engine::ui::ScrollRect> ScrollRect;
    float ItemWidth = 536;
    float SnapDuration = 0.25f;
    engine::tween::Ease SnapEase = engine::tween::Ease::OutCubic;
    float VelocityThreshold = 50;

    void OnBeginDrag();
    void OnEndDrag();
    void SnapToNearestItem();
    // Where a content position snaps to: the nearest whole item, halves to the even one.
    static float SnapTarget(float position, float itemWidth);
    bool IsDragging() const { return isDragging; }

private:
    bool isDragging = false;
    engine::tween::TweenHandle snapTween;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
