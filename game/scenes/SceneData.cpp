/*
 * Turns a failed asset load into a log entry and a null pointer, so that a scene can still be
 * built without its data. Callers must test the result before using it.
 */
#include "game/scenes/SceneData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

std::shared_ptr<const Core::Data::GameDatabase> LoadWorld() {
    try {
        return Core::Data::GameDatabase::LoadAll();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Authored assets could not be loaded: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<const Core::Data::SO::Rules> LoadRules() {
    try {
        return engine::Resources::Load<Core::Data::SO::Rules>("rules/Rules");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Asset could not be loaded: ") + e.what());
        return nullptr;
    }
}

}  // namespace Tessarin::Corvantine::Scenes
