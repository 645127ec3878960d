#pragma once
// One tab of the boutique popup: its category, title and button, and its cells once built.
#include "engine/core/Object.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/TabType.h"
#include "game/gameplay/components/DressTab.h"
#include "game/gameplay/components/ItemShop.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

struct ShopTabInfo {
    // Authored.
    Contexts::TabType Type = Contexts::TabType::Dresses;
    Core::Data::InventoryType InventoryType = Core::Data::InventoryType::Dress;
    std::string Title;
    engine::Ref<Components::DressTab> Tab;
    // The tab's cells in creation order, made when the popup starts.
    std::vector<engine::Ref<Components::ItemShop>> Items;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
