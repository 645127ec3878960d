/*
 * Keeps a hand graphic on a target: a move stores the target and a point on it, and a pass each
 * frame projects that point onto the canvas again and sets the group's alpha. Delayed requests
 * share one routine, and each cancels the one still waiting before it starts its own. Whether the
 * hand is wanted and whether its target can be seen are kept apart, so a covered target does not
 * end the request.
 */
#include "game/gameplay/components/TutorialPointer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void TutorialPointer::Show() {
    shown = true;
    // Places the hand and sets its alpha now, without waiting for the next frame's pass.
    LateUpdate();
}

void TutorialPointer::Hide() {
    Cancel();
    shown = false;
    if (auto* g = group.Get()) g->alpha = 0;
}

bool TutorialPointer::IsShown() const { return shown && group.Get(); }

void TutorialPointer::LateUpdate() {
    auto* g = group.Get();
    if (!g || !shown) return;
    auto* t = target.Get();
    // With no target the hand counts as in sight and stays where it was last put.
    const bool inSight = !t || InSight(*t);
    if (t && inSight) MoveTo(*t, targetPoint);
    g->alpha = inSight ? 1.0f : 0.0f;
}

// Shown and not covered: a panel opened over the target (a detail over its cell) hides it.
bool TutorialPointer::InSight(engine::GameObject& t) const {
    if (!t.activeInHierarchy()) return false;
    engine::Vec2 centre;
    if (!engine::ui::UILayout::ScreenCenter(t, centre)) return true;
    // The hit may be a child of the target, such as its label, so the climb goes through the
    // parents; reaching the root without meeting the target means something else lies on top.
    for (const auto* hit = engine().UIEvents().Raycast(centre); hit; hit = hit->Parent())
        if (hit == &t) return true;
    return false;
}

void TutorialPointer::MoveTo(engine::GameObject& to, engine::Vec2 at) {
    // Stored before the canvas check, so a move that cannot be placed yet is tried again by
    // LateUpdate while the hand is shown.
    target = &to;
    targetPoint = at;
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
    // Cleared first, so a later Cancel does not stop a routine that is past its wait.
    waiting = false;
    if (auto* t = to.Get()) MoveTo(*t, at);
    if (show) Show();
}

void TutorialPointer::Cancel() {
    if (waiting) StopRoutine(pending);
    waiting = false;
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
