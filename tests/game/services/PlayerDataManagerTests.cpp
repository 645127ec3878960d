// The player data service's rules on a live application context: levels, friendships, the story,
// daily chats, items, rewards and the adjusted stats.
#include "game/core/data/ValueType.h"
#include "game/core/utilities/TimeUtils.h"
#include "tests/game/services/PlayerServicesFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace player_services_test;
using Core::Data::AttributeEffect;
using Core::Data::AttributeValue;
using Core::Data::GameState;
using Core::Data::ValueType;
using Core::Data::Serializables::ActiveTask;
using Core::Data::Serializables::PlayerData;
using Core::Services::DataState;
using Core::Utilities::TimeUtils;
using engine::DateTime;
using engine::WallClock;

// Keeps just the type and the new value of a StatChanged event. The defaulted == lets a test
// compare a whole run of events, order included, in one EXPECT_EQ. The value is the total after
// the change, not the amount added: 3 skill points plus 1 is reported as 4.
struct StatEvent {
    Attribute type;
    int32_t value;
    bool operator==(const StatEvent&) const = default;
};
std::vector<StatEvent> Events(const std::vector<StatChanged>& in) {
    std::vector<StatEvent> out;
    for (const auto& e : in) out.push_back({e.StatType, e.NewValue});
    return out;
}

// The record most tests begin with. It has no Gems or Followers entry, and tests rely on that: a
// missing stat reads as 0, and a clothes bonus for one is dropped. Level 1 with 0 experience is
// also the starting point of the sums in the story tests.
PlayerData Starter() {
    return RecordWith({{Attribute::Level, 1},
                       {Attribute::Exp, 0},
                       {Attribute::Cash, 0},
                       {Attribute::SkillPoint, 0},
                       {Attribute::Beauty, 25},
                       {Attribute::Talent, 10}});
}

class PlayerDataTest : public PlayerServicesFixture {
protected:
    void SetUp() override {
        // The defaults are handed over in the callback because a new record is built from
        // initialData when the service starts.
        StartServices([](SaveLoadSystem&, PlayerDataManager& p) { p.initialData = Defaults(Starter()); });
    }
    // Writes into the record directly, past AddStat, so no level-up runs and a player can be
    // placed just below a threshold. It does nothing when the type has no entry, and it does not
    // mark the adjusted stats as stale, so read the result back with Base.
    void SetBase(Attribute type, int32_t value) {
        for (auto& stat : Player().Data().Stats)
            if (stat.Type == type) stat.Value = value;
    }
    // The `true` asks for the stored value, without the bonuses of worn clothes.
    int32_t Base(Attribute type) { return Player().GetStat(type, true); }
};

TEST_F(PlayerDataTest, ANewRecordComesFromTheDefaultsAndIsNotSaved) {
    EXPECT_EQ(Player().State(), DataState::New);
    EXPECT_EQ(Base(Attribute::Beauty), 25);
    EXPECT_FALSE(std::filesystem::exists(SavesDir() / "player.json"));
}

// Level ups -----------------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    int32_t level, exp, gain;
    // wantSkillPoints counts the points earned on top of the 3 the test puts in the record first.
    int32_t wantLevel, wantExp, wantSkillPoints;
};

class LevelUpTest : public PlayerDataTest, public ::testing::WithParamInterface<LevelCase> {};

