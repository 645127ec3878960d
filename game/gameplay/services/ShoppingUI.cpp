/*
 * Fills the clothes popup with one cell for each item on sale, switches tabs by showing and hiding
 * those cells, and sells the chosen item. StartService groups the items by type and builds the
 * cells once; after that the tab changes, clicks and purchases only refresh them. A click on a
 * cell goes through OnItemClick to ShowDetail, which stores currentItem, and ClickBuy acts on that
 * stored item. The free list and tutorState run through all of it: free items skip the payment,
 * and buying one moves the tutorial a stage on. SetupFreeItems needs the cells to exist, and
 * StartTutorial needs the free list, or it passes straight to the way out.
 */
#include "game/gameplay/services/ShoppingUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/services/ShopPopup.h"
#include "game/gameplay/services/TabChange.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Services {

using Components::ItemShop;
using Components::ItemState;
using Contexts::TabType;
using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Core::Services::ThePlayerDataManager;
using Core::System::EventHandler;

namespace {
constexpr float SlideDuration = 0.2f;
constexpr float PointerDelay = 1;
// Up at a free cell from below: its "FREE" price stays in sight.
constexpr engine::Vec2 FreeTagInSight = Components::TutorialPointer::BottomEdge;
// Positions in tabsData, not TabType values, so the authored order matters: entry 1 has to be the
// Shirts tab and entry 2 the Trousers tab. SetTab pairs these indices with those two types.
constexpr size_t ShirtTab = 1;  // the tutorial takes its free cells from these entries
constexpr size_t SkirtTab = 2;
}  // namespace

// Set first, because the calls below reach the context through Context() for their events and for
// setting up the cells.
void ShoppingUI::StartService(Core::System::BaseContext& ctx) {
    context = &ctx;
    for (const ClothItem* item : sellingItems)
        if (item) dict[item->Type].push_back(item);
    for (auto& tab : tabsData) tab.Items.clear();
    ctx.Subscribe(EventHandler<Components::ShopClick>(this, &ShoppingUI::OnItemClick));
    SetVisibility(false);
    HideDetail();
    SetupAllContent();
    // SetTab returns at once when the tab is already current, and currentTab starts as Dresses.
    // Moving it to another tab first makes the next call do its work: fill the Dresses cells, hide
    // those of the other tabs and mark the tab button.
    currentTab = TabType::Hair;
    SetTab(TabType::Dresses);
    RefreshTutorialState();
    SetReady();
}

// A type with nothing on sale gets an empty list on first request, so callers can loop over the
// result without a check.
std::vector<const ShoppingUI::ClothItem*>& ShoppingUI::GetClothesByType(Core::Data::InventoryType type) {
    return dict[type];
}

// Compares by Id, not by address, so the free list may point at other objects than the cells do.
// Before SetupFreeItems has run nothing is free.
bool ShoppingUI::IsFreeItem(const ClothItem& item) const {
    return freeItems &&
           std::any_of(freeItems->begin(), freeItems->end(), [&](const ClothItem* f) { return f && f->Id == item.Id; });
}

// Puts the cells of all tabs under the same parent, which is why a tab change has to hide the
// cells of the others. Without a parent or a template no cell is made and the tabs stay empty.
void ShoppingUI::SetupAllContent() {
    auto* parent = rootContent.Get();
    if (!parent || !prefabItem) return;
    for (auto& tab : tabsData)
        for (const ClothItem* item : GetClothesByType(tab.InventoryType)) {
            const std::string name =
                std::string(Core::Data::InventoryTypeNames[static_cast<size_t>(tab.InventoryType)]) + "_" + item->Id;
            auto& cell = prefabItem(*parent, name);
            cell.Setup(Context(), *item, false);
            tab.Items.push_back(&cell);
        }
}

// Slides only vertically, keeping the current x. The purse is read again at each opening, since it
// may have changed while the popup was away. In the Back stage the pointer has done its work once
// the popup closes, so it is hidden here.
void ShoppingUI::SetVisibility(bool show) {
    shown = show;
    if (auto* r = rootUI.Get())
        engine::tween::AnchorMove(*r, {r->anchoredPosition.x, show ? yShow : yHide}, SlideDuration);
    if (auto* b = blocker.Get()) b->SetActive(show);
    if (auto* t = top.Get()) t->SetActive(show);
    if (show) RefreshPurse();
    if (tutorState == ShopTutorialState::Back)
        if (auto* p = pointer.Get()) p->Hide();
    if (auto* ctx = Context()) ctx->Trigger(ShopPopup(show));
}

