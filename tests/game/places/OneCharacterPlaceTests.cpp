// The gym and the market over several visits: the first talk, the follow-up, leaving as friends,
// daily talks with one point claim a day, and the chain task taken from a daily talk.
#include "game/core/services/TaskEvents.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/contexts/OneCharacterPlace.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Core::Data::Attribute;
using TC::Gameplay::Contexts::GeneralLocationState;
using TC::Gameplay::Contexts::OneCharacterPlace;
using TC::Gameplay::Services::NotificationController;
using TC::Gameplay::Services::TaskHandler;

struct OnePlace {
    const char* scene;
    const char* tap;
    const char* id;
    const char* task;
    GameState chainStep, nextStep;
    int taskMinutes;
};
const OnePlace Gym{"RooftopGym", "Barnes", "barnes", "gym_training", GameState::TyBarnesTask, GameState::KeiTask, 5};
const OnePlace Market{"StreetMarket", "Kei", "kei", "market_fashion_haul", GameState::KeiTask, GameState::DeonTask, 10};

class OneCharacterPlaces : public CityPlaceFixture, public ::testing::WithParamInterface<OnePlace> {
protected:
    int32_t Points(const std::string& id) { return Player().GetOrCreateFriend(id).Point; }
    const std::string& Playing() { return Service<DialogueController>().currentDialogue->Id; }
};

