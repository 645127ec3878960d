#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PlayerInput.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"

namespace Tessarin::Corvantine::Core::Services {

// Turns the pointer and the back / debug keys into events on the application bus. It keeps no
// threshold: telling a tap from a drag is the listeners' work.
class InputSystem : public System::BaseService {
public:
    void StartService(System::BaseContext& ctx) override;
    void EndService() override;

    // Bound to the input kit's actions in the authored scene.
    void PressTap(const engine::CallbackContext& callback);
    void PressBack(const engine::CallbackContext& callback);
    void ToggleDebug(const engine::CallbackContext& callback);
    void ProcessInput(int index, engine::Vec2 position, System::ClickType clickType);

    bool Pressing() const { return pressing; }

protected:
    void Update() override;

private:
    engine::Vec2 ReadPosition() const;
    static bool ReadsZero(engine::Vec2 p) { return p.SqrMagnitude() < 9.99999944e-11f; }

    engine::Ref<engine::PlayerInput> playerInput;
    engine::InputAction* tapPositionAction = nullptr;
    bool pressing = false;
    bool zeroPos = false;
};

}  // namespace Tessarin::Corvantine::Core::Services
