#pragma once
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

// "UptownCafe": the cafe of the first visit, opened on top of the district.
void BuildUptownCafe(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
