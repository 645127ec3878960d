#pragma once
// A rival the player has met.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct Enemy {
    std::string Id;  // a rival's Id
    bool Beaten = false;

    engine::Json ToJson() const;
    static Enemy FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
