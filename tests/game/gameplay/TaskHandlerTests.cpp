// The task panels of the test set: the offer and its gates, taking a task (saved with its
// start and offset), finishing early for gems, replacing and aborting, and the first task.
#include "engine/core/WallClock.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/gameplay/TestPlaceFixture.h"

namespace test_place {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::Data::Attribute;
namespace SO = TC::Core::Data::SO;

class TaskPanelTest : public TestPlaceFixture {
protected:
    explicit TaskPanelTest(testing_support::TestEngineOptions options = {}) : TestPlaceFixture(std::move(options)) {}
    TaskHandler& T() { return Service<TaskHandler>(); }
    TC::Core::Services::TaskPtr Task(const std::string& id) { return Tasks().GetTaskById(id); }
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
    T().OpenTaskDetail(Task("test_photo_shoot"));
    eng.Seconds(0.4f);
    EXPECT_TRUE(T().acceptTaskBtn->interactable);
    EXPECT_EQ(T().detail.TaskName->text, "Photo shoot");
    EXPECT_EQ(T().detail.Duration->text, "02:00");
    EXPECT_EQ(Badge(T().detail.Charm), "1");
    EXPECT_FALSE(T().detail.Talent->activeSelf());
    EXPECT_EQ(Badge(T().detail.Vibes[0]), "Glam");  // flags in ascending order
    EXPECT_EQ(Badge(T().detail.Vibes[1]), "Photo");
    EXPECT_FALSE(T().detail.Vibes[2]->activeSelf());
    EXPECT_EQ(T().detail.Follower->text, "20");
    Shot("task_offer");

    auto& closes = Record<DetailClose>();
    ASSERT_TRUE(Tap("AcceptTask"));
    EXPECT_EQ(closes.size(), 1u);
    const auto& running = Player().Data().CurrentTask;
    EXPECT_EQ(running.Id, "test_photo_shoot");
    EXPECT_EQ(running.StartingTime, "2026-12-26T10:00:00.0000000+01:00");  // local time with its offset
    EXPECT_TRUE(T().rootActive->activeSelf());
    EXPECT_TRUE(Shown(T().abortTaskBtn));
    engine::WallClock::Advance(1);
    eng.Seconds(0.6f);
    EXPECT_EQ(T().active.Duration->text, "01:59");
    EXPECT_EQ(BannerTask(), "Photo shoot in progress (01:59)");
    Shot("task_running");

    // The countdown is the difference of two instants: the zone changing changes nothing.
    const int32_t left = Tasks().GetActiveTaskRemainingTime();
    engine::WallClock::Set(engine::DateTime::FromUtcTicks(engine::WallClock::Now().UtcTicks(), 180));
    EXPECT_EQ(Tasks().GetActiveTaskRemainingTime(), left);
}

TEST_F(TaskPanelTest, UnmetNeedsBlockAcceptingAndLabelsShowOnlyThisOffersRewards) {
    T().OpenTaskDetail(Task("test_photo_shoot"));
    T().CloseDetail();
    T().OpenTaskDetail(Task("test_big_shoot"));
    EXPECT_FALSE(T().acceptTaskBtn->interactable);
    EXPECT_EQ(Badge(T().detail.Talent), "500");
    EXPECT_EQ(T().detail.Talent->Find("Label")->GetComponent<engine::ui::Text>()->color, T().colorErr);
    EXPECT_FALSE(T().detail.Charm->activeSelf());
    EXPECT_EQ(T().detail.Cash->text, "500");
    EXPECT_EQ(T().detail.Follower->text, "");  // not the photo shoot's 20
    EXPECT_EQ(T().detail.Exp->text, "");

    // A need without a badge (cash) blocks as well.
    auto cashOnly = std::make_shared<SO::Task>(*Task("test_photo_shoot"));
    cashOnly->RequiredStats = {{Attribute::Cash, 100000}};
    T().OpenTaskDetail(cashOnly);
    EXPECT_FALSE(T().acceptTaskBtn->interactable);
    EXPECT_FALSE(T().detail.Charm->activeSelf());
}

TEST_F(TaskPanelTest, FinishingFromTheReplaceWarningPaysGemsMakesTheFirstPendingAndStartsTheSecond) {
    Player().AddStat(Attribute::Gems, 100);
    T().OpenTaskDetail(Task("test_photo_shoot"));
    T().AcceptTask();
    T().CloseActive();
    T().OpenTaskDetail(Task("cafe_first_task"));
    EXPECT_TRUE(T().labelWarningActive->activeSelf());
    T().AcceptTask();
    EXPECT_TRUE(T().rootWarning->activeSelf());
    EXPECT_EQ(Player().Data().CurrentTask.Id, "test_photo_shoot");  // nothing changes until a choice
    const int32_t gems = Player().GetCurrencyAmount(Attribute::Gems);
    const int32_t cost = Tasks().GetFinishCost();
    eng.Seconds(0.4f);  // popped in
    ASSERT_TRUE(Tap("FinishAndTake"));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), gems - cost);
    EXPECT_EQ(Player().Data().PendingRewards, std::vector<std::string>{"test_photo_shoot"});
    EXPECT_EQ(Player().Data().CurrentTask.Id, "cafe_first_task");
    EXPECT_TRUE(Here("RewardPickup")->activeSelf());  // the place shows the waiting rewards

    // Not enough gems: nothing happens.
    Player().AddStat(Attribute::Gems, -Player().GetCurrencyAmount(Attribute::Gems));
    T().FinishTaskNow(false);
    EXPECT_EQ(Player().Data().CurrentTask.Id, "cafe_first_task");
}

TEST_F(TaskPanelTest, AbortingEmptiesTheTaskGivesNothingAndHidesTheBannersRow) {
    T().OpenTaskDetail(Task("test_photo_shoot"));
    T().AcceptTask();
    eng.Seconds(0.6f);
    ASSERT_TRUE(Service<NotificationController>().rootNotif1->activeSelf());
    ASSERT_TRUE(Tap("AbortTask"));
    EXPECT_TRUE(T().rootAbortWarning->activeSelf());
    eng.Seconds(0.4f);
    ASSERT_TRUE(Tap("AbortYes"));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    EXPECT_TRUE(Player().Data().PendingRewards.empty());
    EXPECT_FALSE(Service<NotificationController>().rootNotif1->activeSelf());
    EXPECT_FALSE(T().blocker->activeSelf());
    engine::WallClock::Advance(300);
    eng.Seconds(1);
    EXPECT_TRUE(Player().Data().PendingRewards.empty());  // it never completes
}

TEST_F(TaskPanelTest, TheFirstTaskCannotBeCancelledNorAbortedButItsPanelClosesOnceTaken) {
    Player().AddStat(Attribute::Gems, 100);
    T().OpenFirstTask(Task("test_photo_shoot"));
    EXPECT_FALSE(T().cancelDetailBtn->interactable);
    EXPECT_FALSE(Shown(T().closeTaskBtn));
    T().AcceptTask();
    EXPECT_TRUE(Shown(T().closeTaskBtn));
    EXPECT_TRUE(Shown(T().finishTaskBtn));
    EXPECT_FALSE(Shown(T().abortTaskBtn));  // aborting it would leave the story stuck
    T().FinishTaskNow(false);
    T().OpenTaskDetail(Task("cafe_first_task"));
    T().AcceptTask();
    EXPECT_TRUE(Shown(T().abortTaskBtn));
}

}  // namespace
}  // namespace test_place
