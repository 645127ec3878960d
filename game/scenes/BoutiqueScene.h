#pragma once
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

// "VogueBoutique": the clothing boutique with its clothes popup, opened on top of the district.
void BuildVogueBoutique(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
