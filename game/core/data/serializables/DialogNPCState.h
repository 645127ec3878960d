#pragma once
// The daily talk state of one character.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct DialogNPCState {
    std::string CharId;            // a character's Id
    std::string ConversationTime;  // round-trip date of the last day change
    int32_t Index = 0;             // the day's topic, 0 to 2
    bool ClaimedPoint = false;     // the day's talk points were taken

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static DialogNPCState FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