void ShoppingUI::SetTab(TabType tab) {
    if (tab == currentTab) return;
    currentTab = tab;
    for (auto& info : tabsData) {
        if (info.Type == tab) {
            // currentTab is already the new tab here, so a listener that asks for it during the
            // event gets the same answer as the event carries.
            if (auto* ctx = Context()) ctx->Trigger(Contexts::TabChange(tab, info.InventoryType));
            RefreshItems(tab, true);
        } else {
            for (auto& cell : info.Items)
                if (auto* c = cell.Get()) c->gameObject().SetActive(false);
        }
    }
    auto* p = pointer.Get();
    // During a buying stage the pointer follows the player: on the wanted tab it goes to the free
    // cells, on another tab back to the button that opens the wanted one. If the stage is BuyShirt
    // and the player is on Dresses, it points at tabShirt.
    const auto lead = [&](TabType wanted, size_t tabIndex, const engine::Ref<engine::ui::Button>& tabButton) {
        if (!p) return;
        if (tab == wanted) {
            p->Hide();
            PointAtFreeCells(tabIndex);
        } else if (auto* b = tabButton.Get()) {
            p->MoveTo(b->gameObject());
            p->Show();
        }
    };
    if (tutorState == ShopTutorialState::BuyShirt) lead(TabType::Shirts, ShirtTab, tabShirt);
    if (tutorState == ShopTutorialState::BuySkirt) lead(TabType::Trousers, SkirtTab, tabSkirt);
    RefreshTabs();
}

void ShoppingUI::PointAtFreeCells(size_t tabIndex) {
    auto* p = pointer.Get();
    if (!p || tabIndex >= tabsData.size()) return;
    for (auto& ref : tabsData[tabIndex].Items)
        if (auto* cell = ref.Get(); cell && cell->Item() && IsFreeItem(*cell->Item()))
            p->ShowOver(cell->gameObject(), PointerDelay, FreeTagInSight);
}

void ShoppingUI::RefreshTabs() {
    for (auto& info : tabsData)
        if (auto* t = info.Tab.Get()) t->SetSelected(t->CurrentTab() == currentTab);
}

// Recomputes each cell of one tab from the player's data: ownership first, then level, then price.
// It also makes the cells visible, so it is meant for the current tab; calling it for another
// would mix two tabs on screen.
void ShoppingUI::RefreshItems(TabType tabType, bool animate) {
    auto it = std::find_if(tabsData.begin(), tabsData.end(), [&](const ShopTabInfo& t) { return t.Type == tabType; });
    if (it == tabsData.end()) return;
    if (auto* t = title.Get()) t->text = it->Title;
    PlayerDataManager* player = ThePlayerDataManager();
    // Without player data the level counts as 0, nothing is owned and nothing can be afforded, but
    // the cells are still shown.
    const int32_t level = player ? player->GetStat(Attribute::Level, true) : 0;
    for (size_t i = 0; i < it->Items.size(); ++i) {
        auto* cell = it->Items[i].Get();
        if (!cell || !cell->Item()) continue;
        const ClothItem& item = *cell->Item();
        cell->gameObject().SetActive(true);
        // A refresh that does not pop the cells in ends a pop-in under way at full size.
        cell->StopPopIn(!animate);
        if (animate) cell->PopIn(i);
        // Items open one level early: at level 4 an item with UnlockLevel 5 is Unlocked (4 + 1 >=
        // 5), while one with 6 is Locked. An owned item is Bought whatever its level.
        const ItemState state = player && player->HasItem(item.Id) ? ItemState::Bought
                                : level + 1 >= item.UnlockLevel    ? ItemState::Unlocked
                                                                   : ItemState::Locked;
        const bool canAfford = player && player->GetStat(item.Price.Type, true) >= item.Price.Value;
        cell->RefreshStatus(state, canAfford);
    }
}

// Replaces the former free list. Cells of items already owned are not marked, and the last refresh
// redraws the visible tab without animation.
void ShoppingUI::SetupFreeItems(const std::vector<const ClothItem*>& items) {
    freeItems = items;
    PlayerDataManager* player = ThePlayerDataManager();
    for (auto& tab : tabsData)
        for (auto& ref : tab.Items) {
            auto* cell = ref.Get();
            if (!cell || !cell->Item() || (player && player->HasItem(cell->ItemId())) || !IsFreeItem(*cell->Item()))
                continue;
            cell->SetAsFree();
            if (auto* p = pointer.Get()) p->ShowOver(cell->gameObject(), PointerDelay, FreeTagInSight);
        }
    RefreshItems(currentTab, false);
}

void ShoppingUI::StartTutorial() {
    tutorState = ShopTutorialState::BuyShirt;
    RefreshTutorialState();
}

// An index past the end of tabsData counts as nothing left, which makes the tutorial skip that
// stage instead of waiting on it.
bool ShoppingUI::HasFreeLeft(size_t tabIndex) const {
    if (tabIndex >= tabsData.size()) return false;
    const PlayerDataManager* player = ThePlayerDataManager();
    return std::any_of(tabsData[tabIndex].Items.begin(), tabsData[tabIndex].Items.end(), [&](const auto& ref) {
        const ItemShop* cell = ref.Get();
        return cell && cell->Item() && IsFreeItem(*cell->Item()) && !(player && player->HasItem(cell->ItemId()));
    });
}