// The rows fit a requirement of 25 + 60 x level, which has to be exceeded, not just met. At level
// 1 it is 85: 80 + 10 = 90 gives level 2 with 5 left, but 75 + 10 = 85 changes no level. A gain of
// 300 pays 85 and then 145, leaving 70 at level 3. At level 5, 400 - 325 leaves 75.
TEST_P(LevelUpTest, ExperienceAboveTheRequirementBecomesLevelsAndSkillPoints) {
    const LevelCase& c = GetParam();
    SetBase(Attribute::Level, c.level);
    SetBase(Attribute::Exp, c.exp);
    SetBase(Attribute::SkillPoint, 3);
    statEvents.clear();

    Player().AddStat(Attribute::Exp, c.gain);

    EXPECT_EQ(Base(Attribute::Level), c.wantLevel);
    EXPECT_EQ(Base(Attribute::Exp), c.wantExp);
    EXPECT_EQ(Base(Attribute::SkillPoint), 3 + c.wantSkillPoints);
    // The skill points are announced first; the experience event carries what is left.
    std::vector<StatEvent> want;
    // Crossing two levels still gives one skill point event, with the final total 3 + 2 = 5. No
    // event is expected for the level itself, while the experience event comes even when no level
    // is gained.
    if (c.wantSkillPoints > 0) want.push_back({Attribute::SkillPoint, 3 + c.wantSkillPoints});
    want.push_back({Attribute::Exp, c.wantExp});
    EXPECT_EQ(Events(statEvents), want);
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelUpTest,
                         ::testing::Values(LevelCase{"CrossesOneLevel", 1, 80, 10, 2, 5, 1},
                                           LevelCase{"ExactlyTheRequirementStays", 1, 75, 10, 1, 85, 0},
                                           LevelCase{"OneGainCrossesTwoLevels", 1, 0, 300, 3, 70, 2},
                                           LevelCase{"ALossIsNotClamped", 1, 3, -10, 1, -7, 0},
                                           LevelCase{"HigherLevelsNeedMore", 5, 300, 100, 6, 75, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataTest, MissingStatEntriesAreCreatedByTheOperationsThatNeedThem) {
    Player().Data().Stats.clear();  // the index must notice the list changed
    statEvents.clear();
    Player().AddStat(Attribute::Cash, 50);
    EXPECT_EQ(Events(statEvents), (std::vector<StatEvent>{{Attribute::Cash, 50}}));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), 50);

    // No level entry: the climb starts at level 0 (requirement 25) and makes the entries.
    Player().AddStat(Attribute::Exp, 30);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Level), 1);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Exp), 5);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::SkillPoint), 1);
    // Cash, Exp, Level and SkillPoint: one entry for each stat that was written, with no
    // duplicates.
    EXPECT_EQ(Player().Data().Stats.size(), 4u);

    // Both getters answer 0 for a missing stat, but GetStat also logs it. The quiet call has to be
    // checked first, because the capture keeps what the noisy one writes.
    engine::LogCapture log;
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), 0);
    EXPECT_FALSE(log.Contains("not found"));
    EXPECT_EQ(Player().GetStat(Attribute::Gems, true), 0);
    EXPECT_TRUE(log.Contains("Stat Gems not found"));
}

// By the rule of 25 + 60 x level that the level cases fit, the 32-bit requirement here would be
// -38855. Experience is above that, and subtracting a negative requirement makes it grow, so a
// climb that relied on the comparison alone would keep going. The level has to stay as it was.
TEST_F(PlayerDataTest, AWrappedLevelNeverLoopsForever) {
    SetBase(Attribute::Level, 2147483000);  // an edited save: the requirement wraps below zero
    Player().AddStat(Attribute::Exp, 2000000000);
    EXPECT_EQ(Base(Attribute::Level), 2147483000);
}

// Adjusted stats --------------------------------------------------------------------------------

// Started by each test with its own authored references.
using PlayerDataStart = PlayerServicesFixture;

