#pragma once
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

// "BlossomSalon": the salon place with the mirror that opens "HairSalon", on top of the district.
void BuildBlossomSalon(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
