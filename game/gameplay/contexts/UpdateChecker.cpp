#include "game/gameplay/contexts/UpdateChecker.h"

#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::GameInstance;

void UpdateChecker::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // Without a version check in the application there is never a required update.
    StartStory();
}

void UpdateChecker::StartStory() {
    GameInstance* app = GameInstance::Instance();
    StartRoutine(ChangeScene(app ? app->NextScene() : std::string("Game"), false, 0.2f));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
