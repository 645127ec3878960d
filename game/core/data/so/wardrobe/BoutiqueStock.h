#pragma once
// What the boutique sells, in display order, and what it offers free.
#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class BoutiqueStock {
public:
    std::vector<std::string> SellingItems;  // wardrobe item ids
    std::vector<std::string> FreeItems;     // each one of SellingItems

    static BoutiqueStock FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
