#pragma once
namespace engine {
class SceneManager;
}

namespace Tessarin::Corvantine::Scenes {

// Registers the builder of every authored scene under its scene name.
void RegisterAll(engine::SceneManager& scenes);

}  // namespace Tessarin::Corvantine::Scenes
