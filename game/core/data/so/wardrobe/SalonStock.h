#pragma once
// What the hair salon offers: its styles in display order and the one style the story gives free.
#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class SalonStock {
public:
    std::vector<std::string> Hairs;  // wardrobe item ids
    std::string FreeHair;            // one of Hairs

    // FreeHair must be one of Hairs.
    static SalonStock FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
