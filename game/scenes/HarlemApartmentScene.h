#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "HarlemApartment": the player's home, where the story starts and the live show is opened.
void BuildHarlemApartment(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
