#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Game": the title screen, where a new game starts.
void BuildGame(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
