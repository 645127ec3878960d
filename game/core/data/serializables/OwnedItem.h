#pragma once
// A wardrobe item the player owns.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct OwnedItem {
    std::string ItemID;  // a wardrobe item's Id
    bool IsNew = true;   // not yet seen in the wardrobe
    int32_t Amount = 1;

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static OwnedItem FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
