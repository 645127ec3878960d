#pragma once
// A skin tone on offer: the name of a skin of the character skeleton, and its swatch.
#include "engine/core/Json.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class SkinColor {
public:
    std::string Color;
    std::string Icon;

    static SkinColor FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
