/*
 * Scene states and the events that tell listeners which scene they concern, by name.
 */
#pragma once
#include "game/core/system/IEvent.h"

#include <string>

namespace Tessarin::Corvantine::Core::System {

enum class SceneState { Init = 0, Active = 1, Inactive = 2 };

const char* SceneStateName(SceneState state);

// Triggered on the application bus by an ending SceneContext; a waiting parent compares SceneName
// with the scene it opened.
struct SceneQuit : IEvent {
    explicit SceneQuit(std::string sceneName) : SceneName(std::move(sceneName)) {}
    std::string SceneName;
};

struct BackPress : IEvent {
    explicit BackPress(std::string currentScene) : CurrentScene(std::move(currentScene)) {}
    std::string CurrentScene;
};

}  // namespace Tessarin::Corvantine::Core::System
