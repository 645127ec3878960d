/*
 * Looks up tutorial messages and rewards by story step with a linear scan, and loads both lists
 * from JSON.
 */
#include "game/core/data/so/TutorialStory.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

const NotificationStory* TutorialStory::GetNotification(GameState state) const {
    // The result points into the vector, so it is valid only while this object lives and the list
    // is not changed.
    for (const auto& n : Notifications)
        if (n.State == state) return &n;
    return nullptr;
}

const RewardStory* TutorialStory::GetRewards(GameState state) const {
    for (const auto& s : Rewards)
        if (s.State == state) return &s;
    return nullptr;
}

TutorialStory TutorialStory::FromJson(const engine::JsonReader& r) {
    TutorialStory t;
    t.Notifications = AssetFields::Records<NotificationStory>(r, "Notifications");
    t.Rewards = AssetFields::Records<RewardStory>(r, "Rewards");
    return t;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
