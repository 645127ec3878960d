// The live show played through the real game: stage list, invites, preparation, the timed
// show with taps, the result, what reaches the save file, and the ways out.
#include "engine/render/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/gameplay/components/ContentInviteFriend.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/gameplay/contexts/DressUp.h"
#include "game/gameplay/contexts/LiveRules.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/LivePreparation.h"
#include "game/gameplay/services/TargetTapManager.h"
#include "tests/game/gameplay/LiveShowSupport.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace live_test;
using Tessarin::Corvantine::Gameplay::Components::CurrencyAnimation;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveRules;
using testing_support::DrawingOptions;
using testing_support::Screenshot;

std::vector<ContentInviteFriend*> InviteRows(TestEngine& eng) {
    std::vector<ContentInviteFriend*> rows;
    eng.Find("FriendList")->GetComponentsInChildren(rows, false);
    return rows;
}

void MakeFriends(std::initializer_list<std::pair<const char*, int>> friends) {
    for (auto [id, level] : friends) Player().SetFriendLevel(id, level);
}

// The tutorial show from the stage choice to the result, looked at on the way.
TEST(LiveShowTest, ScriptedTutorialShowFromStageChoiceToResult) {
    std::filesystem::path dataDir;
    int32_t followersAfter = 0;
    {
        TestEngine eng(DrawingOptions());
        dataDir = eng.DataDir();
        BootToGame(eng);
        Player().Data().GameState = static_cast<int32_t>(GameState::LiveReady);
        MakeFriends({{"maya", 1}, {"kei", 2}, {"zoe", 1}});
        const int32_t followersBefore = Player().GetCurrencyAmount(Attribute::Followers);
        OpenLive(eng);
        LiveGame& live = *Live(eng);
        EXPECT_EQ(live.CounterTime(), 30.0f);
        // The tutorial hides the on-screen exits.
        EXPECT_FALSE(live.exitLiveButton->activeSelf());
        EXPECT_FALSE(live.backButtonLive->activeSelf());
        EXPECT_EQ(live.stagesLive[0]->StageText->text, "Coffee Chat");
        EXPECT_TRUE(live.stagesLive[1]->IsLocked());
        EXPECT_FALSE(live.stagesLive[0]->ImageRank->gameObject().activeSelf());
        EXPECT_TRUE(Screenshot(eng, "live_stage_list"));

        ClickButton(eng, "Invite");
        eng.Seconds(0.5f);
        auto rows = InviteRows(eng);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0]->NameText->text, "Maya Ortiz");
        ASSERT_TRUE(TapAt(eng, rows[0]->AddButtonImage->gameObject()));
        ASSERT_TRUE(TapAt(eng, rows[1]->AddButtonImage->gameObject()));
        EXPECT_EQ(live.UsedNPC().size(), 2u);
        EXPECT_TRUE(Screenshot(eng, "live_invite"));
        ClickButton(eng, "CloseInvite");
        eng.Seconds(0.5f);

        ClickButton(eng, "Prepare");
        EXPECT_TRUE(Screenshot(eng, "live_preparation"));
        ClickButton(eng, "ClosePreparation");

        ClickButton(eng, "PlayLive");
        ASSERT_TRUE(eng.Until([&] { return live.IsStarted(); }, 60));
        eng.Frames(1);
        EXPECT_EQ(live.timeDisplay->text, "00:29");  // whole seconds, truncated
        int hits = 0;
        for (int i = 0; i < 12 * 6; ++i) {  // twelve seconds of tapping every target as it comes
            eng.Seconds(1.0f / 6);
            hits += TapTargets(eng);
        }
        EXPECT_GT(hits, 0);
        // A target and a few comments on screen.
        ASSERT_TRUE(eng.Until([&] { return !live.ActiveTaps().empty(); }, 60 * 6));
        eng.Seconds(0.5f);
        EXPECT_GT(live.CurrentViewer(), 0);
        EXPECT_TRUE(Screenshot(eng, "live_show"));

        ASSERT_TRUE(eng.Until([&] { return live.GameState() == LiveState::GameOver; }, 60 * 30));
        // The tutorial's show ends at B, paying the followers of C and B at once, saved.
        const auto& levels = live.dataLive->StatStages[0].ContentDataLive;
        EXPECT_EQ(live.CurrentRankResult(), 2);
        EXPECT_EQ(live.CurrentRewardFollowers(), levels[1].RewardFollowers + levels[2].RewardFollowers);
        followersAfter = followersBefore + live.CurrentRewardFollowers();
        EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followersAfter);
        EXPECT_EQ(Player().Data().ClaimedLiveRewards[0].RankStages, 2);
        eng.Seconds(2.0f);
        EXPECT_EQ(live.textRewardFollowers->text, std::to_string(live.CurrentRewardFollowers()));
        EXPECT_EQ(live.rankResultLetter->text, "B");
        EXPECT_TRUE(Screenshot(eng, "live_result"));

        ClickButton(eng, "ExitPanelResult");
        ASSERT_TRUE(eng.Until([&] { return Live(eng) == nullptr; }, 120));
        EXPECT_EQ(Player().GameState(), GameState::AfterLive);
        EXPECT_EQ(EventCount(eng, "end_live"), 1);
        EXPECT_TRUE(eng.Find("Game")->activeInHierarchy());  // the title is back
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    BootToGame(eng);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followersAfter);
    EXPECT_EQ(Player().GameState(), GameState::AfterLive);
    ASSERT_GE(Player().Data().ClaimedLiveRewards.size(), 2u);
    EXPECT_EQ(Player().Data().ClaimedLiveRewards[0].RankStages, 2);
}

