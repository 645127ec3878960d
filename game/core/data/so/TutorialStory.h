#pragma once
// The tutorial's messages and rewards per story step.
#include "engine/core/Json.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/NotificationStory.h"
#include "game/core/data/so/RewardStory.h"

#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class TutorialStory {
public:
    std::vector<NotificationStory> Notifications;
    std::vector<RewardStory> Rewards;

    // The first entry for that step (later ones for the same step are never used); null when none.
    const NotificationStory* GetNotification(GameState state) const;
    const RewardStory* GetRewards(GameState state) const;

    static TutorialStory FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
