/*
 * Reads the rewards for one story step, pairing a state from GameStateNames with a list of
 * attribute values.
 */
#include "game/core/data/so/RewardStory.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

RewardStory RewardStory::FromJson(const engine::JsonReader& r) {
    RewardStory s;
    s.State = AssetFields::Enum<GameState>(r, "State", GameStateNames);
    s.Rewards = AssetFields::Values(r, "Rewards");
    return s;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
