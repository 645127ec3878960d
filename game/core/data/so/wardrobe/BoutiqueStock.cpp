/*
 * Loads the boutique's two id lists and checks that the free items are a subset of those on sale.
 */
#include "game/core/data/so/wardrobe/BoutiqueStock.h"

#include "game/core/data/so/AssetFields.h"

#include <algorithm>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

BoutiqueStock BoutiqueStock::FromJson(const engine::JsonReader& r) {
    BoutiqueStock s;
    s.SellingItems = AssetFields::Texts(r, "SellingItems");
    s.FreeItems = AssetFields::Texts(r, "FreeItems");
    // The error carries the list position, such as FreeItems[1], for finding the entry in the
    // file. An empty free list passes.
    for (size_t i = 0; i < s.FreeItems.size(); ++i)
        if (std::find(s.SellingItems.begin(), s.SellingItems.end(), s.FreeItems[i]) == s.SellingItems.end())
            r.Fail("FreeItems[" + std::to_string(i) + "]", "'" + s.FreeItems[i] + "' is not one of SellingItems");
    return s;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
