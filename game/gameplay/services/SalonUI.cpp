/*
 * Builds the cells from what the scene offers through HairChoices and redraws them after each
 * choice. Tapping a style only opens its detail; ApplyCurrentHair then closes the detail, sets the
 * purchase button and passes the style to the scene, while a tapped colour goes to the scene at
 * once. The scene holds what is being worn, and the player data decides what is owned, unlocked
 * and affordable. The screen itself remembers just the last opened style and the free one.
 */
#include "game/gameplay/services/SalonUI.h"

#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/PlayerDataManager.h"

namespace Tessarin::Corvantine::Gameplay::Services {

using Components::ItemState;
using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Core::Services::ThePlayerDataManager;
using Core::System::EventHandler;

namespace {
constexpr float PointerDelay = 1;
constexpr float ToTryDelay = 0.2f;
}  // namespace

void SalonUI::StartService(Core::System::BaseContext& ctx) {
    // Set before anything else, since SetupItems hands the context to every cell and EndService
    // unsubscribes through it.
    context = &ctx;
    choices = dynamic_cast<HairChoices*>(&ctx);
    ctx.Subscribe(EventHandler<Components::ShopClick>(this, &SalonUI::OnItemClick));
    ctx.Subscribe(EventHandler<Components::ColorClick>(this, &SalonUI::OnColorClick));
    // Nothing has been tried on yet, so there is nothing to buy; ApplyCurrentHair sets the button
    // again.
    DisablePurchase();
    if (auto* p = pointer.Get()) p->Hide();
    // The cells must exist before the two refreshes, which walk the lists filled here.
    SetupItems();
    RefreshColor(true);
    RefreshItems(true);
    HideDetail();
    SetReady();
}

void SalonUI::EndService() {
    if (auto* ctx = Context()) {
        ctx->Unsubscribe(EventHandler<Components::ShopClick>(this, &SalonUI::OnItemClick));
        ctx->Unsubscribe(EventHandler<Components::ColorClick>(this, &SalonUI::OnColorClick));
    }
}

void SalonUI::SetupItems() {
    hairItems.clear();
    colorItems.clear();
    auto* s = Choices();
    if (!s) return;
    if (auto* parent = rootItems.Get(); parent && prefabHair)
        for (const ClothItem* hair : s->Hairs()) {
            auto& cell = prefabHair(*parent, hair->Id);
            cell.Setup(Context(), *hair, false);
            hairItems.push_back(&cell);
        }
    if (auto* parent = rootColor.Get(); parent && prefabColor)
        for (const auto& color : s->Colors()) {
            // Colours are named by their position in the list: Color_0, Color_1 and so on.
            auto& cell = prefabColor(*parent, "Color_" + std::to_string(colorItems.size()));
            cell.Setup(Context(), color.HairColor, engine::render::SpriteRegistry::Get(color.Icon));
            colorItems.push_back(&cell);
        }
}

void SalonUI::RefreshColor(bool animate) {
    const auto* s = Choices();
    for (size_t i = 0; i < colorItems.size(); ++i) {
        auto* cell = colorItems[i].Get();
        if (!cell) continue;
        if (animate) cell->PopIn(i);
        // The scene is asked afresh each time, so the mark moves off the old colour without this
        // screen tracking it. With no scene, no cell is marked.
        cell->SetSelected(s && s->IsUsingHairColor(cell->ColorChoice()));
    }
}

void SalonUI::RefreshItems(bool animate) {
    PlayerDataManager* player = ThePlayerDataManager();
    const auto* s = Choices();
    if (!player) return;
    const int32_t level = player->GetStat(Attribute::Level, true);
    for (size_t i = 0; i < hairItems.size(); ++i) {
        auto* cell = hairItems[i].Get();
        if (!cell || !cell->Item()) continue;
        const ClothItem& hair = *cell->Item();
        if (animate) cell->PopIn(i);
        // Owning a style outranks its level. Stored levels start at 0, hence the + 1: a player
        // stored at level 2 has styles with UnlockLevel 3 unlocked, while 4 stays locked.
        const ItemState state = player->HasItem(hair.Id)        ? ItemState::Bought
                                : level + 1 >= hair.UnlockLevel ? ItemState::Unlocked
                                                                : ItemState::Locked;
        const bool canAfford = player->GetStat(hair.Price.Type, true) >= hair.Price.Value;
        cell->RefreshStatus(state, canAfford);
        cell->SetSelected(s && s->IsUsingHair(hair.Id));
    }
}

// A style can be free in two ways: named through SetupFreeItem, or given away by the scene. Both
// compare ids, so a different copy of the same item still matches.
bool SalonUI::IsOffered(const ClothItem& item) const {
    const auto* s = Choices();
    return (freeItem && freeItem->Id == item.Id) || (s && s->GivenAway() && s->GivenAway()->Id == item.Id);
}

void SalonUI::OnItemClick(Components::ShopClick click) {
    if (click.Item) ShowDetail(*click.Item);
}

void SalonUI::ShowDetail(const ClothItem& item) {
    // Kept for the try button, which carries no item of its own. HideDetail leaves it set, so
    // ApplyCurrentHair can close the detail first and still use it.
    currentItem = &item;
    const auto* s = Choices();
    const bool free = item.Price.Value == 0 || (s && s->GivenAway() && s->GivenAway()->Id == item.Id);
    detail.Show(item, free);
    // For a free style the pointer leads the player on to the try button.
    if (free)
        if (auto* p = pointer.Get(); p && tryButton) {
            p->Show();
            p->MoveAfter(tryButton->gameObject(), ToTryDelay);
        }
}

void SalonUI::HideDetail() {
    if (auto* p = pointer.Get()) p->Hide();
    detail.Hide();
}

void SalonUI::DisablePurchase() {
    if (auto* b = purchaseBtn.Get()) b->interactable = false;
}

void SalonUI::ApplyCurrentHair() {
    if (!currentItem) return;
    // Comes first because it also hides the pointer, which may be shown again below on the
    // purchase button.
    HideDetail();
    PlayerDataManager* player = ThePlayerDataManager();
    // Without player data nothing counts as affordable, and only an offered style can enable the
    // button.
    const bool canAfford = player && player->GetCurrencyAmount(currentItem->Price.Type) >= currentItem->Price.Value;
    auto* buy = purchaseBtn.Get();
    // A style the salon gives away can be bought whatever the purse holds: it costs nothing.
    const bool offered = IsOffered(*currentItem);
    if (buy) buy->interactable = canAfford || offered;
    auto* p = pointer.Get();
    // Only the style set through SetupFreeItem gets the pointer here; one the scene gives away
    // enables the button without it.
    if (p && buy && freeItem && freeItem->Id == currentItem->Id) {
        p->Show();
        p->MoveTo(buy->gameObject());
    } else if (p) {
        p->Hide();
    }
    // The scene must take the new style before the refresh, which asks it which style to mark as
    // selected.
    if (auto* s = Choices()) s->SelectHair(*currentItem);
    RefreshItems(false);
}

void SalonUI::OnColorClick(Components::ColorClick click) {
    if (auto* s = Choices()) s->SelectHairColor(click.Color);
    RefreshColor(false);
}

// Call it once the cells exist, after StartService; with none built, no cell is marked free. The
// item's address is kept, so the item has to outlive its use here.
void SalonUI::SetupFreeItem(const ClothItem& free) {
    freeItem = &free;
    for (const auto& ref : hairItems) {
        auto* cell = ref.Get();
        if (!cell || cell->ItemId() != free.Id) continue;
        cell->SetAsFree();
        if (auto* p = pointer.Get()) p->ShowOver(cell->gameObject(), PointerDelay);
    }
    RefreshItems(true);
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
