#pragma once
// Stats and currencies paid when the story is raised to one step.
#include "engine/core/Json.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/GameState.h"

#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class RewardStory {
public:
    GameState State = GameState::Intro;
    std::vector<AttributeValue> Rewards;

    static RewardStory FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
