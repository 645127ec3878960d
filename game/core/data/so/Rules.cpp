/*
 * Computes level-up requirements and rewards from authored numbers, and moves those numbers
 * between JSON and memory. FromJson fills a local Rules, checks it and returns it; ToJson writes
 * the same member names back. The formulas go through Int32Math, where overflow wraps, so the
 * loader also has to test the first experience requirement for a wrapped sum.
 */
#include "game/core/data/so/Rules.h"

#include "game/core/utilities/Int32Math.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

using Utilities::Int32Math;
using Utilities::JsonFields;

// With the defaults level 0 needs 15 + 0 + 10 = 25 and level 1 needs 15 + 50 + 20 = 85; each
// further level adds 60, one of both increases.
int32_t Rules::GetRequirementExp(int32_t level) const {
    return Int32Math::Add(Int32Math::Add(BasePoint, Int32Math::Mul(level, IncreasePerLevel)),
                          Int32Math::Mul(Int32Math::Add(level, 1), IncreaseMultiplier));
}

// Linear in the level: with the defaults level 2 grants 50 + 2 * 10 = 70.
int32_t Rules::GetRewardLevelUp(int32_t level) const {
    return Int32Math::Add(RewardLvlupBase, Int32Math::Mul(level, RewardLvlupIncrement));
}

int32_t Rules::GetRequirementFriendPoint(int32_t level) const {
    // Levels below 2, including -1, share the flat base. Growth starts at level 2, so the defaults
    // give 15, then 52 at level 2 and 89 at level 3.
    if (level < 2) return BasePoint;
    return Int32Math::Add(BasePoint, Int32Math::Mul(IncreaseMulFriend, Int32Math::Sub(level, 1)));
}

bool Rules::RequirementsArePositive() const {
    // With a positive base and no negative increase every requirement grows from its first level;
    // the first one must not wrap either.
    return BasePoint > 0 && IncreasePerLevel >= 0 && IncreaseMultiplier >= 0 && IncreaseMulFriend >= 0 &&
           GetRequirementExp(0) > 0;
}

Rules Rules::FromJson(const engine::JsonReader& r) {
    // An untouched instance supplies the fallbacks, so the default values are kept in the header
    // alone.
    Rules d;
    Rules rules;
    rules.TaskCost = JsonFields::Int32(r, "TaskCost", d.TaskCost);
    rules.MinimumCost = JsonFields::Int32(r, "MinimumCost", d.MinimumCost);
    rules.BasePoint = JsonFields::Int32(r, "BasePoint", d.BasePoint);
    rules.IncreasePerLevel = JsonFields::Int32(r, "IncreasePerLevel", d.IncreasePerLevel);
    rules.IncreaseMultiplier = JsonFields::Int32(r, "IncreaseMultiplier", d.IncreaseMultiplier);
    rules.RewardLvlupBase = JsonFields::Int32(r, "RewardLvlupBase", d.RewardLvlupBase);
    rules.RewardLvlupIncrement = JsonFields::Int32(r, "RewardLvlupIncrement", d.RewardLvlupIncrement);
    rules.BaseFriendPoint = JsonFields::Int32(r, "BaseFriendPoint", d.BaseFriendPoint);
    rules.IncreaseMulFriend = JsonFields::Int32(r, "IncreaseMulFriend", d.IncreaseMulFriend);
    rules.TaskPoint = JsonFields::Int32(r, "TaskPoint", d.TaskPoint);
    rules.Conversation = JsonFields::Int32(r, "Conversation", d.Conversation);
    rules.FirstTimeConversation = JsonFields::Int32(r, "FirstTimeConversation", d.FirstTimeConversation);

    // The same conditions as RequirementsArePositive, tested one by one so that the error can name
    // the member; keep the two in step.
    if (rules.BasePoint <= 0)
        r.Fail("BasePoint", "must be above 0, or the level and friendship requirements are not positive");
    if (rules.IncreasePerLevel < 0)
        r.Fail("IncreasePerLevel", "must not be negative, or the experience requirement falls with the level");
    if (rules.IncreaseMultiplier < 0)
        r.Fail("IncreaseMultiplier", "must not be negative, or the experience requirement falls with the level");
    if (rules.IncreaseMulFriend < 0)
        r.Fail("IncreaseMulFriend", "must not be negative, or the friendship requirement falls with the level");
    // Once the checks above hold, this sum can drop to 0 or below only by wrapping: 2147483640 +
    // 10 becomes -2147483646.
    if (rules.GetRequirementExp(0) <= 0)
        r.Fail("IncreaseMultiplier", "BasePoint + IncreaseMultiplier is beyond the 32-bit range");
    return rules;
}

// Includes the members no formula reads, so that saving and loading again loses nothing.
engine::Json Rules::ToJson() const {
    engine::Json j = engine::Json::object();
    j["TaskCost"] = TaskCost;
    j["MinimumCost"] = MinimumCost;
    j["BasePoint"] = BasePoint;
    j["IncreasePerLevel"] = IncreasePerLevel;
    j["IncreaseMultiplier"] = IncreaseMultiplier;
    j["RewardLvlupBase"] = RewardLvlupBase;
    j["RewardLvlupIncrement"] = RewardLvlupIncrement;
    j["BaseFriendPoint"] = BaseFriendPoint;
    j["IncreaseMulFriend"] = IncreaseMulFriend;
    j["TaskPoint"] = TaskPoint;
    j["Conversation"] = Conversation;
    j["FirstTimeConversation"] = FirstTimeConversation;
    return j;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
