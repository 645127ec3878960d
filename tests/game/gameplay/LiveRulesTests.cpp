// The live show's arithmetic, case by case: like target, ranks, rewards, the bonus climb, the
// viewer bounds, and the checks of the saved stage records.
#include "game/gameplay/contexts/LiveRecords.h"
#include "game/gameplay/contexts/LiveRules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace Core = Tessarin::Corvantine::Core;
using Core::ContentDataLive;
using Core::StatStage;
using Core::Data::Attribute;
using Core::Data::VibeTags;
using Core::Data::SO::Wardrobe::ClothesDB;
using Core::Data::SO::Wardrobe::ClothItem;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveRecords;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveRules;

StatStage Stage(std::array<float, 3> weights, int32_t maxStat, std::vector<std::pair<VibeTags, float>> tags = {}) {
    StatStage s;
    s.MaxStat = maxStat;
    const Attribute order[3] = {Attribute::Charm, Attribute::Beauty, Attribute::Talent};
    for (size_t i = 0; i < 3; ++i) s.AttributeStats.push_back({order[i], weights[i]});
    for (auto [tag, percent] : tags) s.TagsStages.push_back({tag, percent});
    return s;
}

ClothesDB Clothes(std::vector<std::pair<std::string, VibeTags>> items) {
    ClothesDB db;
    std::sort(items.begin(), items.end());
    for (auto& [id, tags] : items) {
        ClothItem item;
        item.Id = id;
        item.Tags = tags;
        db.Items.push_back(item);
        db.Keys.push_back(id);
    }
    return db;
}

// Six thresholds: 100 lifts D to C, 200 C to B, 300 B to A, 400 A to S, 500 S to S+.
const std::vector<ContentDataLive> Levels{{100, 0}, {200, 10}, {300, 20}, {400, 40}, {500, 80}, {600, 160}};

TEST(LiveRulesTest, StatPartCapsStatsAndTruncatesWeights) {
    // Charm above the cap counts as the cap; 1.9 weighs 1; 0.5 weighs nothing.
    EXPECT_EQ(LiveRules::StatPart(Stage({3, 1.9f, 0.5f}, 30, {}), 50, 10, 40), 30 * 3 + 10 * 1 + 0);
    EXPECT_EQ(LiveRules::StatPart(Stage({2, 2, 2}, 0, {}), 5, 5, 5), 0);
}

TEST(LiveRulesTest, OutfitAndFriendPercents) {
    const auto stage = Stage({1, 1, 1}, 10, {{VibeTags::Cozy, 10}, {VibeTags::Street, 15}});
    const auto db = Clothes({{"a", VibeTags::Cozy | VibeTags::Street}, {"b", VibeTags::Cozy}, {"c", VibeTags::Glam}});
    const std::vector<std::string> outfit{"a", "b", "c", "missing"};
    // Cozy on two worn items counts twice, Street once; unknown and unmatched items add nothing.
    EXPECT_FLOAT_EQ(LiveRules::OutfitPercent(stage, outfit, db), 10 + 10 + 15);

    const std::vector<LiveRules::Friend> oneTheme(3, {VibeTags::Cozy | VibeTags::Music, 1});
    EXPECT_FLOAT_EQ(LiveRules::FriendsPercent(stage, oneTheme), 15);
    const std::vector<LiveRules::Friend> twoThemes(3, {VibeTags::Cozy | VibeTags::Street, 1});
    EXPECT_FLOAT_EQ(LiveRules::FriendsPercent(stage, twoThemes), 30);
    EXPECT_FLOAT_EQ(LiveRules::BonusForFriendLevel(0), 2.5f);
    EXPECT_FLOAT_EQ(LiveRules::BonusForFriendLevel(10), 27.5f);
    EXPECT_EQ(LiveRules::WithPercent(100, 37.5f), 137);
    EXPECT_EQ(LiveRules::WithPercent(7, 10), 7);  // 0.7 truncates to nothing
}

TEST(LiveRulesTest, RankBoundaries) {
    struct Case {
        int32_t likes;
        int rank;
    };
    const Case cases[] = {{0, 0},   {99, 0},  {100, 1}, {199, 1}, {200, 2}, {399, 3},
                          {400, 4}, {499, 4}, {500, 5}, {599, 5}, {600, 5}, {100000, 5}};
    for (const auto& c : cases) EXPECT_EQ(LiveRules::CalculateRank(Levels, c.likes, false), c.rank) << c.likes;
    // The tutorial's show always ends at B.
    EXPECT_EQ(LiveRules::CalculateRank(Levels, 0, true), 2);
    EXPECT_EQ(LiveRules::CalculateRank(Levels, 100000, true), 2);
    EXPECT_EQ(LiveRules::RankLetter(0), "D");
    EXPECT_EQ(LiveRules::RankLetter(5), "S+");
    EXPECT_EQ(LiveRules::RankLetter(6), "N/A");
    EXPECT_EQ(LiveRules::RankLetter(-1), "N/A");
}

