#pragma once
// The pointing hand of a screen's tutorial: moved onto the next thing to tap and shown, often
// after a short wait on unscaled time. A later request replaces a waiting one, and hiding
// cancels it, so the hand never turns up over something the player has already passed. While
// its target is hidden or covered (a detail opened over its cell) the hand is out of sight too,
// and it comes back with the target, wherever the target has moved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class TutorialPointer : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> group;  // authored: shows and hides the hand

    void Show();
    void Hide();
    bool IsShown() const;
    static constexpr engine::Vec2 Centre{0.5f, 0.5f};
    // Below a target, pointing up at it: the hand hangs under the target and hides none of it.
    static constexpr engine::Vec2 BottomEdge{0.5f, 0};

    // The fingertip onto a point of a UI object (`at` 0..1 from its lower-left corner); nothing
    // when it is not on a canvas.
    void MoveTo(engine::GameObject& target, engine::Vec2 at = Centre);
    // After `delay` seconds of unscaled time: move onto the target and show.
    void ShowOver(engine::GameObject& target, float delay, engine::Vec2 at = Centre);
    // After `delay` seconds of unscaled time: move onto the target (shown or not as it is).
    void MoveAfter(engine::GameObject& target, float delay);
    // What the hand was last moved onto (tests, diagnostics).
    engine::GameObject* Target() const { return target.Get(); }
    bool IsWaiting() const { return waiting; }

protected:
    // Follows the target as it moves, and stays out of sight while the target is hidden.
    void LateUpdate() override;

private:
    engine::Routine Later(engine::Ref<engine::GameObject> to, float delay, bool show, engine::Vec2 at);
    void Cancel();
    bool InSight(engine::GameObject& target) const;
    engine::Ref<engine::GameObject> target;
    engine::Vec2 targetPoint = Centre;
    engine::RoutineHandle pending;
    bool waiting = false;
    bool shown = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
