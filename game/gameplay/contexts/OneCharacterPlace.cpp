#include "game/gameplay/contexts/OneCharacterPlace.h"

#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/TaskHandler.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using namespace Services;

void OneCharacterPlace::StartContext() {
    Location::StartContext();
    FollowTaskOffers();
}

void OneCharacterPlace::SetupLocation() {
    Location::SetupLocation();
    if (playerDataManager && location)
        locationState = static_cast<GeneralLocationState>(playerDataManager->GetLocationState(location->Id));
}

void OneCharacterPlace::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    if (locationState == GeneralLocationState::Unvisited && playerDataManager && location) {
        // Not saved here: the next save of the record carries it, and the district counts it at once.
        locationState = GeneralLocationState::Visited;
        playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(locationState));
    }
    // Marked first: while exploring, the checklist shows this place done from the moment it is
    // entered, as the district counts it.
    if (notif && ShowsBannerAt(Step())) notif->ShowTutorialNotification(Step(), 0);
}

void OneCharacterPlace::EndContext() {
    auto* c = character.Get();
    if (playerDataManager && c && c->Data() && playerDataManager->GetFriendLevel(c->Data()->Id) == 0) {
        playerDataManager->SetFriendLevel(c->Data()->Id, 1);
        playerDataManager->SaveData();
    }
    Location::EndContext();
    StopFollowingTaskOffers();
}

void OneCharacterPlace::OnClickObject(ObjectClick click) {
    auto* c = character.Get();
    if (!click.Target || !c || !c->Data() || !playerDataManager || click.Target->Identifier() != characterTap) return;
    if (auto talk = c->GetDialog(playerDataManager->GetFriendLevel(c->Data()->Id)))
        StartRoutine(StartConversation(*c, std::move(talk)));
}

void OneCharacterPlace::OnDialogStart(DialogStart start) {
    Location::OnDialogStart(std::move(start));
    if (notif && Step() >= GameState::ExploreHarlem) notif->HideNotification();
}

void OneCharacterPlace::OnDialogEnd(DialogEnd end) {
    FriendshipReaction(end);
    if (notif && Step() >= GameState::ExploreHarlem) notif->RefreshNotification();
    Location::OnDialogEnd(std::move(end));
}

void OneCharacterPlace::FriendshipReaction(const DialogEnd& end) {
    auto* c = character.Get();
    if (!c || !c->Data() || !playerDataManager) return;
    const std::string& id = c->Data()->Id;
    const int32_t level = playerDataManager->GetFriendLevel(id);
    if (level == 0) {
        if (auto* marker = c->gameObject().GetComponent<Components::ClickIndicator>(); marker && placeController)
            placeController->AddDisabled(*marker);
        c->ExhaustDialog();
    } else if (level == -1) {
        playerDataManager->SetFriendLevel(id, 0);
        if (notif) notif->RefreshNotification();
        const int32_t points = playerDataManager->AddRelationshipPointConversation(id, true);
        playerDataManager->SaveData();
        StartRoutine(AnimateFriendshipPoint(points));
    } else if (end.DailyChat) {
        auto& state = playerDataManager->GetOrCreateDialogState(id);
        if (!state.ClaimedPoint) {
            state.ClaimedPoint = true;
            const int32_t points = playerDataManager->AddRelationshipPointConversation(id, false);
            playerDataManager->SaveData();
            StartRoutine(AnimateFriendshipPoint(points));
        }
    }
    // Whatever kind of talk led to it, an offer opens: otherwise a chain task offered in a daily
    // talk could never be taken.
    if (end.Task && taskHandler) {
        lastNotMetDialogue = end.DialogStatNotMet;
        taskHandler->OpenTaskDetail(end.Task);
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
