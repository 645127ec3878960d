#pragma once
// A stat line of a live level.
#include "engine/core/Json.h"
#include "game/core/data/Attribute.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core {

class AttributeInfo {
public:
    Data::Attribute Attribute = Data::Attribute::Charm;
    int32_t Value = 0;
    float Multiplier = 0;

    static AttributeInfo FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
