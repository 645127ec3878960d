#pragma once
// A tab of the wardrobe or the boutique is shown.
#include "game/core/data/InventoryType.h"
#include "game/core/data/TabType.h"
#include "game/core/system/IEvent.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

struct TabChange : Core::System::IEvent {
    TabChange(TabType tab, Core::Data::InventoryType type) : Tab(tab), Inventory(type) {}
    TabType Tab;
    Core::Data::InventoryType Inventory;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
