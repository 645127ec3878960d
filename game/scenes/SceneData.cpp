/*
 * Turns exceptions thrown while authored data is read into one logged error and an empty result,
 * so a scene builder carries on after a failed read.
 */
#include "game/scenes/SceneData.h"

#include "engine/core/Log.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Scenes {

std::shared_ptr<const Core::Data::GameDatabase> SceneData::World() const {
    // The running game's copy is used only when the app, its TaskManager and the database pointer
    // are all there; otherwise each call loads everything again.
    if (auto* app = Core::System::GameInstance::Instance())
        if (auto* tasks = app->Get<Core::Services::TaskManager>(); tasks && tasks->database) return tasks->database;
    try {
        return Core::Data::GameDatabase::LoadAll();
    } catch (const std::exception& e) {
        Report("the authored assets", e);
        return nullptr;
    }
}

bool SceneData::Read(std::string_view what, const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Report(what, e);
        return false;
    }
}

void SceneData::Report(std::string_view what, const std::exception& e) const {
    engine::Log::Error(scene + ": " + std::string(what) + " could not be read: " + e.what());
}

}  // namespace Tessarin::Corvantine::Scenes
