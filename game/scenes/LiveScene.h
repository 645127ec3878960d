#pragma once
#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

// "LiveGame": the live-stream show, opened on top of a place.
void BuildLiveGame(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