// A full show without taps: the bonus likes climb to the target and the rank follows the total.
// Quitting on the result keeps the reward; the same rank again pays nothing.
TEST(LiveShowTest, ResultIsSavedWhenDecidedAndOnlyNewRanksPay) {
    std::filesystem::path dataDir;
    int32_t followers = 0;
    int rank = 0;
    {
        TestEngine eng;
        dataDir = eng.DataDir();
        BootToGame(eng);
        Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
        Player().AddStat(Attribute::Charm, 19);  // 20 Charm, 1 Beauty, 1 Talent
        OpenLive(eng);
        LiveGame& live = *Live(eng);
        EXPECT_EQ(live.CounterTime(), 120.0f);
        EXPECT_TRUE(live.exitLiveButton->activeSelf());
        live.PlayLive();
        live.PlayLive();  // a second press does not start a second show
        ASSERT_TRUE(eng.Until([&] { return live.IsStarted(); }, 60));
        EXPECT_EQ(EventCount(eng, "start_live"), 1);
        // Stage 0: 20 x 3 + 1 x 2 + 1 x 1, with the outfit's themes and the home's 5 percent.
        const auto& stage = live.dataLive->StatStages[0];
        const float percent = LiveRules::OutfitPercent(stage, Player().Data().Outfit, *live.clothesDB) + 5;
        EXPECT_GT(percent, 5);  // the starting outfit has a cosy piece
        EXPECT_EQ(live.targetBonusLike, LiveRules::WithPercent(63, percent));
        const auto climb =
            LiveRules::ClimbSteps(0, live.targetBonusLike, Player().GetCurrencyAmount(Attribute::Followers));
        EXPECT_EQ(live.BonusPlan(), climb);
        ASSERT_TRUE(eng.Until([&] { return live.GameState() == LiveState::GameOver; }, 60 * 125));
        EXPECT_EQ(live.timeDisplay->text, "00:00");
        eng.Seconds(1.0f);
        EXPECT_EQ(live.bonusLike, live.targetBonusLike);  // the climb ends at the target
        rank = LiveRules::CalculateRank(live.dataLive->StatStages[0].ContentDataLive, live.CurrentLikeResult(), false);
        EXPECT_EQ(live.CurrentRankResult(), rank);
        EXPECT_EQ(live.CurrentLikeResult(), live.counterLike + live.bonusLike);
        // At most five comment rows, the oldest reused.
        EXPECT_EQ(live.rootComment->Children().size(), 5u);
        // Targets left on screen are frozen, and a tap on one no longer counts: the result is taken.
        if (!live.ActiveTaps().empty()) {
            const float left = live.ActiveTaps().front().Lifetime;
            eng.Seconds(1.0f);
            EXPECT_EQ(live.ActiveTaps().front().Lifetime, left);
            const int32_t likes = live.counterLike;
            ASSERT_TRUE(TapAt(eng, *live.ActiveTaps().front().Target.Get()));
            eng.Seconds(0.5f);
            EXPECT_EQ(live.counterLike, likes);
            EXPECT_EQ(live.labelLike->text, std::to_string(live.CurrentLikeResult()));
        }
        ASSERT_GE(rank, 1);
        followers = Player().GetCurrencyAmount(Attribute::Followers);
        EXPECT_GT(live.CurrentRewardFollowers(), 0);
        // Targets not tapped went away on their own and were reused, not made anew each time.
        EXPECT_LE(live.ActiveTaps().size(), 2u);
        EXPECT_LE(Live(eng)->Get<TargetTapManager>()->MadeCount(), 3u);
        // The game is closed on the result screen, before its button.
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    BootToGame(eng);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers);
    EXPECT_EQ(Player().Data().ClaimedLiveRewards[0].RankStages, rank);
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    EXPECT_EQ(live.stagesLive[0]->RankLetter->text, LiveRules::RankLetter(rank));
    live.PlayLive();
    ASSERT_TRUE(eng.Until([&] { return live.GameState() == LiveState::GameOver; }, 60 * 125));
    EXPECT_EQ(live.CurrentRankResult(), rank);
    EXPECT_EQ(live.CurrentRewardFollowers(), 0);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers);
    // Back on the result leaves as its button does.
    eng->Input().PressBack();
    ASSERT_TRUE(eng.Until([&] { return Live(eng) == nullptr; }, 120));
    EXPECT_EQ(EventCount(eng, "end_live"), 1);
}

