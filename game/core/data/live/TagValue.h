#pragma once
// A theme line of a live level.
#include "engine/core/Json.h"
#include "game/core/data/VibeTags.h"

namespace Tessarin::Corvantine::Core {

class TagValue {
public:
    Data::VibeTags Tag = Data::VibeTags::None;
    float Value = 0;

    static TagValue FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
