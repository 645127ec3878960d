#pragma once
namespace engine { class Scene; }

namespace Tessarin::Corvantine::Scenes {

// "UpdateCheck": the version check screen on the way to the first scene.
void BuildUpdateCheck(engine::Scene& scene);
// "Game": the landing scene of a new player.
void BuildGame(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
