#pragma once
// One owned item as the wardrobe lists it. IsNew is a working copy of the saved flag.
#include "game/core/data/so/wardrobe/ClothItem.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

struct InventoryOwned {
    const Core::Data::SO::Wardrobe::ClothItem* Item = nullptr;  // in the scene's catalogue
    bool IsNew = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
