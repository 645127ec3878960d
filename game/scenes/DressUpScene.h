#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "DressUp": the wardrobe, where the player dresses the avatar in the clothes they own.
void BuildDressUp(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
