// The place base's friend of a place: the talks by friend level and what their ends give.
#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/TaskHandler.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using namespace Services;

void Location::TalkToFriend(Components::NPCharacter& who) {
    if (!who.Data()) return;
    if (auto talk = who.GetDialog(playerDataManager->GetFriendLevel(who.Data()->Id)))
        StartRoutine(StartConversation(who, std::move(talk)));
}

void Location::FriendReaction(Components::NPCharacter& who, const DialogEnd& end) {
    if (!who.Data()) return;
    const std::string& id = who.Data()->Id;
    const int32_t level = playerDataManager->GetFriendLevel(id);
    if (level == 0) {
        if (auto* marker = who.gameObject().GetComponent<Components::ClickIndicator>(); marker && placeController)
            placeController->AddDisabled(*marker);
        who.ExhaustDialog();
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
    // Whatever kind of talk led to it, an offer opens: otherwise a task offered in a daily talk
    // could never be taken.
    if (end.Task && taskHandler) {
        lastNotMetDialogue = end.DialogStatNotMet;
        taskHandler->OpenTaskDetail(end.Task);
    }
}

// Changes level 0 and no other: a character not yet talked to stays at -1, and an existing friend
// keeps their level.
void Location::MakeFriendIfMet(const Components::NPCharacter* who) {
    // Also run by the end of a scene that never started.
    if (!playerDataManager || !who || !who->Data()) return;
    if (playerDataManager->GetFriendLevel(who->Data()->Id) != 0) return;
    playerDataManager->SetFriendLevel(who->Data()->Id, 1);
    playerDataManager->SaveData();
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
