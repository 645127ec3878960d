/*
 * Fills a shop cell from a catalogue item and switches its look between locked, on sale and
 * bought. Setup stores the item and the free flag, and RefreshStatus combines that flag with the
 * state it is given, so Setup comes first. A tap goes out as a ShopClick through the context that
 * Setup bound.
 */
#include "game/gameplay/components/ItemShop.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/components/ItemEvents.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Components {

namespace {
// ItemId returns a reference, so the empty answer needs a string that outlives the call.
const std::string NoId;
constexpr const char* FreeText = "FREE";
constexpr engine::Color Affordable{1, 1, 1, 1};
constexpr engine::Color TooDear{1, 0, 0, 1};

void Show(const engine::Ref<engine::GameObject>& o, bool visible) {
    if (auto* g = o.Get()) g->SetActive(visible);
}
}  // namespace

void ItemShop::Awake() {
    rootButton = gameObject().GetComponent<engine::ui::Button>();
    SetSelected(false);
}

void ItemShop::Setup(Core::System::BaseContext* ctx, const ClothItem& shopItem, bool free) {
    Bind(ctx, engine::render::SpriteRegistry::Get(shopItem.Icon));
    item = &shopItem;
    isFreeItem = free;
    // Levels show from 1 (the badge's saved level plus one): an item open to all reads "Lv. 1".
    if (auto* l = labelLevel.Get()) l->text = "Lv. " + std::to_string(std::max(1, shopItem.UnlockLevel));
    if (auto* l = labelPrice.Get())
        l->text = free ? FreeText : Core::Utilities::NumberUtils::FormatNumber(shopItem.Price.Value, 4);
    if (auto* m = priceMark.Get()) m->Show(shopItem.Price, free);
}

// Changes only the flag and the price display. A cell already shown as locked stays so until
// RefreshStatus runs again.
void ItemShop::SetAsFree() {
    isFreeItem = true;
    if (auto* l = labelPrice.Get()) l->text = FreeText;
    if (auto* m = priceMark.Get(); m && item) m->Show(item->Price, true);
}

void ItemShop::RefreshStatus(ItemState state, bool canAfford) {
    // Being free lifts the level lock but not ownership: a Bought cell stays Bought and
    // untappable.
    if (state == ItemState::Locked && isFreeItem) state = ItemState::Unlocked;
    currentState = state;
    if (auto* b = rootButton.Get()) b->interactable = state == ItemState::Unlocked;
    Show(lockIcon, state == ItemState::Locked);
    Show(lockedRoot, state == ItemState::Locked);
    Show(boughtRoot, state == ItemState::Bought);
    // White is written as well as red, so a price turns back once the player can afford it. A free
    // item stays white whatever canAfford says.
    if (state == ItemState::Unlocked)
        if (auto* l = labelPrice.Get()) l->color = !isFreeItem && !canAfford ? TooDear : Affordable;
}

void ItemShop::ClickItem() {
    // The state is not checked here; RefreshStatus holds taps back through the button's
    // interactable flag.
    if (auto* ctx = context.Get(); ctx && item) ctx->Trigger(ShopClick(item));
}

const std::string& ItemShop::ItemId() const { return item ? item->Id : NoId; }

}  // namespace Tessarin::Corvantine::Gameplay::Components
