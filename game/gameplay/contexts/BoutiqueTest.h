#pragma once
// A stand-in for the boutique place until it lands: opens the clothes popup from a counter,
// offers the stock's free items, starts the buy tutorial at the story step BuyClothes, and
// hides its own buttons while the popup is up.
#include "engine/core/Object.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/services/ShopPopup.h"
#include "game/gameplay/services/ShoppingUI.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Contexts {

class BoutiqueTest : public Core::System::SceneContext {
public:
    // Authored.
    engine::Ref<Services::ShoppingUI> shop;
    std::vector<const Core::Data::SO::Wardrobe::ClothItem*> freeItems;
    engine::Ref<engine::GameObject> counter;  // the place's own buttons

    void OpenShop();
    void PressBack();

protected:
    void StartContext() override;
    void OnAllServicesReady() override;

private:
    void OnShopPopup(Services::ShopPopup popup);
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
