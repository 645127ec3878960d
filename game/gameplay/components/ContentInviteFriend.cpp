/*
 * Toggles one friend's invitation, with the button's current sprite as the row's own record of
 * which way the next tap goes.
 */
#include "game/gameplay/components/ContentInviteFriend.h"

bool ContentInviteFriend::ShowsInvited() const {
    const auto* button = AddButtonImage.Get();
    return button && button->sprite != AddedSprite;
}

void ContentInviteFriend::AddThis() {
    auto* button = AddButtonImage.Get();
    auto* lg = LiveGame.Get();
    if (!button || !lg) return;
    if (ShowsInvited()) {
        button->sprite = AddedSprite;
        lg->RemoveFriend(CurrentNPC);
    } else if (lg->UsedNPC().size() <= 2) {
        // Two guests still let one more in; at three the tap changes nothing.
        button->sprite = RemovedSprite;
        lg->AddFriend(CurrentNPC);
    }
}