// The heart counter is the result, to the end; "Your followers" rises as the reward's icons land
// (the reward is saved at once); the card's figure is the best rank's own reward, captioned so,
// beside the result's sum of every rank newly passed.
TEST(LiveShowTest, TheShowsFiguresAgreeAndSayWhatTheyAre) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    Player().AddStat(Attribute::Charm, 29);
    const int32_t followersBefore = Player().GetCurrencyAmount(Attribute::Followers);
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    live.PlayLive();
    ASSERT_TRUE(eng.Until([&] { return live.IsStarted(); }, 60));
    // Tapping every target until six seconds before the end leaves targets on screen at the end.
    while (live.CounterTime() > 6) {
        eng.Seconds(1.0f / 6);
        TapTargets(eng);
    }
    ASSERT_TRUE(eng.Until([&] { return live.GameState() == LiveState::GameOver; }, 60 * 10));
    const std::string total = std::to_string(live.CurrentLikeResult());
    EXPECT_EQ(live.textResultTotalLikes->text, total);
    EXPECT_EQ(live.labelLike->text, total);

    const int rank = live.CurrentRankResult();
    ASSERT_GE(rank, 2);  // so the sum and the best rank's own reward differ
    const auto& levels = live.dataLive->StatStages[0].ContentDataLive;
    int32_t sum = 0;
    for (int k = 1; k <= rank; ++k) sum += levels[static_cast<size_t>(k)].RewardFollowers;
    EXPECT_EQ(live.CurrentRewardFollowers(), sum);
    const int32_t saved = followersBefore + sum;
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), saved);  // saved at once

    std::vector<std::string> yours{live.textCurrentFollowers->text};
    std::vector<engine::Ref<engine::GameObject>> frozen;
    for (const auto& tap : live.ActiveTaps()) frozen.push_back(tap.Target);
    for (auto& target : frozen)  // frozen targets pay nothing now
        if (auto* t = target.Get()) TapAt(eng, *t);
    std::set<std::string> hearts;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        eng.Frames(1);
        if (live.textCurrentFollowers->text != yours.back()) yours.push_back(live.textCurrentFollowers->text);
        hearts.insert(live.labelLike->text);
    }
    EXPECT_EQ(hearts, std::set<std::string>{total});
    EXPECT_EQ(yours.front(), std::to_string(followersBefore));
    EXPECT_EQ(yours.back(), std::to_string(saved));
    const int icons =
        CurrencyAnimation::IconCountFor(sum, static_cast<int>(live.currencyAnimation->currencyIcons.size()));
    EXPECT_EQ(yours.size(), static_cast<size_t>(icons) + 1);  // one step per landing icon
    EXPECT_EQ(live.textRewardFollowers->text, std::to_string(sum));

    live.ExitPanelResult();
    ASSERT_TRUE(eng.Until([&] { return Live(eng) == nullptr; }, 120));
    OpenLive(eng);
    auto& card = *Live(eng)->stagesLive[0];
    EXPECT_EQ(card.FollowerText->text, std::to_string(levels[static_cast<size_t>(rank)].RewardFollowers));
    EXPECT_EQ(card.gameObject().Find("FollowerCaption")->GetComponent<engine::ui::Text>()->text, "Rank reward");
}

