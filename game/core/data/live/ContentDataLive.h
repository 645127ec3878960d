#pragma once
// A like threshold of a live stage and the followers it grants.
#include <cstdint>
#include "engine/core/Json.h"

namespace Tessarin::Corvantine::Core {

class ContentDataLive {
public:
    int32_t TargetLike = 0;
    int32_t RewardFollowers = 0;

    static ContentDataLive FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
