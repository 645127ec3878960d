#pragma once
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

// "TestPlace": the test set, opened on top of the landing screen.
void BuildTestPlace(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
