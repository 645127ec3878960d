/*
 * Applies every choice to the avatar at once and remembers it in selectedItem and
 * selectedHairColor, which the IsUsing queries compare against. StartContext copies the stored
 * look before anything is tried on, because backing out replays that copy. Purchase and back press
 * share the leaving flag, so whichever takes effect first decides how the visit ends.
 */
#include "game/gameplay/contexts/Salon.h"

#include "game/core/data/GameState.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/utilities/ColorUtils.h"
#include "game/gameplay/services/SalonUI.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::System::EventHandler;

namespace {
constexpr float ExitDuration = 0.2f;
}  // namespace

void Salon::DeclareNeeds(Core::System::SceneNeeds& needs) {
    needs.App(playerData);
    needs.App(fader);
    needs.Own(salonUI);
}

void Salon::StartContext() {
    SceneContext::StartContext();
    currentHuman = Get<Services::Human>();
    previousHairColor = playerData->Data().HairColor;
    // This is the whole stored outfit, not just the hair, so RevertSetup selects every piece of it
    // again.
    previousHairs = playerData->Data().Outfit;
    Subscribe(EventHandler<Core::System::BackPress>(this, &Salon::PressBack));
}

void Salon::OnAllServicesReady() {
    if (playerData->GameState() == GameState::VisitSalon && FreeHair) salonUI->SetupFreeItem(*FreeHair);
    SceneContext::OnAllServicesReady();
}

void Salon::SelectHair(const ClothItem& item) {
    // Only the address is kept, so the item has to outlive the selection; the catalogue member
    // keeps the authored ones alive.
    selectedItem = &item;
    if (auto* h = currentHuman.Get()) h->SelectItem(item.Id, false, true);
}

void Salon::SelectHairColor(engine::Color color) {
    selectedHairColor = color;
    if (auto* h = currentHuman.Get()) h->ChangeHairColor(color);
}

bool Salon::IsUsingHair(std::string_view id) const { return selectedItem && selectedItem->Id == id; }

bool Salon::IsUsingHairColor(engine::Color color) const { return Core::Utilities::SameColor(selectedHairColor, color); }

bool Salon::IsFree(const ClothItem& item) const { return FreeHair && FreeHair->Id == item.Id; }

void Salon::PurchaseHair() {
    PlayerDataManager* player = playerData;
    if (!selectedItem || leaving) return;
    // Once: a second tap while the scene fades out must not charge again.
    salonUI->DisablePurchase();
    // A balance equal to the price is enough: at a price of 300, 300 passes and 299 is refused.
    // The free style skips the comparison altogether.
    const bool free = IsFree(*selectedItem);
    if (!free && player->GetCurrencyAmount(selectedItem->Price.Type) < selectedItem->Price.Value) {
        DBG::Warning("Not enough to buy " + selectedItem->Id);
        return;
    }
    // Set only after the price check, so a refused purchase still lets PressBack leave.
    leaving = true;
    if (player->GameState() == GameState::VisitSalon) player->SetGameState(GameState::GoLive);
    if (!free) player->AddStat(selectedItem->Price.Type, -selectedItem->Price.Value);
    player->AddOwnedItem(selectedItem->Id);
    if (auto* h = currentHuman.Get()) h->SaveSetup();
    StartRoutine(ExitScene(ExitDuration));
}

void Salon::PressBack(Core::System::BackPress) {
    if (leaving) return;
    leaving = true;
    StartRoutine(RevertSetup());
}

engine::Routine Salon::RevertSetup() {
    // The fade is awaited first, so the old look returns only after it has run.
    co_await fader->StartFade(false, ExitDuration);
    if (auto* h = currentHuman.Get())
        for (const auto& id : previousHairs) h->SelectItem(id, false, true);
    SelectHairColor(previousHairColor);
    co_await ExitScene(ExitDuration);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
