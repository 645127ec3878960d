#pragma once
// Read first: the boutique's clothes popup. It slides up over the place, lists what is on sale
// by tab, shows an item's detail and buys it with the currency of its price; items the place
// offers free cost nothing. At the story step BuyClothes the place starts its buy tutorial: a
// free shirt, a free item of the trousers tab, then close. A stage with nothing free left to buy
// is skipped, so the popup can always be left.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/CellTemplate.h"
#include "game/gameplay/components/ItemDetailView.h"
#include "game/gameplay/components/ItemEvents.h"
#include "game/gameplay/components/ItemShop.h"
#include "game/gameplay/components/TutorialPointer.h"
#include "game/gameplay/services/ShopTabInfo.h"
#include "game/gameplay/services/ShopTutorialState.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class ShoppingUI : public Core::System::BaseService {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;
    static constexpr float yHide = -1920;
    static constexpr float yShow = 0;

    // Authored. The items live in `catalogue`.
    std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB> catalogue;
    Contexts::TabType currentTab = Contexts::TabType::Dresses;
    engine::Ref<engine::ui::Text> title;
    Components::CellTemplate<Components::ItemShop> prefabItem;
    std::vector<ShopTabInfo> tabsData;
    engine::Ref<engine::ui::RectTransform> rootUI;
    engine::Ref<engine::GameObject> blocker, top;
    engine::Ref<engine::GameObject> rootContent;
    Components::ItemDetailView detail;
    engine::Ref<engine::ui::Button> buy;
    // The player's purse in the header: the place's HUD is hidden while the popup is up.
    engine::Ref<engine::ui::Text> labelCash, labelGems;
    std::vector<const ClothItem*> sellingItems;
    engine::Ref<engine::ui::Button> back;
    engine::Ref<engine::ui::Button> tabShirt, tabSkirt;
    std::vector<engine::Ref<engine::ui::Button>> tabs;
    engine::Ref<Components::TutorialPointer> pointer;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override {}

    void SetVisibility(bool show);
    void SetupFreeItems(const std::vector<const ClothItem*>& items);
    void StartTutorial();
    void SetTab(Contexts::TabType tab);
    void ClickBuy();
    void HideDetail();
    bool IsFreeItem(const ClothItem& item) const;
    std::vector<const ClothItem*>& GetClothesByType(Core::Data::InventoryType type);

    ShopTutorialState TutorState() const { return tutorState; }
    Contexts::TabType CurrentTab() const { return currentTab; }
    const ClothItem* CurrentItem() const { return currentItem; }
    bool IsShown() const { return shown; }

private:
    void OnItemClick(Components::ShopClick click);
    void SetupAllContent();
    void RefreshItems(Contexts::TabType tab, bool animate);
    void RefreshPurse();
    void RefreshTabs();
    void RefreshTutorialState();
    void ShowDetail(const ClothItem& item);
    void PointAtFreeCells(size_t tabIndex);
    bool HasFreeLeft(size_t tabIndex) const;
    bool CanPay(const ClothItem& item) const;
    Components::ItemShop* FindCell(std::string_view id) const;
    void Lock(engine::ui::Button* open);

    std::optional<std::vector<const ClothItem*>> freeItems;
    std::map<Core::Data::InventoryType, std::vector<const ClothItem*>> dict;
    const ClothItem* currentItem = nullptr;
    ShopTutorialState tutorState = ShopTutorialState::None;
    bool shown = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
