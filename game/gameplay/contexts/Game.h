#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The context of the scene "Game", the title screen: its start button begins a new game with
// the opening cut-scene.
class Game : public Core::System::SceneContext {
public:
    static constexpr const char* FirstScene = "Cutscene";

    engine::Ref<engine::ui::Button> startButton;  // authored; pulses while the title waits

    void StartGame();
    void RestartGame();
    void PressBack();

protected:
    void StartContext() override;
    void EndContext() override;
    void OnAllServicesReady() override;
    // Back from a scene opened on top (the HUD's profile, the phone's apps): uncover.
    void ResumeContext() override;

private:
    // The title is the first screen: the back key leaves the game, as a phone's root screen does.
    void OnInputKey(Core::System::InputKey key);
    void Pulse();
    bool ready = false;
    bool subscribed = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
