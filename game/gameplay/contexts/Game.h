#pragma once
#include "game/core/system/SceneContext.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The context of the scene "Game".
class Game : public Core::System::SceneContext {
public:
    void RestartGame();
    void PressBack();

protected:
    void OnAllServicesReady() override;
    // Back from a scene opened on top (the HUD's profile, the phone's apps): uncover.
    void ResumeContext() override;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
