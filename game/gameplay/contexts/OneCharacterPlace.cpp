#include "game/gameplay/contexts/OneCharacterPlace.h"

#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/NotificationController.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using namespace Services;

void OneCharacterPlace::StartContext() {
    Location::StartContext();
    FollowTaskOffers();
}

void OneCharacterPlace::SetupLocation() {
    Location::SetupLocation();
    locationState = static_cast<GeneralLocationState>(playerDataManager->GetLocationState(location->Id));
}

void OneCharacterPlace::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // The banner first: while exploring, the checklist counts this place from the end of the
    // first talk here, when the banner is refreshed.
    if (ShowsBannerAt(Step())) notif->ShowTutorialNotification(Step(), 0);
    if (locationState == GeneralLocationState::Unvisited) {
        // Not saved here: the next save of the record carries it, and the district counts it at once.
        locationState = GeneralLocationState::Visited;
        playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(locationState));
    }
}

void OneCharacterPlace::EndContext() {
    MakeFriendIfMet(character.Get());
    Location::EndContext();
    StopFollowingTaskOffers();
}

void OneCharacterPlace::OnClickObject(ObjectClick click) {
    if (auto* c = character.Get(); c && click.Target && click.Target->Identifier() == characterTap) TalkToFriend(*c);
}

void OneCharacterPlace::OnDialogStart(DialogStart start) {
    Location::OnDialogStart(std::move(start));
    if (Step() >= GameState::ExploreHarlem) notif->HideNotification();
}

void OneCharacterPlace::OnDialogEnd(DialogEnd end) {
    if (auto* c = character.Get()) FriendReaction(*c, end);
    if (Step() >= GameState::ExploreHarlem) notif->RefreshNotification();
    Location::OnDialogEnd(std::move(end));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