// Bonuses are worked out per effect, not summed first. The tiara's two 10 percent effects on a
// base of 25 give 2 + 2, so 29; a combined 20 percent would give 5 and a total of 30.
TEST_F(PlayerDataStart, WornItemsAddTheirBonusesToCopiesOfTheBaseStats) {
    namespace W = Core::Data::SO::Wardrobe;
    auto db = std::make_shared<W::ClothesDB>();
    auto item = [](std::string id, std::vector<AttributeEffect> stats) {
        W::ClothItem i;
        i.Id = std::move(id);
        i.Stats = std::move(stats);
        return i;
    };
    db->Items = {item("cap", {AttributeEffect(Attribute::Talent, ValueType::Flat, 3)}),
                 item("scarf", {AttributeEffect(Attribute::Followers, ValueType::Flat, 9)}),
                 item("tiara", {AttributeEffect(Attribute::Beauty, ValueType::Percentage, 10),
                                AttributeEffect(Attribute::Beauty, ValueType::Percentage, 10)})};
    db->Keys = {"cap", "scarf", "tiara"};

    StartServices([&](SaveLoadSystem&, PlayerDataManager& p) {
        PlayerData d = Starter();
        // An unknown id and an item for a stat the record lacks both stand before the cap. Talent
        // still reaching 13 shows that neither stops the items after them.
        d.Outfit = {"tiara", "no_such_item", "scarf", "cap"};
        p.initialData = Defaults(d);
        p.clothesDB = db;
    });
    PlayerDataManager& p = Player();
    // The capture begins after the services have started, so the Followers message has to come
    // from a calculation made by the reads below.
    engine::LogCapture log;
    // Each percentage is of the base and rounded by itself: 2.5 -> 2, twice.
    EXPECT_EQ(p.GetStat(Attribute::Beauty, false), 29);
    EXPECT_EQ(p.GetStat(Attribute::Beauty, true), 25);
    EXPECT_EQ(p.GetStat(Attribute::Talent, false), 13);
    EXPECT_TRUE(log.Contains("no stat Followers"));
    // A bonus does not create its stat: the scarf's 9 is dropped, and Followers gets no entry in
    // the result.
    EXPECT_EQ(p.CalculatedPlayerStats().count(Attribute::Followers), 0u);

    p.AddStat(Attribute::Beauty, 5);  // 30: 3 + 3
    // AddStat needs no SetStatsDirty after it; the next read already uses the new base.
    EXPECT_EQ(p.GetStat(Attribute::Beauty, false), 36);
    // Changing the outfit through Data() leaves the earlier result in use, so such code has to
    // call SetStatsDirty itself. After that only the cap is worn, which has no Beauty effect, and
    // the tiara's 6 points are gone.
    p.Data().Outfit = {"cap"};
    EXPECT_EQ(p.GetStat(Attribute::Beauty, false), 36);  // not told yet
    p.SetStatsDirty();
    EXPECT_EQ(p.GetStat(Attribute::Beauty, false), 30);
    EXPECT_EQ(p.Data().Stats.size(), Starter().Stats.size());  // nothing of the bonuses is saved
}

// Friends -----------------------------------------------------------------------------------------

struct FriendCase {
    const char* name;
    int32_t level, point;
    bool firstTime;
    // wantAdded is what the call returns: 4 points for a first talk, 2 for a later one.
    int32_t wantLevel, wantPoint, wantAdded;
};

class FriendshipTest : public PlayerDataTest, public ::testing::WithParamInterface<FriendCase> {};

// The requirement has to be exceeded here too. A stranger at level -1 needs more than 15: 12 + 4 =
// 16 gives level 0 with 1 left, while 11 + 4 = 15 stays. From level 0, 100 + 2 = 102 points climb
// three levels, use 82 and leave 20.
TEST_P(FriendshipTest, TalkPointsAboveTheRequirementRaiseTheLevel) {
    const FriendCase& c = GetParam();
    auto& maya = Player().GetOrCreateFriend("maya");
    maya.Level = c.level;
    maya.Point = c.point;
    EXPECT_EQ(Player().AddRelationshipPointConversation("maya", c.firstTime), c.wantAdded);
    EXPECT_EQ(Player().GetFriendLevel("maya"), c.wantLevel);
    EXPECT_EQ(Player().GetOrCreateFriend("maya").Point, c.wantPoint);
}

