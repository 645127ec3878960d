#include "game/gameplay/contexts/Game.h"

#include "engine/core/Engine.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::GameInstance;

void Game::OnAllServicesReady() {
    // Unlike other scenes the state stays Init: only the cover is lifted.
    if (auto* app = GameInstance::Instance()) app->Trigger(Core::System::FadeStart(0.3f, true));
}

void Game::ResumeContext() {
    SceneContext::ResumeContext();
    if (auto* app = GameInstance::Instance()) app->Trigger(Core::System::FadeStart(0.3f, true));
}

void Game::RestartGame() { engine().Scenes().LoadAsync(engine().Scenes().ActiveSceneName()); }

void Game::PressBack() { StartRoutine(ChangeScene("DressUp", false, 0.2f)); }

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
