#include "game/scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StartScenes.h"

namespace Tessarin::Corvantine::Scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register("Main", BuildMain);
    scenes.Register("UpdateCheck", BuildUpdateCheck);
    scenes.Register("Game", BuildGame);
}

}  // namespace Tessarin::Corvantine::Scenes
