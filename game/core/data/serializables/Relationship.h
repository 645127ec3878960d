#pragma once
// Friendship with one character.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine { class JsonWriter; }

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct Relationship {
    std::string Id;  // a character's Id
    int32_t Level = 0;  // -1 not met yet, 0 met, 1 and above a friend
    int32_t Point = 0;  // points toward the next level

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static Relationship FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
