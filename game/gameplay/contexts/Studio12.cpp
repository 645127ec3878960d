/*
 * Turns taps on the two characters into talks and decides what follows when a talk ends.
 * TapCharacter notes the kind of talk in the character's counter before the conversation starts,
 * and TalkReaction finds that counter again through lastCharTalk and CounterOf. Points are saved
 * as soon as they are given, and the popup only displays them.
 */
#include "game/gameplay/contexts/Studio12.h"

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

void Studio12::StartContext() {
    Location::StartContext();
    FollowTaskOffers();
}

void Studio12::SetupLocation() {
    Location::SetupLocation();
    if (auto* popup = friendshipLanaPoint.Get()) popup->SetActive(false);
    // OnAllServicesReady compares this stored value to tell a first visit from a later one.
    locationState = static_cast<GeneralLocationState>(playerDataManager->GetLocationState(location->Id));
}

void Studio12::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // While exploring, the checklist comes in a second after the studio; it counts the studio
    // from the end of the first talk here.
    if (Step() == GameState::ExploreHarlem) notif->ShowTutorialNotification(GameState::ExploreHarlem, 1);
    if (locationState == GeneralLocationState::Unvisited) {
        locationState = GeneralLocationState::Visited;  // saved with the record's next save
        playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(locationState));
    }
}

void Studio12::EndContext() {
    MakeFriendIfMet(deon.Get());
    MakeFriendIfMet(lana.Get());
    Location::EndContext();
    StopFollowingTaskOffers();
}

void Studio12::OnClickObject(ObjectClick click) {
    if (!click.Target) return;
    const std::string& id = click.Target->Identifier();
    if (id == "Deon" && deon.Get()) TapCharacter(*deon.Get(), deonTalk);
    else if (id == "Lana" && lana.Get()) TapCharacter(*lana.Get(), lanaTalk);
}

// Friend level -1 marks a first talk and raises the stored level to 0, so the next tap takes the
// level 0 branch and counts as a follow-up. From level 1 on the counter is left alone; if it is
// still NoTalk, the end of the talk can only bring an offer or the daily point.
void Studio12::TapCharacter(Components::NPCharacter& character, int32_t& counter) {
    if (!character.Data()) return;
    const std::string& id = character.Data()->Id;
    const int32_t level = playerDataManager->GetFriendLevel(id);
    // The dialogue is chosen with the level read above, so a first tap gets the talk for -1
    // although the level becomes 0 further down.
    auto talk = character.GetDialog(level);
    if (!talk) return;
    if (level == 0) {
        counter = Talked;
    } else if (level == -1) {
        counter = FirstTalk;
        playerDataManager->SetFriendLevel(id, 0);  // met from the first tap on
    }
    StartRoutine(StartConversation(character, std::move(talk)));
}

void Studio12::OnDialogStart(DialogStart start) {
    Location::OnDialogStart(std::move(start));
    if (Step() >= GameState::ExploreHarlem) notif->HideNotification();
}

void Studio12::OnDialogEnd(DialogEnd end) {
    // Has to run before the base handler, which takes the event by move.
    TalkReaction(end);
    if (Step() >= GameState::ExploreHarlem) notif->RefreshNotification();
    Location::OnDialogEnd(std::move(end));
}

// An offer returns before any counter is looked at. Otherwise the counter decides, and the daily
// point is considered only when it is neither Talked nor FirstTalk.
void Studio12::TalkReaction(const DialogEnd& end) {
    if (end.Task) {
        lastNotMetDialogue = end.DialogStatNotMet;
        taskHandler->OpenTaskDetail(end.Task);
        return;
    }
    auto* character = lastCharTalk.Get();
    int32_t* counter = CounterOf(character);
    if (!counter) return;
    if (*counter == Talked) {
        if (auto* marker = character->gameObject().GetComponent<Components::ClickIndicator>(); marker)
            placeController->AddDisabled(*marker);
        character->ExhaustDialog();
    } else if (*counter == FirstTalk) {
        *counter = Talked;
        GivePoints(*character, true);
    } else if (end.DailyChat && character->Data()) {
        auto& state = playerDataManager->GetOrCreateDialogState(character->Data()->Id);
        // Once claimed, further daily chats on the same dialog state give nothing.
        if (state.ClaimedPoint) return;
        state.ClaimedPoint = true;
        GivePoints(*character, false);
    }
}

void Studio12::GivePoints(Components::NPCharacter& character, bool firstTime) {
    if (!character.Data()) return;
    const int32_t points = playerDataManager->AddRelationshipPointConversation(character.Data()->Id, firstTime);
    playerDataManager->SaveData();
    if (&character == lana.Get()) StartRoutine(AnimateFriendshipLanaPoint(points));
    else StartRoutine(AnimateFriendshipPoint(points));
}

// Returns the address so that TalkReaction can advance the counter in place. Null, for no
// character or one that is neither of the two, ends the reaction there.
int32_t* Studio12::CounterOf(const Components::NPCharacter* character) {
    if (!character) return nullptr;
    if (character == deon.Get()) return &deonTalk;
    if (character == lana.Get()) return &lanaTalk;
    return nullptr;
}

engine::Routine Studio12::AnimateFriendshipLanaPoint(int32_t point) {
    return RaiseFriendshipPopup(friendshipLanaPoint, point);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
