/*
 * Turns platform events into phase callbacks on a fixed set of named actions. The constructor
 * creates the actions, Awake points them at the engine's input state, and Dispatch maps an event
 * to a button whose callbacks Fire runs. Pointers from FindAction, also held in the late bindings,
 * stay valid because the action list does not grow after construction.
 */
#include "engine/input/PlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

// Until Awake has set the state, this yields a default Vec2.
Vec2 InputAction::ReadValue() const { return state ? state->PointerPosition() : Vec2{}; }

PlayerInput::PlayerInput() {
    actions.emplace_back("TapPosition");
    actions.emplace_back("Press");
    actions.emplace_back("Back");
    actions.emplace_back("Debug");
}

void PlayerInput::Awake() {
    for (auto& a : actions) a.state = &engine().Input();
}

InputAction* PlayerInput::FindAction(const std::string& name) {
    for (auto& a : actions)
        if (a.name() == name) return &a;
    return nullptr;
}

void PlayerInput::Bind(const std::string& action, std::function<void(const CallbackContext&)> callback) {
    InputAction* a = FindAction(action);
    if (!a) {
        Log::Warning("PlayerInput on '" + name() + "': no action named '" + action +
                     "' (the actions are TapPosition, Press, Back and Debug)");
        return;
    }
    // Growing the list under a running callback would move it; bindings made during an event
    // join once the event is through.
    if (dispatching > 0) lateBinds.emplace_back(a, std::move(callback));
    else a->callbacks.push_back(std::move(callback));
}

void PlayerInput::Fire(InputAction& action, InputPhase phase) {
    CallbackContext ctx{phase, &action};
    for (size_t i = 0; i < action.callbacks.size(); ++i) {
        // A throwing callback is reported and the ones after it still run; Dispatch also gets to
        // lower its counter again.
        try {
            action.callbacks[i](ctx);
        } catch (...) {
            Engine::ReportException("input callback " + action.name() + " of " + Describe());
        }
    }
}

void PlayerInput::Dispatch(const InputState&, int eventType) {
    using T = render::PlatformEvent::Type;
    auto button = [this](const char* name, bool down, bool up) {
        // Never null here: the names passed below are among those the constructor adds.
        InputAction& a = *FindAction(name);
        if (down) {
            Fire(a, InputPhase::Started);
            Fire(a, InputPhase::Performed);
        }
        if (up) Fire(a, InputPhase::Canceled);
    };
    ++dispatching;
    switch (static_cast<T>(eventType)) {
        case T::PointerDown: button("Press", true, false); break;
        case T::PointerUp: button("Press", false, true); break;
        // A key comes as one event without a release, so Started, Performed and Canceled follow in
        // a row.
        case T::BackKey: button("Back", true, true); break;
        case T::DebugKey: button("Debug", true, true); break;
        default: break;
    }
    // If a callback dispatches again, the inner call leaves the waiting bindings to the outermost
    // one, when no callback list is being walked.
    if (--dispatching > 0 || lateBinds.empty()) return;
    for (auto& [action, callback] : lateBinds) action->callbacks.push_back(std::move(callback));
    lateBinds.clear();
}

}  // namespace engine
