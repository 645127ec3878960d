#pragma once
// The texts a shop's detail panel shows for an item: its stat bonuses by type and its themes.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/wardrobe/ClothItem.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {

struct ItemDetailText {
    // "0" each, then each bonus of the item writes its value to the label of its type (a later
    // bonus of a type wins; other types are left out; flat and percentage read alike).
    static void WriteStats(const Core::Data::SO::Wardrobe::ClothItem& item, engine::ui::Text* charm,
                           engine::ui::Text* beauty, engine::ui::Text* talent);
    // Label k shows the k-th theme of the item while there is one; the rest are hidden.
    static void WriteTags(const Core::Data::SO::Wardrobe::ClothItem& item, const std::vector<engine::Ref<engine::ui::Text>>& labels);
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