// Everything off but the one tab the tutorial opens next.
void ShoppingUI::Lock(engine::ui::Button* open) {
    if (auto* b = back.Get()) b->interactable = false;
    for (auto& t : tabs)
        if (auto* b = t.Get()) b->interactable = false;
    // Comes after the loop because the same button may also be in `tabs`, where it has just been
    // switched off. With no button given, everything stays off.
    if (open) open->interactable = true;
}

void ShoppingUI::RefreshTutorialState() {
    // A stage whose tab has no free item left to buy is passed over: it could never end.
    if (tutorState == ShopTutorialState::BuyShirt && !HasFreeLeft(ShirtTab)) tutorState = ShopTutorialState::BuySkirt;
    // Tested after the shirt stage so that one call can pass over both: with neither a free shirt
    // nor a free trousers item left, BuyShirt becomes BuySkirt and then Back at once.
    if (tutorState == ShopTutorialState::BuySkirt && !HasFreeLeft(SkirtTab)) tutorState = ShopTutorialState::Back;
    auto* p = pointer.Get();
    switch (tutorState) {
        case ShopTutorialState::None:
            if (p) p->Hide();
            break;
        case ShopTutorialState::BuyShirt:
        case ShopTutorialState::BuySkirt: {
            auto* open = (tutorState == ShopTutorialState::BuyShirt ? tabShirt : tabSkirt).Get();
            Lock(open);
            if (p && open) p->ShowOver(open->gameObject(), PointerDelay);
            break;
        }
        case ShopTutorialState::Back: {
            // Undoes Lock: the way out and all tabs work again.
            if (auto* b = back.Get()) b->interactable = true;
            for (auto& t : tabs)
                if (auto* b = t.Get()) b->interactable = true;
            if (p && back) {
                p->MoveTo(back->gameObject());
                p->Show();
            }
            break;
        }
        case ShopTutorialState::Done: break;
    }
}

void ShoppingUI::OnItemClick(Components::ShopClick click) {
    if (!click.Item) return;
    ShowDetail(*click.Item);
    RefreshItems(currentTab, false);
}

ItemShop* ShoppingUI::FindCell(std::string_view id) const {
    for (const auto& tab : tabsData)
        for (const auto& ref : tab.Items)
            if (auto* cell = ref.Get(); cell && cell->ItemId() == id) return cell;
    return nullptr;
}

// Having exactly the price is enough: 50 against a price of 50 passes. Without player data nothing
// can be paid.
bool ShoppingUI::CanPay(const ClothItem& item) const {
    PlayerDataManager* player = ThePlayerDataManager();
    return player && player->GetStat(item.Price.Type, true) >= item.Price.Value;
}

// Keeps only a pointer to the item, so the item has to outlive the popup's use of it. The buy
// button is set for the purse of this moment; ClickBuy tests the purse again.
void ShoppingUI::ShowDetail(const ClothItem& item) {
    currentItem = &item;
    detail.Show(item, IsFreeItem(item) || item.Price.Value == 0);
    if (auto* b = buy.Get()) b->interactable = IsFreeItem(item) || CanPay(item);
}

void ShoppingUI::HideDetail() { detail.Hide(); }

void ShoppingUI::ClickBuy() {
    PlayerDataManager* player = ThePlayerDataManager();
    const ClothItem* item = currentItem;
    if (!player || !item) return;
    // Hiding the detail does not clear currentItem, which stays the last item shown.
    HideDetail();
    if (IsFreeItem(*item)) {
        if (auto* p = pointer.Get()) p->Hide();
        if (ItemShop* cell = FindCell(item->Id)) cell->StopPopIn(true);
        if (tutorState == ShopTutorialState::BuyShirt || tutorState == ShopTutorialState::BuySkirt) {
            // Moves on before the item is recorded as owned. The stage is therefore set directly
            // here, and RefreshTutorialState then only checks whether the next stage still has
            // something to offer.
            tutorState =
                tutorState == ShopTutorialState::BuyShirt ? ShopTutorialState::BuySkirt : ShopTutorialState::Back;
            RefreshTutorialState();
        }
    } else if (!player->HasItem(item->Id)) {  // owned is paid for: never charged twice
        // The purse may have changed since the detail opened.
        if (!CanPay(*item)) {
            Core::Services::DBG::Warning("Not enough to buy " + item->Id);
            return;
        }
        // The price is taken in its own currency, as a negative amount: a price of 120 adds -120.
        // This comes before the save below, so payment and item go into the same save.
        player->AddStat(item->Price.Type, -item->Price.Value);
    }
    player->AddOwnedItem(item->Id);
    player->SaveData();               // unsaved, bought all the same: the next save that succeeds holds it
    RefreshItems(currentTab, false);  // shows it bought, so it cannot be bought again
    RefreshPurse();
}

void ShoppingUI::RefreshPurse() {
    PlayerDataManager* player = ThePlayerDataManager();
    if (!player) return;
    using Core::Data::Attribute;
    for (auto [label, type] :
         {std::pair{labelCash.Get(), Attribute::Cash}, std::pair{labelGems.Get(), Attribute::Gems}})
        if (label) label->text = Core::Utilities::NumberUtils::FormatAmount(player->GetStat(type, true), 4);
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
