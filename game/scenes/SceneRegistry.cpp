#include "game/scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/DressUpScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StartScenes.h"
#include "game/scenes/TestPlaceScene.h"
#include "game/scenes/UpdateCheckScene.h"

namespace Tessarin::Corvantine::Scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register("Main", BuildMain);
    scenes.Register("UpdateCheck", BuildUpdateCheckScene);
    scenes.Register("Game", BuildGame);
    scenes.Register("TestPlace", BuildTestPlace);
    scenes.Register("DressUp", BuildDressUp);
}

}  // namespace Tessarin::Corvantine::Scenes
