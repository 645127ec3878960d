#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Cutscene": the story panels that open a new game, leading to "Intro".
void BuildCutscene(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
