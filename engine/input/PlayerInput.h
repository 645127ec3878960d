#pragma once
// Input actions as the game's input service expects of an input kit: a value action
// "TapPosition" (pointer in screen pixels) and button actions whose callbacks get the phase.
// Bindings: "Press" = left mouse button or a touch, "Back" = Escape, "Debug" = F1 or `.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class InputPhase { Waiting, Started, Performed, Canceled };

class InputAction;

struct CallbackContext {
    InputPhase phase = InputPhase::Waiting;
    const InputAction* action = nullptr;
    bool started() const { return phase == InputPhase::Started; }
    bool performed() const { return phase == InputPhase::Performed; }
    bool canceled() const { return phase == InputPhase::Canceled; }
};

class InputAction {
public:
    explicit InputAction(std::string name) : actionName(std::move(name)) {}
    const std::string& name() const { return actionName; }
    Vec2 ReadValue() const;
    // Add through PlayerInput::Bind, which is safe during an event.
    std::vector<std::function<void(const CallbackContext&)>> callbacks;

private:
    friend class PlayerInput;
    std::string actionName;
    const class InputState* state = nullptr;
};

class PlayerInput : public Component {
public:
    PlayerInput();
    InputAction* FindAction(const std::string& name);
    // Binds a callback to a button action ("Press", "Back", "Debug"). One bound while an event
    // is being delivered hears the events after it.
    void Bind(const std::string& action, std::function<void(const CallbackContext&)> callback);
    // Engine: one platform event, after the pointer state was updated.
    void Dispatch(const class InputState& state, int eventType);

protected:
    void Awake() override;

private:
    void Fire(InputAction& action, InputPhase phase);
    std::vector<InputAction> actions;
    std::vector<std::pair<InputAction*, std::function<void(const CallbackContext&)>>> lateBinds;
    int dispatching = 0;
};

}  // namespace engine
