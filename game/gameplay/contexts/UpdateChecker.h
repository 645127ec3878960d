#pragma once
#include "game/core/system/SceneContext.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The context of "UpdateCheck": waits for the version check, then leaves for the next scene.
class UpdateChecker : public Core::System::SceneContext {
public:
    void StartStory();

protected:
    void OnAllServicesReady() override;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