TEST(LiveShowTest, HitsGiveTwoToFiveLikesWhenTheTargetHasFaded) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    live.PlayLive();
    ASSERT_TRUE(eng.Until([&] { return !live.ActiveTaps().empty(); }, 60 * 6));
    auto* target = live.ActiveTaps().front().Target.Get();
    ASSERT_TRUE(TapAt(eng, *target));
    EXPECT_TRUE(live.ActiveTaps().empty());
    EXPECT_EQ(live.counterLike, 0);  // counted when the target has faded, not at the touch
    eng.Seconds(0.4f);
    EXPECT_GE(live.counterLike, 2);
    EXPECT_LE(live.counterLike, 5);
    EXPECT_EQ(live.plusTextLikeEffect->text, "+" + std::to_string(live.counterLike));
    EXPECT_FALSE(target->activeSelf());  // back in the pool

    // An untouched target runs out after five seconds.
    ASSERT_TRUE(eng.Until([&] { return !live.ActiveTaps().empty(); }, 60 * 6));
    const auto* next = live.ActiveTaps().front().Target.Get();
    const int32_t likes = live.counterLike;
    EXPECT_EQ(next, target);  // the pooled target came back
    eng.Seconds(2.5f);
    EXPECT_NEAR(live.ActiveTaps().front().Timer->fillAmount, 0.5f, 0.05f);
    ASSERT_TRUE(eng.Until(
        [&] {
            const auto& taps = live.ActiveTaps();
            return std::none_of(taps.begin(), taps.end(), [&](const auto& t) { return t.Target.Get() == next; });
        },
        60 * 3));
    EXPECT_EQ(live.counterLike, likes);
}

// The show's draws "from a to b" include b: five likes for a hit, negative comments.
TEST(LiveShowTest, DrawsIncludeTheirUpperEnd) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    live.PlayLive();
    std::set<int> likes;
    std::set<std::string> comments;
    while (live.GameState() == LiveState::Playing) {
        const int32_t before = live.counterLike;
        if (TapTargets(eng) == 1) {  // one hit at a time, so the gain is one draw
            eng.Seconds(0.4f);
            likes.insert(live.counterLike - before);
        }
        eng.Frames(6);
        for (auto* row : live.rootComment->Children())
            comments.insert(row->Find("Comment")->GetComponent<engine::ui::Text>()->text);
    }
    EXPECT_EQ(*likes.begin(), 2);
    EXPECT_EQ(*likes.rbegin(), 5);
    const auto& negatives = live.content->Comments[2];
    EXPECT_TRUE(
        std::any_of(negatives.begin(), negatives.end(), [&](const std::string& c) { return comments.count(c) > 0; }));
}

