#pragma once
// A shop cell: one item for sale with its level and price, locked below its level, tappable only
// while on sale (or when offered free), marked once owned.
#include "engine/ui/Selectable.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/gameplay/components/ItemCell.h"
#include "game/gameplay/components/ItemState.h"
#include "game/gameplay/components/PriceMark.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class ItemShop : public ItemCell {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;

    // Authored.
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> lockedRoot;
    engine::Ref<engine::GameObject> boughtRoot;
    engine::Ref<engine::ui::Text> labelPrice;
    engine::Ref<engine::ui::Text> labelLevel;
    engine::Ref<PriceMark> priceMark;  // the price's currency, beside it

    // The item outlives the cell (it belongs to the catalogue the screen holds).
    void Setup(Core::System::BaseContext* ctx, const ClothItem& item, bool free);
    void SetAsFree();
    void RefreshStatus(ItemState state, bool canAfford);
    void ClickItem() override;  // ShopClick with the item

    const ClothItem* Item() const { return item; }
    const std::string& ItemId() const;
    ItemState CurrentState() const { return currentState; }
    bool IsFree() const { return isFreeItem; }
    engine::ui::Button* RootButton() const { return rootButton.Get(); }

protected:
    void Awake() override;  // takes its own button, hides the selected mark

private:
    const ClothItem* item = nullptr;
    engine::Ref<engine::ui::Button> rootButton;
    ItemState currentState = ItemState::Locked;
    bool isFreeItem = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
