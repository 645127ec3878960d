#pragma once
// The weight of one skill stat in a live stage's like target.
#include "engine/core/Json.h"
#include "game/core/data/Attribute.h"

namespace Tessarin::Corvantine::Core {

class AttributeStat {
public:
    Data::Attribute Attribute = Data::Attribute::Charm;
    float StatMultiplier = 0;  // truncated toward zero where it is used

    static AttributeStat FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
