#pragma once
// The detail panel the salon and the boutique share: an item's picture, name, price, stat
// bonuses and themes. The screen holding it says whether the item is free and owns the panel's
// action button.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/gameplay/components/PriceMark.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {

struct ItemDetailView {
    // Authored.
    engine::Ref<engine::GameObject> rootDetail;
    engine::Ref<engine::ui::Image> detailIcon;
    engine::Ref<engine::ui::Text> labelName, labelPrice, labelTalent, labelBeauty, labelCharm;
    engine::Ref<PriceMark> detailPriceMark;  // the detail price's currency
    std::vector<engine::Ref<engine::ui::Text>> labelTags;

    // Opens the panel on the item; a free item's price reads "FREE", with no currency beside it.
    void Show(const Core::Data::SO::Wardrobe::ClothItem& item, bool free) const;
    void Hide() const;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