TEST(LiveShowTest, StageLocksAndSavedSelection) {
    TestEngine eng;
    BootToGame(eng);
    auto& data = Player().Data();
    data.GameState = static_cast<int32_t>(GameState::AfterLive);
    data.ClaimedLiveRewards = {{2, 150, {"maya"}}, {1, 40, {}}, {0, 0, {}}};
    data.LastIndexStage = 2;  // locked: its stage before only reached C
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    EXPECT_FALSE(live.stagesLive[0]->IsLocked());
    EXPECT_FALSE(live.stagesLive[1]->IsLocked());  // B on stage 0 opens stage 1
    EXPECT_TRUE(live.stagesLive[2]->IsLocked());   // C on stage 1 does not open stage 2
    EXPECT_TRUE(live.stagesLive[3]->IsLocked());   // no record: as authored
    EXPECT_EQ(live.CurrentIndexStages(), 0);       // the saved locked stage was not selected
    EXPECT_EQ(live.stagesLive[2]->HighlightImage->color.a, 0.0f);
    // A card shows its best rank's reward alone and the friends of its record.
    EXPECT_EQ(live.stagesLive[0]->FollowerText->text,
              std::to_string(live.dataLive->StatStages[0].ContentDataLive[2].RewardFollowers));
    EXPECT_EQ(live.stagesLive[0]->LikeText->text, "150");
    EXPECT_TRUE(live.stagesLive[0]->NPCImage[0]->gameObject().activeSelf());
    EXPECT_TRUE(live.stagesLive[0]->ImageRank->gameObject().activeSelf());

    ASSERT_TRUE(TapAt(eng, live.stagesLive[2]->gameObject()));
    EXPECT_EQ(live.CurrentIndexStages(), 0);
    ASSERT_TRUE(TapAt(eng, live.stagesLive[1]->gameObject()));
    EXPECT_EQ(live.CurrentIndexStages(), 1);
    eng.Seconds(0.6f);
    EXPECT_FLOAT_EQ(live.stagesLive[1]->HighlightImage->color.a, 1.0f);
    // The list glides to bring the card to the middle: (x + w/2 - 268 - v/2) / (c - v).
    auto* card = live.stagesLive[1]->gameObject().GetComponent<engine::ui::RectTransform>();
    const float v = 1080, c = live.parentStages->RectSize().x;
    const float expected = (card->anchoredPosition.x + card->RectSize().x / 2 - 268 - v / 2) / (c - v);
    auto* scroll = eng.Find("StageScroll")->GetComponent<engine::ui::ScrollRect>();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), expected, 0.01f);
    EXPECT_GT(expected, 0.1f);
}

// A player with a mouse: the upright wheel over the sideways stage list moves it along.
TEST(LiveShowTest, TheMouseWheelScrollsTheStageList) {
    TestEngine eng;
    BootToGame(eng);
    OpenLive(eng);
    auto* scroll = eng.Find("StageScroll")->GetComponent<engine::ui::ScrollRect>();
    engine::Vec2 onList;
    ASSERT_TRUE(engine::ui::UILayout::ScreenCenter(scroll->gameObject(), onList));
    ASSERT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    eng->Input().ScrollAt(onList, {0, -2});
    eng.Frames(1);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.1f);
    eng->Input().ScrollAt(onList, {0, -50});
    eng.Frames(1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST(LiveShowTest, BrokenStageRecordsAreDroppedWithAWarning) {
    TestEngine eng;
    BootToGame(eng);
    auto& data = Player().Data();
    data.GameState = static_cast<int32_t>(GameState::AfterLive);
    data.LastIndexStage = 9;
    data.ClaimedLiveRewards = {{7, 120, {"ghost", "maya"}}, {2, -5, {}}};
    testing_support::ShowDebugLogs(*eng);
    engine::LogCapture log;
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    EXPECT_EQ(live.CurrentIndexStages(), 0);
    EXPECT_EQ(data.LastIndexStage, 0);
    EXPECT_EQ(data.ClaimedLiveRewards[0].RankStages, 0);
    EXPECT_EQ(data.ClaimedLiveRewards[0].NPCUsedID, std::vector<std::string>{"maya"});
    EXPECT_EQ(data.ClaimedLiveRewards[1].LastLike, 0);
    EXPECT_TRUE(log.Contains("saved stage 9"));
    EXPECT_TRUE(log.Contains("unknown character \"ghost\""));
    EXPECT_FALSE(live.stagesLive[0]->ImageRank->gameObject().activeSelf());
    EXPECT_TRUE(live.stagesLive[0]->NPCImage[0]->gameObject().activeSelf());
    EXPECT_FALSE(live.stagesLive[0]->NPCImage[1]->gameObject().activeSelf());
}

// Only characters met are offered, and no row shows a level below 1 (0 is met, follow-up pending).
TEST(LiveShowTest, TheInviteListOffersMetCharactersFromLevelOne) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    Player().Data().Friends = {{"maya", -1, 0}, {"kei", 0, 0}, {"deon", 1, 0}, {"barnes", 4, 0}};
    OpenLive(eng);
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto* row : InviteRows(eng)) shown.emplace_back(row->CurrentNPC.Id, row->LevelText->text);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"kei", "1"}, {"deon", "1"}, {"barnes", "4"}}));
}

