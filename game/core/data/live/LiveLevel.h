#pragma once
// An authored live level. Authors may fill it; the game reads none of it yet.
#include "engine/core/Json.h"
#include "game/core/data/live/AttributeInfo.h"
#include "game/core/data/live/SubLevelInfo.h"
#include "game/core/data/live/TagValue.h"

#include <vector>

namespace Tessarin::Corvantine::Core {

class LiveLevel {
public:
    std::vector<AttributeInfo> Attributes;
    std::vector<TagValue> Tags;
    std::vector<SubLevelInfo> SubLevels;

    static LiveLevel FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
