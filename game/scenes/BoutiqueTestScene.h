#pragma once
namespace engine { class Scene; }

namespace Tessarin::Corvantine::Scenes {

inline constexpr const char* BoutiqueTestScene = "BoutiqueTest";

// "BoutiqueTest": a shop counter that opens the boutique's clothes popup, until the boutique
// place is built.
void BuildBoutiqueTest(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
