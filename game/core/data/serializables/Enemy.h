#pragma once
// A rival the player has met.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct Enemy {
    std::string Id;  // a rival's Id
    bool Beaten = false;

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static Enemy FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
