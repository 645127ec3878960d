// The task panels of the gym: the offer and its gates, taking a task (saved with its start and
// offset), finishing early for gems, replacing and aborting. The first task's panel is the cafe's.
#include "engine/core/WallClock.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::Data::Attribute;
namespace SO = TC::Core::Data::SO;

class TaskPanelTest : public CityPlaceFixture {
protected:
    explicit TaskPanelTest(testing_support::TestEngineOptions options = {}) : CityPlaceFixture(std::move(options)) {}
    // The gym at Barnes's chain step with the player at `level` (1 to 3).
    void OpenGym(int level) {
        Open("RooftopGym", [level](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
            p.SetFriendLevel("barnes", 1);
            while (p.GetCurrencyAmount(Attribute::Level) < level) p.AddStat(Attribute::Exp, 5);
        });
        ASSERT_EQ(Player().GetCurrencyAmount(Attribute::Level), level);
    }
    TaskHandler& T() { return Service<TaskHandler>(); }
    TC::Core::Services::TaskPtr Task(const std::string& id) {
        auto t = Tasks().GetTaskById(id);
        EXPECT_TRUE(t) << id;
        return t;
    }
    static std::string Badge(const engine::Ref<engine::GameObject>& badge) {
        return badge->Find("Label")->GetComponent<engine::ui::Text>()->text;
    }
    static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b->gameObject().activeSelf(); }
    std::string BannerTask() { return Service<NotificationController>().contentTask->text; }
};

class DrawnTaskPanelTest : public TaskPanelTest {
protected:
    DrawnTaskPanelTest() : TaskPanelTest(testing_support::DrawingOptions()) {}
};

TEST_F(DrawnTaskPanelTest, AnOfferTakenIsSavedWithItsStartAndTicksOnThePanelAndTheBanner) {
    OpenGym(3);
    T().OpenTaskDetail(Task("studio_photo_shoot"));
    eng->Seconds(0.4f);
    EXPECT_TRUE(T().acceptTaskBtn->interactable);
    EXPECT_EQ(T().detail.TaskName->text, "Photo shoot");
    EXPECT_EQ(T().detail.Duration->text, "15:00");
    EXPECT_FALSE(T().detail.Charm->activeSelf());  // a level need has no badge
    EXPECT_FALSE(T().detail.Talent->activeSelf());
    EXPECT_EQ(Badge(T().detail.Vibes[0]), "Glam");  // flags in ascending order, authored "Photo", "Glam"
    EXPECT_EQ(Badge(T().detail.Vibes[1]), "Photo");
    EXPECT_FALSE(T().detail.Vibes[2]->activeSelf());
    EXPECT_EQ(T().detail.Follower->text, "150");
    Shot("task_offer");

    auto& closes = Record<DetailClose>();
    ASSERT_TRUE(Tap("AcceptTask"));
    EXPECT_EQ(closes.size(), 1u);
    const auto& running = Player().Data().CurrentTask;
    EXPECT_EQ(running.Id, "studio_photo_shoot");
    EXPECT_EQ(running.StartingTime, "2026-12-26T10:00:00.0000000+01:00");  // local time with its offset
    EXPECT_EQ(Saved().CurrentTask.Id, "studio_photo_shoot");
    EXPECT_TRUE(T().rootActive->activeSelf());
    EXPECT_TRUE(Shown(T().abortTaskBtn));
    engine::WallClock::Advance(1);
    eng->Seconds(0.6f);
    EXPECT_EQ(T().active.Duration->text, "14:59");
    EXPECT_EQ(BannerTask(), "Photo shoot in progress (14:59)");
    Shot("task_running");

    // The countdown is the difference of two instants: the zone changing changes nothing.
    const int32_t left = Tasks().GetActiveTaskRemainingTime();
    engine::WallClock::Set(engine::DateTime::FromUtcTicks(engine::WallClock::Now().UtcTicks(), 180));
    EXPECT_EQ(Tasks().GetActiveTaskRemainingTime(), left);
}

TEST_F(TaskPanelTest, UnmetNeedsBlockAcceptingAndLabelsShowOnlyThisOffersRewards) {
    OpenGym(2);
    T().OpenTaskDetail(Task("gym_training"));
    EXPECT_TRUE(T().acceptTaskBtn->interactable);
    T().CloseDetail();
    // Deon's shoot needs level 3: a need without a badge blocks as well.
    T().OpenTaskDetail(Task("studio_photo_shoot"));
    EXPECT_FALSE(T().acceptTaskBtn->interactable);
    EXPECT_FALSE(T().detail.Charm->activeSelf());
    T().CloseDetail();

    // A stat need shows its badge, in the error colour while unmet.
    auto talented = std::make_shared<SO::Task>(*Task("gym_training"));
    talented->RequiredStats = {{Attribute::Talent, 500}};
    T().OpenTaskDetail(talented);
    EXPECT_FALSE(T().acceptTaskBtn->interactable);
    EXPECT_EQ(Badge(T().detail.Talent), "500");
    EXPECT_EQ(T().detail.Talent->Find("Label")->GetComponent<engine::ui::Text>()->color, T().colorErr);
    EXPECT_FALSE(T().detail.Charm->activeSelf());
    T().CloseDetail();

    // The latte art pays cash and Exp only: no follower count left from the training.
    T().OpenTaskDetail(Task("cafe_latte_art"));
    EXPECT_EQ(T().detail.Cash->text, "10");
    EXPECT_EQ(T().detail.Exp->text, "5");
    EXPECT_EQ(T().detail.Follower->text, "");
    EXPECT_FALSE(T().detail.Talent->activeSelf());
}