TEST_P(OneCharacterPlaces, FirstTalkFollowUpAndLeavingMakeAFriendThatARestartKeeps) {
    const OnePlace& p = GetParam();
    Open(p.scene,
         [](PlayerDataManager& pdm) { pdm.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    EXPECT_EQ(Context<OneCharacterPlace>().State(), GeneralLocationState::Visited);
    EXPECT_FALSE(
        GameInstance::Instance()->Get<TC::Core::Services::SaveLoadSystem>()->Exists(PlayerDataManager::DefaultId))
        << "marking the place visited saves nothing by itself";

    ASSERT_TRUE(TapCharacter(p.tap));
    auto& ends = Record<TC::Gameplay::Services::DialogEnd>();
    // Before the character's chain step the first talk ends without an offer.
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_FALSE(Talking());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Dialog->Id, std::string(p.id) + "_intro");
    EXPECT_FALSE(ends[0].Task);
    eng->Frames(2);
    EXPECT_EQ(Player().GetFriendLevel(p.id), 0);
    EXPECT_GT(Points(p.id), 0);
    EXPECT_EQ(SavedFriendLevel(Saved(), p.id), 0);
    EXPECT_EQ(Place()->friendshipPoint->activeSelf(), true) << "the points rise over the character";
    EXPECT_NE(Service<NotificationController>().content->text.find("(1/4)"), std::string::npos)
        << "the banner counts this place once its first talk has ended";
    eng->Seconds(2.5f);

    ASSERT_TRUE(TapCharacter(p.tap));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    EXPECT_EQ(Playing(), std::string(p.id) + "_post_intro");
    ASSERT_FALSE(Talking());
    eng->Seconds(0.5f);
    EXPECT_FALSE(Here(p.tap)->GetComponent<TC::Gameplay::Components::ClickIndicator>()->IsShown())
        << "the marker stays down once the character has nothing more to say";
    ASSERT_TRUE(TapCharacter(p.tap));  // exhausted for this visit
    eng->Seconds(1);
    EXPECT_FALSE(Talking());
    EXPECT_EQ(SavedFriendLevel(Saved(), p.id), 0);
    Leave();
    EXPECT_EQ(SavedFriendLevel(Saved(), p.id), 1) << "leaving after the first talk makes a friend";

    // After a restart the friend greets the player with the daily talks.
    Restart(p.scene);
    EXPECT_EQ(Context<OneCharacterPlace>().State(), GeneralLocationState::Visited);
    auto& dailyEnds = Record<TC::Gameplay::Services::DialogEnd>();
    ASSERT_TRUE(TapCharacter(p.tap));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_EQ(dailyEnds.size(), 1u);
    EXPECT_TRUE(dailyEnds[0].DailyChat);
    EXPECT_EQ(dailyEnds[0].Dialog->Id.rfind(std::string(p.id) + "_talk_", 0), 0u) << dailyEnds[0].Dialog->Id;
}

// A step before the character's chain step: the daily talks give their points and end without
// the chain task's offer.
TEST_P(OneCharacterPlaces, DailyTalksGiveOneClaimADayAndNoOfferBeforeTheChainStep) {
    const OnePlace& p = GetParam();
    Open(p.scene, [&](PlayerDataManager& pdm) {
        pdm.Data().GameState = static_cast<int32_t>(p.chainStep) - 1;
        pdm.SetFriendLevel(p.id, 1);
    });
    auto& ends = Record<TC::Gameplay::Services::DialogEnd>();
    const auto dailyTalk = [&] {
        ASSERT_TRUE(TapCharacter(p.tap));
        ASSERT_TRUE(TalkUntilChoicesOrEnd());  // the greeting and the day's topic, to its end
        ASSERT_FALSE(Talking());
        ASSERT_FALSE(ends.empty());
        EXPECT_FALSE(ends.back().Task);
        EXPECT_FALSE(Service<TaskHandler>().rootDetail->activeSelf()) << "no offer before the chain step";
        eng->Seconds(2.5f);  // the popup and the walk back
    };
    const int32_t before = Points(p.id);
    dailyTalk();
    const int32_t once = Points(p.id);
    EXPECT_GT(once, before);
    dailyTalk();
    EXPECT_EQ(Points(p.id), once) << "a second daily talk the same day gives nothing";
    engine::WallClock::Advance(24 * 3600);
    dailyTalk();
    EXPECT_GT(Points(p.id), once);
}

// At the character's chain step a daily talk offers the chain task; the offer opens the task
// panel, the task runs on the clock, finishes the step, leaves its rewards at the character and
// brings the next step's goal into the banner.
TEST_P(OneCharacterPlaces, TheChainTaskIsTakenFromADailyTalkAndAdvancesTheStory) {
    const OnePlace& p = GetParam();
    Open(p.scene, [&](PlayerDataManager& pdm) {
        pdm.Data().GameState = static_cast<int32_t>(p.chainStep);
        pdm.SetFriendLevel(p.id, 1);
        pdm.AddStat(Attribute::Exp, 100);  // level 2
    });
    ASSERT_EQ(Player().GetCurrencyAmount(Attribute::Level), 2);
    const int32_t points = Points(p.id);
    ASSERT_TRUE(TapCharacter(p.tap));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(Service<DialogueController>().TaskOfferShown());
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_FALSE(Talking());
    auto& tasks = Service<TaskHandler>();
    ASSERT_TRUE(tasks.rootDetail->activeSelf()) << "the offer opens after a daily talk";
    EXPECT_GT(Points(p.id), points) << "and the day's points are claimed too";
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("AcceptTask"));
    ASSERT_EQ(Player().Data().CurrentTask.Id, p.task);
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("CloseTask"));

    engine::WallClock::Advance(p.taskMinutes * 60 + 1);
    ASSERT_TRUE(eng->Until([&] { return Player().GameState() == p.nextStep; }, 120));
    eng->Frames(2);
    EXPECT_EQ(Place()->PickupCount(), 3u);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(p.nextStep));
    eng->Seconds(0.5f);
    EXPECT_TRUE(BannerShowsStep(p.nextStep)) << "the next goal, without another talk";
    // Another task done while they lie there adds none for this one.
    GameInstance::Instance()->Trigger(TC::Core::Services::TaskDone(Tasks().GetTaskById(p.task)));
    eng->Frames(2);
    EXPECT_EQ(Place()->PickupCount(), 3u);

    // A restart before collecting finds them waiting at the character; the first tap pays the
    // task's rewards once, and the record is saved without the pending id.
    Restart(p.scene);
    ASSERT_EQ(Place()->PickupCount(), 3u);
    eng->Seconds(2.5f);  // the hops are over
    const int32_t followers = Player().GetCurrencyAmount(Attribute::Followers);
    const auto pickups = (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
    ASSERT_FALSE(pickups.empty());
    auto* cam = engine::render::Camera::Main(**eng);
    eng->TapScreen(cam->WorldToScreen(pickups.front()->transform().Position()));
    eng->Seconds(3);
    const auto task = Tasks().GetTaskById(p.task);
    int32_t paid = 0;
    for (const auto& reward : task->Rewards)
        if (reward.Type == Attribute::Followers) paid = reward.Value;
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + paid);
    EXPECT_TRUE(Saved().PendingRewards.empty());
}

TEST_P(OneCharacterPlaces, AnUnmetOfferOpensThePanelAndClosesIntoTheCharactersNotYet) {
    const OnePlace& p = GetParam();
    Open(p.scene, [&](PlayerDataManager& pdm) {
        pdm.Data().GameState = static_cast<int32_t>(p.chainStep);
        pdm.SetFriendLevel(p.id, 1);
    });
    ASSERT_TRUE(TapCharacter(p.tap));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(Choose(0));
    eng->Frames(2);
    auto& tasks = Service<TaskHandler>();
    ASSERT_TRUE(tasks.rootDetail->activeSelf());
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("CancelTask"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    EXPECT_EQ(Playing().rfind(std::string(p.id) + "_not_ready_", 0), 0u) << Playing();
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
}

INSTANTIATE_TEST_SUITE_P(GymAndMarket, OneCharacterPlaces, ::testing::Values(Gym, Market),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace city_places