// A typed name is text, never markup: every label of the show that carries it reads it as typed.
TEST(LiveShowTest, AMarkupNameShowsAsTyped) {
    TestEngine eng;
    BootToGame(eng);
    const std::string name = "<b>Zoe</b>";
    Player().Data().DisplayName = name;
    OpenLive(eng);
    std::vector<engine::ui::Text*> labels;
    for (auto* root : Live(eng)->gameObject().scene().RootObjects()) {
        std::vector<engine::ui::Text*> more;
        root->GetComponentsInChildren(more, true);
        labels.insert(labels.end(), more.begin(), more.end());
    }
    int carrying = 0;
    for (auto* label : labels) {
        const std::string plain = engine::render::RichText::PlainText(label->text);
        if (plain.find("Zoe") == std::string::npos) continue;
        ++carrying;
        EXPECT_EQ(plain, name) << label->gameObject().name();
    }
    EXPECT_GE(carrying, 1);
    EXPECT_EQ(engine::render::RichText::PlainText(Live(eng)->labelName->text), name);
}

// With every character met, the last row lay under "Done": scrolled down it shows whole.
TEST(LiveShowTest, EveryInviteRowCanBeShownClearOfTheDoneButton) {
    TestEngine eng(DrawingOptions());
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    MakeFriends({{"maya", 1}, {"kei", 1}, {"deon", 1}, {"zoe", 1}, {"barnes", 1}, {"lana", 1}, {"nova", 1}});
    OpenLive(eng);
    Live(eng)->InviteNPC();
    eng.Seconds(0.5f);
    auto rows = InviteRows(eng);
    ASSERT_EQ(rows.size(), 7u);
    if (auto* view = eng.Find("FriendScroll"))
        view->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(0);
    eng.Seconds(0.5f);
    engine::Rect done, last;
    ASSERT_TRUE(testing_support::ScreenRect(*eng.Find("CloseInvite"), done));
    ASSERT_TRUE(testing_support::ScreenRect(rows.back()->gameObject(), last));
    EXPECT_FALSE(testing_support::Overlap(done, last));
    EXPECT_TRUE(TapAt(eng, rows.back()->AddButtonImage->gameObject()));
    EXPECT_TRUE(rows.back()->ShowsInvited());
    EXPECT_TRUE(Screenshot(eng, "live_invite_all_friends"));
}

