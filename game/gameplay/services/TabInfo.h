#pragma once
// One tab of the wardrobe: its category, title, cell template, list and button.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/TabType.h"
#include "game/gameplay/components/CellTemplate.h"
#include "game/gameplay/components/DressTab.h"
#include "game/gameplay/components/ItemWardrobe.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

struct TabInfo {
    // Authored.
    Contexts::TabType Type = Contexts::TabType::Dresses;
    Core::Data::InventoryType InventoryType = Core::Data::InventoryType::Dress;
    std::string Title;
    Components::CellTemplate<Components::ItemWardrobe> PrefabItem;
    engine::Ref<engine::GameObject> ListContent;
    engine::Ref<Components::DressTab> Tab;
    // Set when the screen starts: the whole list view (the grandparent of ListContent), and the
    // tab's cells in creation order.
    engine::Ref<engine::GameObject> RootContent;
    std::vector<engine::Ref<Components::ItemWardrobe>> Items;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
