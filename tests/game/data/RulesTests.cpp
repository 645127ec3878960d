/*
 * Checks the level formulas, the JSON form of their settings and the limits put on them. The
 * formulas use plain 32-bit integers that wrap, so FromJson has to refuse settings whose
 * requirements would not stay positive. Tests that set members directly bypass that check and can
 * reach the wrapping itself.
 */
#include "game/core/data/so/Rules.h"

#include <gtest/gtest.h>

#include <string>

using Tessarin::Corvantine::Core::Data::SO::Rules;

namespace {

TEST(Rules, DefaultFormulas) {
    const Rules rules;
    // With the defaults, experience is 25 + 60 per level, so level 5 needs 325. Friendship stays
    // at 15 up to level 1 and then grows by 37, so level 5 needs 15 + 4 * 37 = 163. The reward is
    // 50 + 10 per level.
    const struct {
        int32_t level, exp, friend_, reward;
    } table[] = {{-1, -35, 15, 40}, {0, 25, 15, 50},    {1, 85, 15, 60},
                 {2, 145, 52, 70},  {5, 325, 163, 100}, {10, 625, 348, 150}};
    for (const auto& row : table) {
        EXPECT_EQ(rules.GetRequirementExp(row.level), row.exp) << row.level;
        EXPECT_EQ(rules.GetRequirementFriendPoint(row.level), row.friend_) << row.level;
        EXPECT_EQ(rules.GetRewardLevelUp(row.level), row.reward) << row.level;
    }
    // Level -1 above needs -35 experience, yet this holds, so it gives no promise for negative
    // levels.
    EXPECT_TRUE(rules.RequirementsArePositive());
}

TEST(Rules, FriendshipBaseIsBasePointNotBaseFriendPoint) {
    Rules rules;
    rules.BaseFriendPoint = 1000;
    rules.TaskPoint = -5;
    rules.BasePoint = 20;
    for (int32_t level : {-1, 0, 1}) EXPECT_EQ(rules.GetRequirementFriendPoint(level), 20);
    EXPECT_EQ(rules.GetRequirementFriendPoint(3), 20 + 2 * 37);
    EXPECT_EQ(rules.GetRequirementExp(0), 20 + 10);
}

TEST(Rules, ArithmeticWrapsAt32Bits) {
    Rules rules;
    rules.IncreasePerLevel = 1'000'000'000;
    rules.IncreaseMultiplier = 0;
    // The true sum 3000000015 does not fit in 32 bits; subtracting 2^32 leaves -1294967281.
    EXPECT_EQ(rules.GetRequirementExp(3), static_cast<int32_t>(15 + 3'000'000'000LL - 4'294'967'296LL));
}

engine::Json Parse(const char* text) { return engine::Json::parse(text); }

TEST(Rules, ReadsTheAuthoredFormKeepingDefaultsForMissingMembers) {
    const engine::Json doc = Parse(R"({"BasePoint":20,"IncreaseMulFriend":40,"Comment":"ignored"})");
    const Rules rules = Rules::FromJson(engine::JsonReader(doc, "rules/Rules.json"));
    EXPECT_EQ(rules.BasePoint, 20);
    EXPECT_EQ(rules.IncreaseMulFriend, 40);
    EXPECT_EQ(rules.TaskCost, 2);
    EXPECT_EQ(rules.FirstTimeConversation, 4);
    // Written and read back: the same numbers.
    const engine::Json again = rules.ToJson();
    EXPECT_EQ(Rules::FromJson(engine::JsonReader(again, "x")).ToJson(), again);
}

TEST(Rules, RejectsRequirementsThatCouldStopTheLevelLoopsEnding) {
    // Zero or negative steps and bases are refused by name. In the sixth row the values are
    // positive but the sum passes the 32-bit maximum, and the multiplier is blamed. The last row
    // is 2^32 + 15, which would pass as 15 if it were cut to 32 bits.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {{R"({"BasePoint":0})", "BasePoint"},
                 {R"({"BasePoint":-15})", "BasePoint"},
                 {R"({"IncreasePerLevel":-1})", "IncreasePerLevel"},
                 {R"({"IncreaseMultiplier":-20})", "IncreaseMultiplier"},
                 {R"({"IncreaseMulFriend":-37})", "IncreaseMulFriend"},
                 {R"({"BasePoint":2147483647,"IncreaseMultiplier":1})", "IncreaseMultiplier"},
                 {R"({"BasePoint":"15"})", "BasePoint"},
                 {R"({"BasePoint":15.5})", "BasePoint"},
                 {R"({"BasePoint":4294967311})", "BasePoint"}};
    for (const auto& c : cases) {
        const engine::Json doc = Parse(c.json);
        try {
            Rules::FromJson(engine::JsonReader(doc, "rules/Rules.json"));
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), "rules/Rules.json");
            EXPECT_EQ(e.Field(), c.field) << c.json;
        }
    }
}

}  // namespace
