#pragma once
// The progress value of one place; each place defines its own numbers.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct LocationState {
    std::string Id;  // a place's Id
    int32_t State = 0;

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static LocationState FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
