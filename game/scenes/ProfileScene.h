#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Profile": the player's page and the skill points, opened on top of the current scene.
void BuildProfile(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
