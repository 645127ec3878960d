#pragma once
// The authored progression numbers and the requirement and reward formulas built on them.
// All arithmetic is 32-bit and wraps, as the formulas have always behaved.
#include "engine/core/Json.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core::Data::SO {

class Rules {
public:
    // Skip Cost
    int32_t TaskCost = 2;     // gems per whole minute left when a task is finished early
    int32_t MinimumCost = 5;  // lowest price of finishing a task early
    // Level Up Player
    int32_t BasePoint = 15;  // base of the experience and of the friendship requirement
    int32_t IncreasePerLevel = 50;
    int32_t IncreaseMultiplier = 10;
    int32_t RewardLvlupBase = 50;
    int32_t RewardLvlupIncrement = 10;
    // Relationship
    int32_t BaseFriendPoint = 10;  // part of the format; no rule reads it
    int32_t IncreaseMulFriend = 37;
    int32_t TaskPoint = 1;  // part of the format; no rule reads it
    int32_t Conversation = 2;
    int32_t FirstTimeConversation = 4;

    // Experience that must be exceeded to leave `level`.
    int32_t GetRequirementExp(int32_t level) const;
    // Cash granted on reaching `level`.
    int32_t GetRewardLevelUp(int32_t level) const;
    // Friendship points that must be exceeded to leave `level` (-1: not met yet).
    int32_t GetRequirementFriendPoint(int32_t level) const;

    // The level-up loops subtract a requirement until the points run out; they only end when every
    // requirement from level -1 (friends) and 0 (player) on is positive. True for the defaults.
    bool RequirementsArePositive() const;

    // Missing members keep their defaults; rules whose requirements could be zero or negative are
    // rejected with an AssetError naming the field.
    static Rules FromJson(const engine::JsonReader& r);
    engine::Json ToJson() const;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
