/*
 * Runs the boutique as a chain of events: the id of the talk that just ended picks the next step,
 * and the popup's events decide what follows shopping. A first entry goes dialogShop, ShowRay,
 * dialogFirstRey, HideRay, dialogAfterRey, FinishFirstVisit; a later entry skips this and shows
 * the notification for the current step. Starting a talk or opening the popup switches the scene
 * off, so taps on the racks are ignored until it is active again. The saved game state joins the
 * two halves: BuyClothes, set by FinishFirstVisit, makes a closing popup check the free items.
 */
#include "game/gameplay/contexts/VogueBoutique.h"

#include "game/core/data/GameState.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/Rival.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/ShoppingUI.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::System::EventHandler;
using Core::System::SceneState;
using namespace Services;

namespace {
constexpr float RayFade = 0.5f;
}  // namespace

void VogueBoutique::StartContext() {
    // The popup slides itself out while the services start; the place listens once it is ready.
    if (!shoppingUI.Get()) shoppingUI = Get<ShoppingUI>();
    Location::StartContext();
}

void VogueBoutique::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // Any saved value above zero counts as visited. FinishFirstVisit writes that value, so until
    // then each entry takes the first-visit path.
    locationState = playerDataManager->GetLocationState(location->Id) > 0 ? GeneralLocationState::Visited
                                                                          : GeneralLocationState::Unvisited;
    Subscribe(EventHandler<ShopPopup>(this, &VogueBoutique::OnPopupShop));
    ShowCast();
    // Done ahead of the visited check, so the popup gets its free items on first and later entries
    // alike.
    if (auto* shop = shoppingUI.Get()) shop->SetupFreeItems(freeItems);
    if (locationState == GeneralLocationState::Visited) {
        notif->ShowTutorialNotification(playerDataManager->GameState(), 0);
        return;
    }
    notif->ResetNotification();
    // FinishFirstVisit brings the places back, while phone and back are shown at the end of
    // dialogSalon.
    Show(phone, false);
    Show(back, false);
    placeController->SetAllVisibilityPlaces(false);
    StartTalk(dialogShop);
}

// The rival only during the first visit's chain; Maya up to the free clothes.
void VogueBoutique::ShowCast() {
    Show(reina, reinaShown);
    Show(maya, playerDataManager->GameState() <= GameState::BuyClothes);
}

// A scene opened on top (the phone's screens) shows every root object again when it ends.
void VogueBoutique::ResumeContext() {
    Location::ResumeContext();
    ShowCast();
}

// A null talk returns before the scene is switched off, so a talk left unset does not lock the
// taps.
void VogueBoutique::StartTalk(const DialoguePtr& talk) {
    if (!talk) return;
    ActivateScene(false);
    dialogue->StartNewDialogue(talk, false);
}

// Talks are matched by id, not by pointer. A null on either side is no match, so an unset talk
// cannot trigger its step.
bool VogueBoutique::Is(const DialogEnd& end, const DialoguePtr& talk) const {
    return end.Dialog && talk && end.Dialog->Id == talk->Id;
}

// The first-visit chain; no other conversation plays here.
void VogueBoutique::OnDialogEnd(DialogEnd end) {
    if (Is(end, dialogShop)) {
        StartRoutine(ShowRay());
    } else if (Is(end, dialogFirstRey)) {
        StartRoutine(HideRay());
    } else if (Is(end, dialogAfterRey)) {
        FinishFirstVisit();
    } else if (Is(end, dialogSalon)) {
        Show(phone, true);
        Show(back, true);
        notif->ShowTutorialNotification(playerDataManager->GameState(), 0);
        playerInfo->ShowUI(true);
        ActivateScene(true);
    }
}

engine::Routine VogueBoutique::ShowRay() { return SwapRay(true, dialogFirstRey); }
engine::Routine VogueBoutique::HideRay() { return SwapRay(false, dialogAfterRey); }

// The talk is passed by value because the coroutine outlives the call: its own copy must last
// through both waits.
engine::Routine VogueBoutique::SwapRay(bool show, DialoguePtr next) {
    App().Trigger(Core::System::FadeStart(RayFade, false));
    // The one-second wait outlasts the half-second fade, so the rival appears or leaves between
    // the two fades. The next talk waits for the second fade's time to pass.
    co_await engine::Seconds(1);
    reinaShown = show;
    ShowCast();
    App().Trigger(Core::System::FadeStart(RayFade, true));
    co_await engine::Seconds(RayFade);
    StartTalk(next);
}

void VogueBoutique::FinishFirstVisit() {
    placeController->SetAllVisibilityPlaces(true);
    playerInfo->ShowUI(true);
    ActivateScene(true);
    locationState = GeneralLocationState::Visited;
    playerDataManager->SetGameState(GameState::BuyClothes);
    notif->ShowTutorialNotification(GameState::BuyClothes, 0);
    if (rival) playerDataManager->AddRival(rival->Id);
    playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(GeneralLocationState::Visited));
    // Saved last, so the new step, the rival and the visited mark go into the same save.
    playerDataManager->SaveData();
}

void VogueBoutique::OnClickObject(ObjectClick click) {
    if (!click.Target || sceneState != SceneState::Active) return;
    const std::string& id = click.Target->Identifier();
    if (id == ShopTarget) OpenShop();
}

void VogueBoutique::OpenShop() {
    auto* shop = shoppingUI.Get();
    // OpenShop is public, so it checks the scene state itself for callers that do not come through
    // OnClickObject.
    if (!shop || sceneState != SceneState::Active) return;
    shop->SetVisibility(true);
    if (playerDataManager->GameState() == GameState::BuyClothes) shop->StartTutorial();
}

void VogueBoutique::OnPopupShop(ShopPopup popup) {
    if (popup.Show) {
        ActivateScene(false);
        notif->HideNotification();
        return;
    }
    // Must come before CloseTutorialPopup: that may start dialogSalon, which switches the scene
    // off again. In the reverse order the scene would be active during the talk.
    ActivateScene(true);
    if (playerDataManager->GameState() == GameState::BuyClothes) {
        CloseTutorialPopup();
    } else {
        notif->RefreshNotification();
    }
}

// At BuyClothes: with every free piece owned the salon is next; otherwise the banner stays hidden.
void VogueBoutique::CloseTutorialPopup() {
    if (!OwnsEveryFreeItem()) return;
    // Moving past BuyClothes also means that later closes take the other branch in OnPopupShop and
    // do not replay dialogSalon.
    playerDataManager->SetGameState(GameState::VisitSalon);
    playerDataManager->SaveData();
    playerInfo->ShowUI(false);
    StartTalk(dialogSalon);
}

// Null entries are skipped and an empty list counts as fully owned. With two items and one null,
// owning one item gives false and owning both gives true.
bool VogueBoutique::OwnsEveryFreeItem() const {
    for (const auto* item : freeItems)
        if (item && !playerDataManager->HasItem(item->Id)) return false;
    return true;
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
