#pragma once
// Reward segments of a live level.
#include <cstdint>
#include <vector>
#include "engine/core/Json.h"

namespace Tessarin::Corvantine::Core {

class SubLevelInfo {
public:
    std::vector<int32_t> RewardLikeSegments;
    std::vector<int32_t> RewardFollowerSegments;

    static SubLevelInfo FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