INSTANTIATE_TEST_SUITE_P(Rules, FriendshipTest,
                         ::testing::Values(FriendCase{"FirstTalkOfAStranger", -1, 0, true, -1, 4, 4},
                                           FriendCase{"StrangerBecomesMet", -1, 12, true, 0, 1, 4},
                                           FriendCase{"EqualPointsStay", -1, 11, true, -1, 15, 4},
                                           FriendCase{"FriendNeedsMoreFromLevelTwo", 1, 14, false, 2, 1, 2},
                                           FriendCase{"ManyPointsClimbSeveralLevels", 0, 100, false, 3, 20, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// GetFriendLevel is not a plain read. For an unknown id it adds an entry with level -1 and 0
// points, which becomes part of the record; the second call finds that entry. SetFriendLevel
// likewise needs no entry beforehand.
TEST_F(PlayerDataTest, AskingForAFriendOrRivalMakesOneEntry) {
    EXPECT_EQ(Player().GetFriendLevel("kei"), -1);
    EXPECT_EQ(Player().GetFriendLevel("kei"), -1);
    ASSERT_EQ(Player().Data().Friends.size(), 1u);
    EXPECT_EQ(Player().Data().Friends[0].Point, 0);
    Player().SetFriendLevel("deon", 4);
    EXPECT_EQ(Player().GetFriendLevel("deon"), 4);

    Player().AddRival("reina");
    // Marked by hand between the two calls, so a second AddRival that replaced or reset the entry
    // would show.
    Player().Data().Rivals[0].Beaten = true;
    Player().AddRival("reina");
    ASSERT_EQ(Player().Data().Rivals.size(), 1u);
    EXPECT_TRUE(Player().Data().Rivals[0].Beaten);

    // A location that was never set reads as 0. Setting two places leaves one entry for each.
    EXPECT_EQ(Player().GetLocationState("UptownCafe"), 0);
    Player().SetLocationState("UptownCafe", 3);
    Player().SetLocationState("Studio12", 1);
    EXPECT_EQ(Player().GetLocationState("UptownCafe"), 3);
    EXPECT_EQ(Player().Data().LocationStates.size(), 2u);
}

// Story -------------------------------------------------------------------------------------------

class StoryTest : public PlayerServicesFixture {
protected:
    void SetUp() override {
        auto story = std::make_shared<Core::Data::SO::TutorialStory>();
        auto reward = [](GameState s, std::vector<AttributeValue> r) {
            Core::Data::SO::RewardStory e;
            e.State = s;
            e.Rewards = std::move(r);
            return e;
        };
        // The order of this list matters: two entries name MeetMaya, and the first one is paid.
        // Its 90 experience is above the 85 needed at level 1, so paying it also runs a level-up.
        story->Rewards = {reward(GameState::MeetMaya, {{Attribute::Cash, 100}, {Attribute::Exp, 90}}),
                          reward(GameState::MeetMaya, {{Attribute::Gems, 999}}),
                          reward(GameState::FirstLevelUp, {{Attribute::Gems, 7}}),
                          reward(GameState::ExploreHarlem, {{Attribute::Gems, 5}})};
        // Capturing `story` by value gives the callback its own share of the object.
        StartServices([story](SaveLoadSystem&, PlayerDataManager& p) {
            PlayerData d = Starter();
            // The record holds the step as a plain integer, hence the cast. VisitCafe is 5, one
            // step before MeetMaya at 6.
            d.GameState = static_cast<int32_t>(GameState::VisitCafe);
            p.initialData = Defaults(d);
            p.tutorialStory = story;
        });
    }
    // (event, phase) pairs of the story analytics.
    std::vector<std::pair<std::string, int64_t>> StoryAnalytics() {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& e : AnalyticsEvents()) {
            if (e.Name != "start_tutorial_screen" && e.Name != "end_tutorial_screen") continue;
            // An ASSERT cannot be used in a function that returns a value, so a wrong count is
            // recorded and the loop goes on.
            EXPECT_EQ(e.Parameters.size(), 1u);
            EXPECT_EQ(e.Parameters.at(0).Name, "tutorial_phase");
            out.emplace_back(e.Name, e.Parameters.at(0).Integer());
        }
        return out;
    }
};

// Both analytics events carry the number of the step just reached. The end event says 6 as well,
// not the 5 that was left.
TEST_F(StoryTest, RaisingTheStepSendsItsAnalyticsAndPaysTheFirstRewardOfThatStep) {
    Player().SetGameState(GameState::MeetMaya);
    EXPECT_EQ(Player().GameState(), GameState::MeetMaya);
    EXPECT_EQ(StoryAnalytics(),
              (std::vector<std::pair<std::string, int64_t>>{{"end_tutorial_screen", 6}, {"start_tutorial_screen", 6}}));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), 100);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), 0);  // the second entry is never paid
    // The reward's experience levels up like any other gain.
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Level), 2);
    // Rewards are paid in their listed order: cash first, then the 90 experience, which announces
    // the skill point before the 5 left over.
    EXPECT_EQ(Events(statEvents),
              (std::vector<StatEvent>{{Attribute::Cash, 100}, {Attribute::SkillPoint, 1}, {Attribute::Exp, 5}}));
}

TEST_F(StoryTest, TheStoryNeverGoesBackOrPaysTwice) {
    Player().SetGameState(GameState::MeetMaya);
    // Counted after the first raise, so the comparison below covers both the repeated step and the
    // step back.
    const size_t sent = AnalyticsEvents().size();
    statEvents.clear();
    Player().SetGameState(GameState::MeetMaya);
    Player().SetGameState(GameState::Intro);
    EXPECT_EQ(Player().GameState(), GameState::MeetMaya);
    EXPECT_EQ(AnalyticsEvents().size(), sent);
    EXPECT_TRUE(statEvents.empty());
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), 100);
}

