/*
 * Hides the marker and keeps it bobbing from Start on, then scales it in and out on request.
 * ShowIndicator only records the wanted state and starts AnimateIndicator if none is running, so
 * one routine at a time drives the scale.
 */
#include "game/gameplay/components/ClickIndicator.h"

#include "engine/tween/Shortcuts.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ClickIndicator::Start() {
    auto* marker = indicator.Get();
    if (!marker) return;
    // Read before the scale is zeroed: the x value alone serves as the size for all later pops.
    originalScale = marker->transform().LocalScale().x;
    marker->transform().SetLocalScale({0, 0, 0});
    const engine::Vec3 p = marker->transform().LocalPosition();
    engine::tween::LocalMove(*marker, {p.x, p.y + 0.2f, p.z}, 0.4f).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void ClickIndicator::ShowIndicator(bool show) {
    if (show == isShown) return;
    isShown = show;
    if (!IsRoutineRunning(animating) && gameObject().activeInHierarchy()) animating = StartRoutine(AnimateIndicator());
}

engine::Routine ClickIndicator::AnimateIndicator() {
    auto* marker = indicator.Get();
    if (!marker) co_return;
    bool lastShown = isShown;
    for (;;) {
        auto pop = engine::tween::Scale(*marker, lastShown ? originalScale : 0.0f, 0.3f)
                       .SetEase(lastShown ? engine::tween::Ease::OutBack : engine::tween::Ease::InBack);
        co_await engine::tween::MakeWait(pop);
        // A request made during the pop leaves isShown different from lastShown, which sends the
        // loop round again.
        if (isShown == lastShown) co_return;
        lastShown = isShown;
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
