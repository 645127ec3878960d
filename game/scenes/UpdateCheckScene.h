#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "UpdateCheck": the version check screen on the way to the first scene, with the update popup
// (hidden until a required or optional newer build is shown).
void BuildUpdateCheckScene(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