TEST(LiveShowTest, AtMostThreeInvitesThatFollowTheStage) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    Player().Data().ClaimedLiveRewards = {{2, 0, {}}, {0, 0, {}}};
    MakeFriends({{"maya", 1}, {"kei", 1}, {"deon", 1}, {"zoe", 1}});
    Player().GetOrCreateFriend("stranger");  // a record without a character gets no row
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    live.InviteNPC();
    eng.Seconds(0.5f);
    auto rows = InviteRows(eng);
    ASSERT_EQ(rows.size(), 4u);
    for (auto* row : rows) row->AddThis();
    EXPECT_EQ(live.UsedNPC().size(), 3u);
    EXPECT_FALSE(rows[3]->ShowsInvited());
    rows[1]->AddThis();  // removing works with three invited
    EXPECT_EQ(live.UsedNPC().size(), 2u);
    EXPECT_EQ(live.UsedNPCImagesA[2]->sprite, live.plusSprite);
    EXPECT_NE(live.UsedNPCImagesB[0]->sprite, live.plusSprite);

    // Maya's first theme (Cozy) is one of Coffee Chat's; on Street Style it is not.
    auto maya = [&] {
        for (auto* row : InviteRows(eng))
            if (row->CurrentNPC.Id == "maya") return row;
        return static_cast<ContentInviteFriend*>(nullptr);
    };
    eng.Frames(1);
    EXPECT_EQ(maya()->TagsImage[0]->sprite, live.sameTagSprite);
    EXPECT_TRUE(maya()->ShowsInvited());
    live.ClosePanelInviteNPC();
    eng.Seconds(0.5f);
    ASSERT_TRUE(TapAt(eng, live.stagesLive[1]->gameObject()));
    eng.Frames(1);
    EXPECT_EQ(maya()->TagsImage[0]->sprite, live.notSameTagSprite);
    EXPECT_TRUE(maya()->ShowsInvited());  // invitations stay when the stage changes
    EXPECT_EQ(live.UsedNPC().size(), 2u);
}

TEST(LiveShowTest, BackFromTheWardrobeRefreshesThePreparationAndKeepsTheChoices) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::AfterLive);
    Player().Data().ClaimedLiveRewards = {{2, 0, {}}, {0, 0, {}}};
    Player().AddOwnedItem("shoes_black_heels");  // Beauty +4
    MakeFriends({{"maya", 1}});
    OpenLive(eng);
    LiveGame& live = *Live(eng);
    ASSERT_TRUE(TapAt(eng, live.stagesLive[1]->gameObject()));
    live.InviteNPC();
    eng.Seconds(0.5f);
    InviteRows(eng)[0]->AddThis();
    live.ClosePanelInviteNPC();
    eng.Seconds(0.5f);
    ClickButton(eng, "Prepare");
    auto& prep = *live.Get<Tessarin::Corvantine::Gameplay::Services::LivePreparation>();
    EXPECT_TRUE(prep.IsOpen());
    EXPECT_EQ(prep.beauty->text, "1");
    ClickButton(eng, "PrepWardrobe");
    ASSERT_TRUE(eng.Until([&] { return eng.Find("DressUp") && eng.Find("DressUp")->activeInHierarchy(); }, 120));
    eng.Seconds(0.5f);
    auto* dressUp = eng.Find("DressUp")->GetComponent<Tessarin::Corvantine::Gameplay::Contexts::DressUp>();
    dressUp->SelectItem("shoes_black_heels");
    dressUp->PressBack();
    ASSERT_TRUE(eng.Until([&] { return eng.Find("DressUp") == nullptr; }, 120));
    eng.Seconds(0.5f);
    EXPECT_FALSE(prep.IsOpen());
    EXPECT_EQ(prep.beauty->text, "5");
    EXPECT_EQ(live.CurrentIndexStages(), 1);
    ASSERT_EQ(live.UsedNPC().size(), 1u);
    EXPECT_EQ(live.UsedNPC()[0].Id, "maya");
    EXPECT_TRUE(live.human->IsWearing("shoes_black_heels"));
    // The show's own handlers are back: the back key leaves the show again.
    eng->Input().PressBack();
    ASSERT_TRUE(eng.Until([&] { return Live(eng) == nullptr; }, 120));
}

TEST(LiveShowTest, BackKeyLeavesInTheTutorialAndSaves) {
    TestEngine eng;
    BootToGame(eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::LiveReady);
    OpenLive(eng);
    EXPECT_FALSE(Live(eng)->exitLiveButton->activeSelf());
    eng->Input().PressBack();
    ASSERT_TRUE(eng.Until([&] { return Live(eng) == nullptr; }, 120));
    EXPECT_EQ(Player().State(), Core::Services::DataState::Saved);
    EXPECT_EQ(Player().GameState(), GameState::LiveReady);  // leaving before the result moves nothing
    EXPECT_EQ(EventCount(eng, "end_live"), 0);
}

}  // namespace