TEST_F(TaskPanelTest, FinishingFromTheReplaceWarningPaysGemsMakesTheFirstPendingAndStartsTheSecond) {
    OpenGym(2);
    Player().AddStat(Attribute::Gems, 100);
    T().OpenTaskDetail(Task("gym_training"));
    T().AcceptTask();
    T().CloseActive();
    T().OpenTaskDetail(Task("market_fashion_haul"));
    EXPECT_TRUE(T().labelWarningActive->activeSelf());
    T().AcceptTask();
    EXPECT_TRUE(T().rootWarning->activeSelf());
    EXPECT_EQ(Player().Data().CurrentTask.Id, "gym_training");  // nothing changes until a choice
    const int32_t gems = Player().GetCurrencyAmount(Attribute::Gems);
    const int32_t cost = Tasks().GetFinishCost();
    eng->Seconds(0.4f);  // popped in
    ASSERT_TRUE(Tap("FinishAndTake"));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), gems - cost);
    EXPECT_EQ(Player().Data().PendingRewards, std::vector<std::string>{"gym_training"});
    EXPECT_EQ(Player().Data().CurrentTask.Id, "market_fashion_haul");
    eng->Frames(2);
    EXPECT_EQ(Place()->PickupCount(), 3u);  // Barnes's rewards wait at him

    // Not enough gems: nothing happens.
    Player().AddStat(Attribute::Gems, -Player().GetCurrencyAmount(Attribute::Gems));
    T().FinishTaskNow(false);
    EXPECT_EQ(Player().Data().CurrentTask.Id, "market_fashion_haul");
}

// The finish price follows the clock on both panels that show it, and finishing costs what is
// shown: five minutes left cost 10, a second later 8.
TEST_F(TaskPanelTest, FinishingNowCostsThePriceShown) {
    OpenGym(2);
    struct Case {
        bool fromWarning;
        bool ticked;  // a tick of the timers between the second passing and the tap
        int32_t shown;
    };
    for (const Case& c : {Case{false, true, 8}, Case{false, false, 10}, Case{true, true, 8}, Case{true, false, 10}}) {
        SCOPED_TRACE(std::to_string(c.fromWarning) + " " + std::to_string(c.ticked));
        Player().AddStat(Attribute::Gems, 100);
        T().OpenTaskDetail(Task("gym_training"));
        T().AcceptTask();
        if (c.fromWarning) {
            T().CloseActive();
            T().OpenTaskDetail(Task("market_fashion_haul"));
            T().AcceptTask();
        }
        eng->Seconds(0.4f);
        auto& label = c.fromWarning ? T().skipPriceWarning : T().skipPrice;
        EXPECT_EQ(label->text, "10");
        engine::WallClock::Advance(1);
        if (c.ticked) eng->Seconds(0.6f);
        EXPECT_EQ(label->text, std::to_string(c.shown));
        const int32_t gems = Player().GetCurrencyAmount(Attribute::Gems);
        T().FinishTaskNow(c.fromWarning);
        EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), gems - c.shown);
        if (c.fromWarning) T().AbortActiveTask(false);
        eng->Frames(2);
    }
}

TEST_F(TaskPanelTest, AbortingEmptiesTheTaskGivesNothingAndHidesTheBannersRow) {
    OpenGym(2);
    T().OpenTaskDetail(Task("gym_training"));
    T().AcceptTask();
    eng->Seconds(0.6f);
    ASSERT_TRUE(Service<NotificationController>().rootNotif1->activeSelf());
    ASSERT_TRUE(Tap("AbortTask"));
    EXPECT_TRUE(T().rootAbortWarning->activeSelf());
    eng->Seconds(0.4f);
    ASSERT_TRUE(Tap("AbortYes"));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    EXPECT_TRUE(Player().Data().PendingRewards.empty());
    EXPECT_FALSE(Service<NotificationController>().rootNotif1->activeSelf());
    EXPECT_FALSE(T().blocker->activeSelf());
    engine::WallClock::Advance(600);
    eng->Seconds(1);
    EXPECT_TRUE(Player().Data().PendingRewards.empty());  // it never completes
    EXPECT_EQ(Player().GameState(), GameState::TyBarnesTask);
}

}  // namespace
}  // namespace city_places
