/*
 * Starts the game: scenes are registered first because the start-up hook at once loads one by
 * name.
 */
#include "game/GameBoot.h"

#include "engine/core/Engine.h"
#include "game/core/Preloading.h"
#include "game/scenes/SceneRegistry.h"

namespace Tessarin::Corvantine {

void Boot(engine::Engine& engine, const std::string& firstScene) {
    Scenes::RegisterAll(engine.Scenes());
    Preloading::BeforeSceneLoad(engine, firstScene);
}

}  // namespace Tessarin::Corvantine
