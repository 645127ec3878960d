/*
 * Extends the city map with doors, notices and a banner that follow the player's progress.
 * CheckState is the centre: it runs when the services are ready and after each resume, reads the
 * saved GameState and sets the doors to match. One step starts AnimateCamera, which pans over the
 * map and then brings back what CheckState hid. The scene's state is Inactive during the pan, so
 * the map takes no door clicks.
 */
#include "game/gameplay/contexts/Harlem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/AdService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"
#include "game/gameplay/components/PlaceIndicator.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::System::SceneState;
namespace tw = engine::tween;

void Harlem::DeclareNeeds(Core::System::SceneNeeds& needs) {
    // Keeps the needs of the base map, whose methods still run here.
    City::DeclareNeeds(needs);
    needs.App(adService);
    needs.App(playerDataManager);
    needs.Own(placeController);
    needs.Own(playerInfo);
    needs.Own(notificationController);
}

void Harlem::OnAllServicesReady() {
    // Comes before the fade, so the doors already match the progress when the picture appears.
    CheckState();
    App().Trigger(Core::System::FadeStart(0.3f, true));
    sceneState = SceneState::Active;
}

void Harlem::SuspendContext() {
    City::SuspendContext();
    ShowBanner(false);
}

void Harlem::ResumeContext() {
    City::ResumeContext();
    CheckState();
}

void Harlem::ShowBanner(bool show) {
    // Before AfterLive the ad service is not called at all, neither to show nor to hide.
    if (playerDataManager->GameState() < GameState::AfterLive) return;
    if (show) adService->ShowBanner();
    else adService->HideBanner();
}

void Harlem::ShowDoor(engine::Ref<Components::PlaceIndicator>& door, bool show) {
    if (auto* d = door.Get()) d->gameObject().SetActive(show);
}

void Harlem::ShowDoors(bool show) {
    for (auto& door : allDoors) ShowDoor(door, show);
}

// Null entries are skipped, and an empty list counts as visited. A stored state of 0 means the
// player has not been there.
bool Harlem::AllOthersVisited() {
    for (const auto& place : otherLocations)
        if (place && playerDataManager->GetLocationState(place->Id) == 0) return false;
    return true;
}

// Tests the steps from early to late, so the order of the GameState values matters: each <= branch
// takes what the ones before it left over. A new step falls into a branch by its position in the
// enum.
void Harlem::CheckState() {
    if (auto* pointer = Get<Services::PointerHandler>()) pointer->HidePointer();
    notificationController->ResetNotification();
    ShowDoor(apartment, true);
    const GameState step = playerDataManager->GameState();
    auto* banner = notificationController;
    if (step <= GameState::CheckPhone) {
        // Only home: the phone step is not done yet.
        ShowDoors(false);
        ShowDoor(apartment, true);
    } else if (step == GameState::VisitCafe) {
        ShowDoor(apartment, false);
        placeController->SetAllVisibilityPlaces(false);
        playerInfo->ShowUI(false);
        // Flattens the name plate to nothing, so that AnimateCamera can let it grow to full size
        // after the pan.
        if (auto* plate = cityName.Get()) plate->gameObject().transform().SetLocalScale({0, 0, 1});
        sceneState = SceneState::Inactive;
        StartRoutine(AnimateCamera(GameState::VisitCafe));
    } else if (step <= GameState::FirstMinigame) {
        ShowDoors(false);
        ShowDoor(cafe, true);
        ShowDoor(apartment, true);
    } else if (step == GameState::ExploreHarlem) {
        ShowDoors(true);
        ShowDoor(salon, false);
        ShowDoor(boutiqe, false);
        banner->ShowTutorialNotification(GameState::ExploreHarlem, 0);
        // The step moves on once the other places are visited. It is saved and CheckState runs
        // again, this time into the VisitBoutique branch, so it repeats just once. The return
        // keeps the outer pass from calling ShowBanner a second time.
        if (AllOthersVisited()) {
            playerDataManager->SetGameState(GameState::VisitBoutique);
            playerDataManager->SaveData();
            CheckState();
            return;
        }
    } else if (step <= GameState::BuyClothes) {
        ShowDoors(true);
        ShowDoor(salon, false);
        ShowDoor(boutiqe, true);
        if (step == GameState::VisitBoutique) banner->ShowTutorialNotification(GameState::VisitBoutique, 1);
    } else if (step == GameState::VisitSalon) {
        ShowDoors(true);
        banner->ShowTutorialNotification(GameState::VisitSalon, 1);
    } else {
        ShowDoors(true);
        banner->RefreshNotification();
    }
    ShowBanner(true);
}

engine::Routine Harlem::AnimateCamera(GameState gState) {
    auto* pointer = Get<Services::PointerHandler>();
    // The routine waits for several seconds, so it keeps a Ref and asks it again at the end.
    engine::Ref<Services::PointerHandler> pointerRef(pointer);
    co_await engine::EndOfFrame();
    auto* cam = Kamera();
    if (!cam) co_return;
    panning = true;
    // Set again here because OnAllServicesReady puts the state to Active after CheckState has
    // returned.
    sceneState = SceneState::Inactive;
    engine::Vec3 home = cam->transform().Position();
    engine::Vec3 start = home;
    // Moves the start along x alone; y and z stay as authored. The camera then waits one second,
    // glides home in three and rests one more before the map becomes active.
    start.x = initialCameraX;
    cam->transform().SetPosition(start);
    co_await engine::Seconds(1);
    co_await tw::MakeWait(tw::Move(cam->gameObject(), home, 3));
    co_await engine::Seconds(1);
    panning = false;
    sceneState = SceneState::Active;
    // Leaves the café as the one door to choose, since this step asks for a visit there.
    for (auto& door : allDoors) ShowDoor(door, door.Get() == cafe.Get());
    placeController->SetAllVisibilityPlaces(true);
    playerInfo->ShowUI(true);
    if (auto* plate = cityName.Get()) tw::Scale(plate->gameObject(), 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    notificationController->ShowTutorialNotification(gState, 0);
    if (auto* p = pointerRef.Get(); p && cafe.Get()) p->PointAt(cafe->gameObject());
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
