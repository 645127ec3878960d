#pragma once
// A live stage's bonus for worn items that carry a theme.
#include "engine/core/Json.h"
#include "game/core/data/VibeTags.h"

namespace Tessarin::Corvantine::Core {

class TagsStage {
public:
    Data::VibeTags Tag = Data::VibeTags::None;
    float PersentagesBonus = 0;  // percent; the field name is spelled so in every stage file

    static TagsStage FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
