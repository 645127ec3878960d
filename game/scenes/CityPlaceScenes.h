#pragma once
// The scene builders of the rooftop gym ("RooftopGym"), the street market ("StreetMarket") and
// the studio ("Studio12"), registered under the scene names their place assets give.
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

void BuildRooftopGym(engine::Scene& scene);
void BuildStreetMarket(engine::Scene& scene);
void BuildStudio12(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
