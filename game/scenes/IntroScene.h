#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Intro": name entry and character creation of a new game.
void BuildIntro(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
