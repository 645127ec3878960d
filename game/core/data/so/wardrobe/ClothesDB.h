#pragma once
// The wardrobe catalogue: every wearable item, sorted by Id, with the Ids alongside.
#include "engine/core/Json.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/so/wardrobe/ClothItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class ClothesDB {
public:
    std::vector<ClothItem> Items;   // sorted by Id
    std::vector<std::string> Keys;  // Keys[i] is Items[i].Id

    // Exact, case-sensitive; null when no item has that Id.
    const ClothItem* GetById(std::string_view id) const;
    // Face shapes are the items whose Id begins with "head".
    static bool IsFaceShape(std::string_view id) { return id.substr(0, 4) == "head"; }
    // The items of one wardrobe category, in Id order.
    std::vector<const ClothItem*> GetByType(InventoryType type) const;

    // The file lists the items in any order; loading sorts them and prepares Keys, so the two can
    // never disagree. Ids must be unique.
    static ClothesDB FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
