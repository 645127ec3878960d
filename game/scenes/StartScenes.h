#pragma once
namespace engine { class Scene; }

namespace Tessarin::Corvantine::Scenes {

// "Game": the landing scene of a new player.
void BuildGame(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