TEST(LiveRulesTest, RewardOnlyForNewlyPassedRanks) {
    EXPECT_EQ(LiveRules::RewardFor(Levels, 0, 2), 10 + 20);  // the tutorial's B from nothing
    EXPECT_EQ(LiveRules::RewardFor(Levels, 2, 4), 40 + 80);
    EXPECT_EQ(LiveRules::RewardFor(Levels, 3, 3), 0);
    EXPECT_EQ(LiveRules::RewardFor(Levels, 4, 1), 0);
    EXPECT_EQ(LiveRules::RewardFor(Levels, 0, 5), 10 + 20 + 40 + 80 + 160);
}

TEST(LiveRulesTest, BonusClimbSteps) {
    using Steps = std::array<int32_t, 5>;
    EXPECT_EQ(LiveRules::ClimbSteps(0, 1000, 40000), (Steps{200, 400, 600, 800, 1000}));
    // Half the followers caps the first two steps; the second then equals the first and is skipped.
    EXPECT_EQ(LiveRules::ClimbSteps(0, 1000, 300), (Steps{150, 150, 350, 550, 1000}));
    // Without followers the first two steps stay at 0 (both skipped).
    EXPECT_EQ(LiveRules::ClimbSteps(0, 1000, 0), (Steps{0, 0, 200, 400, 1000}));
    // A target below the start still moves the first two steps up by one.
    EXPECT_EQ(LiveRules::ClimbSteps(10, 0, 100), (Steps{11, 12, 10, 8, 0}));
}

TEST(LiveRulesTest, ViewerBoundsAreOrdered) {
    const auto few = LiveRules::ViewerBounds(50, 200);
    EXPECT_EQ(few.Low, 50);
    EXPECT_EQ(few.High, 50);
    const auto many = LiveRules::ViewerBounds(1000, 1000);
    EXPECT_EQ(many.Low, 400);
    EXPECT_EQ(many.High, 600);
    // Few followers and many likes cross the two bounds; they come back in order.
    const auto crossed = LiveRules::ViewerBounds(90, 1000);
    EXPECT_EQ(crossed.Low, 50);
    EXPECT_EQ(crossed.High, 90);
    // Halves go to the even number: 0.4 x 5 = 2, 0.5 x 5 = 2.5 -> 2.
    const auto halves = LiveRules::ViewerBounds(10, 5);
    EXPECT_EQ(halves.Low, 2);
    EXPECT_EQ(halves.High, 2);
}

TEST(LiveRecordsTest, SavedStageDataOutOfRangeIsDropped) {
    Core::Data::Serializables::PlayerData data;
    data.LastIndexStage = 7;
    data.ClaimedLiveRewards.resize(2);
    data.ClaimedLiveRewards[0] = {9, -4, {"maya", "ghost"}};
    data.ClaimedLiveRewards[1] = {3, 120, {"kei"}};
    const auto known = [](std::string_view id) { return id == "maya" || id == "kei"; };
    EXPECT_EQ(LiveRecords::Check(data, 3, known), 4);
    EXPECT_EQ(data.LastIndexStage, 0);
    EXPECT_EQ(data.ClaimedLiveRewards[0].RankStages, 0);
    EXPECT_EQ(data.ClaimedLiveRewards[0].LastLike, 0);
    EXPECT_EQ(data.ClaimedLiveRewards[0].NPCUsedID, std::vector<std::string>{"maya"});
    EXPECT_EQ(data.ClaimedLiveRewards[1].RankStages, 3);  // sound entries stay
    EXPECT_EQ(data.ClaimedLiveRewards[1].LastLike, 120);
    data.LastIndexStage = -1;
    EXPECT_EQ(LiveRecords::Check(data, 3, known), 1);
    EXPECT_EQ(data.LastIndexStage, 0);

    LiveRecords::EnsureRecords(data, 2);
    EXPECT_EQ(data.ClaimedLiveRewards.size(), 4u);
}

}  // namespace
