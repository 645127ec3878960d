#pragma once
// Friendship with one character.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct Relationship {
    std::string Id;     // a character's Id
    int32_t Level = 0;  // -1 not met yet, 0 met, 1 and above a friend
    int32_t Point = 0;  // points toward the next level

    static constexpr bool Met(int32_t level) { return level >= 0; }
    // The level a screen shows for a met character: counted from 1, as the hearts are (level 0,
    // met with the follow-up pending, looks like level 1).
    static constexpr int32_t ShownLevel(int32_t level) { return level < 1 ? 1 : level; }

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static Relationship FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
