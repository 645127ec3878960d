#pragma once
// The live-stream stages, in the order of the stage list.
#include "engine/core/Json.h"
#include "game/core/data/live/StatStage.h"

#include <vector>

namespace Tessarin::Corvantine::Core {

class DataLive {
public:
    std::vector<StatStage> StatStages;

    static DataLive FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