// Steps that are passed over pay nothing. MeetMaya's 100 cash is not given, and 5 gems instead of
// 12 shows that FirstLevelUp's 7 were not added. One pair of analytics events is sent, for step 9.
TEST_F(StoryTest, AJumpPaysOnlyTheStepReached) {
    Player().SetGameState(GameState::ExploreHarlem);  // from 5 straight to 9
    EXPECT_EQ(Player().Data().GameState, 9);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), 5);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), 0);
    EXPECT_EQ(StoryAnalytics(),
              (std::vector<std::pair<std::string, int64_t>>{{"end_tutorial_screen", 9}, {"start_tutorial_screen", 9}}));
}

// Items and rewards -------------------------------------------------------------------------------

TEST_F(PlayerDataTest, ANewItemIsOwnedOnceAndLoggedOnce) {
    auto bought = [&] {
        size_t n = 0;
        for (const auto& e : AnalyticsEvents())
            if (e.Name == "shop_buy_item") {
                EXPECT_EQ(e.Parameters.at(0).Name, "item_name");
                EXPECT_EQ(e.Parameters.at(0).Text(), "hat_beret");
                ++n;
            }
        return n;
    };
    EXPECT_FALSE(Player().HasItem("hat_beret"));
    Player().AddOwnedItem("hat_beret");
    // With the flag turned off between the two calls, a second AddOwnedItem that replaced the
    // entry or marked it new again would be caught below.
    Player().Data().OwnedItems.back().IsNew = false;  // seen in the wardrobe
    Player().AddOwnedItem("hat_beret");
    EXPECT_TRUE(Player().HasItem("hat_beret"));
    EXPECT_EQ(bought(), 1u);
    ASSERT_EQ(Player().Data().OwnedItems.size(), 1u);
    EXPECT_FALSE(Player().Data().OwnedItems[0].IsNew);
    EXPECT_EQ(Player().Data().OwnedItems[0].Amount, 1);
}

// HasReward matches the pending ids against the location's own task list, so a waiting gym task
// means nothing to the cafe. Ids stay in the order they were added.
TEST_F(PlayerDataTest, PendingRewardsAreKeptOnceAndFoundByTheirPlace) {
    Core::Data::SO::Task cafeTask, gymTask;
    cafeTask.Id = "cafe_latte_art";
    gymTask.Id = "gym_spin_class";
    Core::Data::SO::Location cafe;
    cafe.Id = "UptownCafe";
    cafe.Tasks = {Core::Data::SO::AssetRef<Core::Data::SO::Task>("cafe_latte_art")};

    EXPECT_FALSE(Player().HasReward(cafe));
    Player().AddPendingReward(gymTask);
    EXPECT_FALSE(Player().HasReward(cafe));
    Player().AddPendingReward(cafeTask);
    Player().AddPendingReward(cafeTask);
    EXPECT_EQ(Player().Data().PendingRewards, (std::vector<std::string>{"gym_spin_class", "cafe_latte_art"}));
    EXPECT_TRUE(Player().HasReward(cafe));
    Player().AddPendingShortReward(cafeTask);
    Player().AddPendingShortReward(cafeTask);
    EXPECT_EQ(Player().Data().PendingShortRewards.size(), 1u);
    // Clears one of the two lists. The short reward for the same cafe task remains, yet HasReward
    // is false, so it does not look at the short list.
    Player().ClearPendingRewards();
    EXPECT_FALSE(Player().HasReward(cafe));
    EXPECT_EQ(Player().Data().PendingShortRewards.size(), 1u);
}

// Daily rules -------------------------------------------------------------------------------------

