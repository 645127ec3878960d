/*
 * Places the hand over a UI object and toggles it through the group's alpha, so its own object
 * stays active. ShowOver and MoveAfter share the routine Later, and each cancels the waiting one
 * first, so at most one is pending. Calling MoveTo or Show directly cancels nothing: a waiting
 * move still follows.
 */
#include "game/gameplay/components/TutorialPointer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void TutorialPointer::Show() {
    if (auto* g = group.Get()) g->alpha = 1;
}

void TutorialPointer::Hide() {
    Cancel();
    if (auto* g = group.Get()) g->alpha = 0;
}

bool TutorialPointer::IsShown() const {
    const auto* g = group.Get();
    return g && g->alpha > 0;
}

void TutorialPointer::MoveTo(engine::GameObject& to, engine::Vec2 at) {
    // Recorded even when the move is then given up for want of a rect, canvas or screen point.
    target = &to;
    engine::Vec2 screen;
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    auto* canvas = engine::ui::UILayout::FindCanvas(gameObject());
    if (!rect || !canvas || !engine::ui::UILayout::ScreenPoint(to, at, screen)) return;
    // The pointer hangs from the canvas's lower-left corner with its fingertip as the pivot.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = canvas->ScreenToCanvas(screen);
}

void TutorialPointer::ShowOver(engine::GameObject& to, float delay, engine::Vec2 at) {
    Cancel();
    waiting = true;
    pending = StartRoutine(Later(&to, delay, true, at));
}

void TutorialPointer::MoveAfter(engine::GameObject& to, float delay) {
    Cancel();
    waiting = true;
    pending = StartRoutine(Later(&to, delay, false, Centre));
}

engine::Routine TutorialPointer::Later(engine::Ref<engine::GameObject> to, float delay, bool show, engine::Vec2 at) {
    co_await engine::RealSeconds(delay);
    // Cleared before the move: the wait is over, and a later Cancel must not stop a routine that
    // has already finished.
    waiting = false;
    if (auto* t = to.Get()) MoveTo(*t, at);
    if (show) Show();
}

void TutorialPointer::Cancel() {
    if (waiting) StopRoutine(pending);
    waiting = false;
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
