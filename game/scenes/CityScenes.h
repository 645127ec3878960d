#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Cities": the city-choice map, the parent of every district.
void BuildCities(engine::Scene& scene);
// "Harlem": the first district, with a door for each of its places.
void BuildHarlem(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