TEST_F(PlayerDataTest, TheDailyTopicMovesOnOncePerCalendarDay) {
    // The clock has to be set before the first question, because a new entry takes its date from
    // it.
    WallClock::Set(DateTime::FromCivil(2026, 12, 26, 9, 0, 0, 60));
    EXPECT_EQ(Player().GetDialogState("maya"), 0);  // a new entry starts today
    Player().GetOrCreateDialogState("maya").ClaimedPoint = true;

    WallClock::Set(DateTime::FromCivil(2026, 12, 26, 23, 59, 30, 60));
    EXPECT_EQ(Player().GetDialogState("maya"), 0);
    EXPECT_TRUE(Player().GetOrCreateDialogState("maya").ClaimedPoint);

    // 23:59:30 plus 60 seconds is 00:00:30 on the 27th. Calendar days are compared, not elapsed
    // hours, so one minute is enough to move the topic and make the point claimable again.
    WallClock::Advance(60);  // past local midnight
    EXPECT_EQ(Player().GetDialogState("maya"), 1);
    EXPECT_FALSE(Player().GetOrCreateDialogState("maya").ClaimedPoint);
    EXPECT_EQ(Player().GetOrCreateDialogState("maya").ConversationTime,
              TimeUtils::ToSerializableString(WallClock::Now()));
    EXPECT_EQ(Player().GetDialogState("maya"), 1);

    WallClock::Advance(86400);
    EXPECT_EQ(Player().GetDialogState("maya"), 2);
    WallClock::Advance(10 * 86400);  // however many days pass, one step
    EXPECT_EQ(Player().GetDialogState("maya"), 0);
    // From 7 January back to 2 January. The test is whether the date differs, not whether it is
    // later, so the topic still moves one step forward.
    WallClock::Advance(-5 * 86400);  // the clock put back: another day too
    EXPECT_EQ(Player().GetDialogState("maya"), 1);
    EXPECT_EQ(Player().Data().DailyChatStates.size(), 1u);
}

TEST_F(PlayerDataTest, AnUnreadableChatDateCountsAsAnotherDay) {
    struct Saved {
        std::string time;
        int32_t index;
        int32_t want;
    };
    // A date that cannot be read moves the index on like a new day, 2 wrapping to 0. An index
    // outside the rotation becomes 0 instead of being wrapped: 7 does not turn into (7 + 1) % 3 =
    // 2. The last row shows this holds even when the saved date is today.
    const Saved cases[] = {{"", 0, 1},
                           {"yesterday", 1, 2},
                           {"2026-13-40T25:00:00", 2, 0},
                           {"2026-12-26", 0, 1},
                           // an edited index starts the rotation again
                           {"garbage", 7, 0},
                           {TimeUtils::ToSerializableString(WallClock::Now()), -2, 0}};
    for (const Saved& c : cases) {
        auto& chat = Player().GetOrCreateDialogState("zoe");
        chat.ConversationTime = c.time;
        chat.Index = c.index;
        chat.ClaimedPoint = true;
        // No row expects -1, so a call that throws also fails the comparison after it.
        int32_t got = -1;
        EXPECT_NO_THROW(got = Player().GetDialogState("zoe")) << c.time;
        EXPECT_EQ(got, c.want) << c.time;
    }
}

TEST_F(PlayerDataStart, CompletedShortTasksOfOtherDaysAreDroppedAtStartAndOnRequest) {
    const std::string today = TimeUtils::ToSerializableString(WallClock::Now());
    const std::string yesterday = TimeUtils::ToSerializableString(WallClock::Now().AddSeconds(-86400));
    StartServices([&](SaveLoadSystem&, PlayerDataManager& p) {
        PlayerData d = Starter();
        // Of these five only "selfie" has both an id and today's date. An old date, an empty one,
        // an unreadable one and an empty id each get the entry dropped.
        d.CompletedShortTasks = {ActiveTask("selfie", today), ActiveTask("coffee", yesterday), ActiveTask("flyer", ""),
                                 ActiveTask("", today), ActiveTask("dance", "not a date")};
        p.initialData = Defaults(d);
    });
    auto ids = [&] {
        std::vector<std::string> out;
        for (const auto& t : Player().Data().CompletedShortTasks) out.push_back(t.Id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"selfie"}));
    // A day later even "selfie" is out of date, but it stays in the list until the check is asked
    // for.
    WallClock::Advance(86400);
    Player().CheckDailyCompletedShortTask();
    EXPECT_TRUE(ids().empty());
}

// Saving ------------------------------------------------------------------------------------------

TEST(PlayerDataSaving, SavingBeforeTheRecordIsLoadedIsRefusedAndWritesNothing) {
    testing_support::TestEngine eng;
    // The component is made without StartServices and no frame is stepped, so there is no record
    // yet. SaveData has to return false here; writing at this point could replace a good save with
    // an empty one.
    auto& p = eng->Scenes().PersistentScene().CreateObject("Lonely").AddComponent<PlayerDataManager>();
    EXPECT_FALSE(p.SaveData());
    EXPECT_EQ(p.State(), DataState::None);
    EXPECT_FALSE(std::filesystem::exists(eng.DataDir() / "Saves" / "player.json"));
}

}  // namespace
