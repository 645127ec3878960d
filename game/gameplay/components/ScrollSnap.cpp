#include "game/gameplay/components/ScrollSnap.h"

#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"

#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

float ScrollSnap::SnapTarget(float position, float itemWidth) {
    if (!(itemWidth > 0)) return position;  // no width: nothing to snap to
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(position / itemWidth) * itemWidth;
}

void ScrollSnap::OnBeginDrag() {
    engine::Log::Info("Begin Drag");
    isDragging = true;
    snapTween.Kill();
}

void ScrollSnap::OnEndDrag() {
    engine::Log::Info("End Drag");
    isDragging = false;
}

void ScrollSnap::SnapToNearestItem() {
    auto* content = Content.Get();
    if (!content) return;
    engine::Vec2 to = content->anchoredPosition;
    to.x = SnapTarget(to.x, ItemWidth);
    snapTween.Kill();
    snapTween = engine::tween::AnchorMove(*content, to, SnapDuration).SetEase(SnapEase);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
