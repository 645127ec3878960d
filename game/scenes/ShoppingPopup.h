#pragma once
// The boutique's clothes popup, as the boutique place and the boutique test scene build it: its
// own canvas above the HUD, the sliding panel with tabs, cells and detail, and the stock of
// assets/wardrobe/BoutiqueStock.json. The caller adds the returned service to its context.
#include "engine/core/Scene.h"
#include "game/gameplay/services/ShoppingUI.h"

#include <vector>

namespace Tessarin::Corvantine::Scenes {

struct ShoppingPopupPieces {
    Gameplay::Services::ShoppingUI& shop;
    // What the stock offers free, for the place to hand to SetupFreeItems.
    std::vector<const Core::Data::SO::Wardrobe::ClothItem*> freeItems;
};

ShoppingPopupPieces BuildShoppingPopup(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
