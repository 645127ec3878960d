#pragma once
// A hair colour on offer and its swatch.
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class ColorData {
public:
    engine::Color HairColor;
    std::string Icon;

    static ColorData FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
