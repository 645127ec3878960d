#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "HairSalon": the salon's mirror, where the player tries and buys hair styles and colours.
void BuildHairSalon(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
