/*
 * Declares a service that works between the scene, which must implement HairChoices to supply
 * styles and colours, and cells that report taps through the context's events. Items are borrowed,
 * not copied, so the wardrobe data behind them must stay alive while the screen uses it.
 */
#pragma once
// The salon screen: a cell per hair style and per colour, a style's detail with a try button,
// and the purchase button that the last try sets.
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/CellTemplate.h"
#include "game/gameplay/components/ItemColor.h"
#include "game/gameplay/components/ItemDetailView.h"
#include "game/gameplay/components/ItemEvents.h"
#include "game/gameplay/components/ItemShop.h"
#include "game/gameplay/components/TutorialPointer.h"
#include "game/gameplay/services/HairChoices.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class SalonUI : public Core::System::BaseService {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;

    // Authored.
    engine::Ref<engine::GameObject> rootItems;
    engine::Ref<engine::GameObject> rootColor;
    // Each template needs its root above as well; if either is missing, that list of cells stays
    // empty.
    Components::CellTemplate<Components::ItemShop> prefabHair;
    Components::CellTemplate<Components::ItemColor> prefabColor;
    Components::ItemDetailView detail;
    engine::Ref<engine::ui::Button> purchaseBtn;
    engine::Ref<engine::ui::Button> tryButton;
    engine::Ref<Components::TutorialPointer> pointer;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    // Marks the matching cell as free, leads the pointer to it and replays the cells' entrance.
    void SetupFreeItem(const ClothItem& free);
    void ApplyCurrentHair();  // the try button
    void HideDetail();
    void DisablePurchase();

    const std::vector<engine::Ref<Components::ItemShop>>& HairItems() const { return hairItems; }
    const std::vector<engine::Ref<Components::ItemColor>>& ColorItems() const { return colorItems; }
    // Null until a style's detail is first opened; afterwards the last opened style, even once the
    // detail is closed.
    const ClothItem* CurrentItem() const { return currentItem; }

private:
    void OnItemClick(Components::ShopClick click);
    void OnColorClick(Components::ColorClick click);
    void SetupItems();
    // With animate the cells pop in one after another by index; without it only their state is
    // updated, as after a tap.
    void RefreshColor(bool animate);
    void RefreshItems(bool animate);
    void ShowDetail(const ClothItem& item);
    bool IsOffered(const ClothItem& item) const;

    // The scene that answers the screen's questions, while it lives.
    HairChoices* Choices() const { return choices.Get(); }
    // Filled by a cast from the context, so it is empty when the scene is not a HairChoices; users
    // of Choices() check for null.
    engine::InterfaceRef<HairChoices> choices;
    std::vector<engine::Ref<Components::ItemShop>> hairItems;
    std::vector<engine::Ref<Components::ItemColor>> colorItems;
    const ClothItem* currentItem = nullptr;
    // Set by SetupFreeItem and not cleared here, so the offer lasts as long as the screen.
    const ClothItem* freeItem = nullptr;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
