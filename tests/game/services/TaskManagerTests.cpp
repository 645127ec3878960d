// Task timers through the booted game: countdown on the wall clock, completion into pending
// rewards, the story chain and the price of finishing early.
#include "game/GameBoot.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"
#include "kits/analytics/AnalyticsKit.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using namespace Tessarin::Corvantine::Core::Services;
using Core::Data::GameState;
using Core::Utilities::TimeUtils;
using testing_support::TestEngine;

// Boots the game, writes task records straight into the player data, and checks what TaskManager
// makes of them: the events sent, the pending and completed lists, the remaining time and the
// price. RefreshTimers makes the service take up a changed record. Two kinds of time are kept
// apart: WallClock moves the time that tasks are measured against, while eng->Seconds runs the
// frames in which ticks happen, so tests of a timed finish often move the clock first and then run
// frames. Probe is an empty component to hang event handlers on.
class Probe : public engine::Component {};

// The engine sits behind a pointer so that a test can destroy it and start a second one on the
// same data folder, as when the game is closed and opened again. The events list belongs to the
// fixture, so it outlives such a restart and keeps its earlier entries.
struct TaskFixture : ::testing::Test {
    std::unique_ptr<TestEngine> eng = std::make_unique<TestEngine>();
    std::vector<std::string> events;

    // Subscribes only once the "Game" scene exists, so events sent earlier in the start are not
    // recorded. Entries read "update <id> <seconds>" for the main task and "done <id>" for
    // finished tasks, main or short, in order of arrival.
    void BootGame() {
        Boot(**eng);
        testing_support::ShowDebugLogs(**eng);
        testing_support::ShowDebugLogs(**eng);
        ASSERT_TRUE(eng->Until([&] { return (*eng)->Scenes().Find("Game") != nullptr; }));
        auto& probe = (*eng)->Scenes().PersistentScene().CreateObject("Probe").AddComponent<Probe>();
        auto* app = Core::System::GameInstance::Instance();
        app->Subscribe(Core::System::EventHandler<TaskUpdate>(&probe, "u", [this](const TaskUpdate& e) {
            events.push_back("update " + e.ActiveTask->Id + " " + std::to_string(e.Time));
        }));
        app->Subscribe(Core::System::EventHandler<TaskDone>(&probe, "d", [this](const TaskDone& e) {
            events.push_back("done " + (e.ActiveTask ? e.ActiveTask->Id : std::string("?")));
        }));
    }
    // Gives null while there is no application context yet, so it can be polled during start-up.
    TaskManager* Tasks() {
        auto* app = Core::System::GameInstance::Instance();
        return app ? app->Get<TaskManager>() : nullptr;
    }
    // Dereferences the context and the service unchecked, so call it only when start-up has
    // created both.
    PlayerDataManager& Player() { return *Core::System::GameInstance::Instance()->Get<PlayerDataManager>(); }
    // Starts a main task that began `secondsAgo` seconds before now.
    void StartMain(const std::string& id, double secondsAgo) {
        // The start time is stored as text, as in a real save. A value of secondsAgo beyond the
        // task's duration gives a task that is already over.
        Player().Data().CurrentTask = {
            id, TimeUtils::ToSerializableString(engine::WallClock::Now().AddSeconds(-secondsAgo))};
        Tasks()->RefreshTimers();
    }
    // Compares whole entries, so an "update" text has to carry the exact number of seconds.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count(events.begin(), events.end(), text));
    }
};

TEST_F(TaskFixture, CountsDownOnTheWallClockAndCompletesAtItsDuration) {
    BootGame();
    // "cafe_first_task" lasts one minute.
    StartMain("cafe_first_task", 58.9);
    // Elapsed time is cut to whole seconds before it is subtracted: 58.9 s counts as 58, so 2 is
    // shown although 1.1 s are really left.
    EXPECT_EQ(Tasks()->GetActiveTaskRemainingTime(), 2);  // 60 - 58
    EXPECT_EQ(events.back(), "update cafe_first_task 2");
    engine::WallClock::Advance(1.0);
    EXPECT_EQ(Tasks()->GetActiveTaskRemainingTime(), 1);
    // These frames give a tick the chance to send its event but do not age the task: 59.9 s have
    // passed, and half a second more would already have finished it.
    eng->Seconds(0.5f);
    EXPECT_EQ(events.back(), "update cafe_first_task 1");
    engine::WallClock::Advance(0.2);  // 60.1 s since the start
    eng->Seconds(0.5f);
    EXPECT_EQ(events.back(), "done cafe_first_task");
    EXPECT_EQ(Player().Data().PendingRewards, (std::vector<std::string>{"cafe_first_task"}));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    EXPECT_EQ(Tasks()->ActiveTask(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(eng->DataDir() / "Saves" / "player.json"));
}

TEST_F(TaskFixture, ATaskThatRanOutWhileClosedIsPendingOnceBeforeTheServiceIsReady) {
    BootGame();
    StartMain("gym_training", 10);
    Player().SaveData();
    const auto dataDir = eng->DataDir();
    const auto anHourLater = engine::WallClock::Now().AddSeconds(3600);
    // Destroying the engine plays the part of closing the game. The folder and the later time were
    // taken beforehand, since the second engine has to find the same save an hour on.
    eng.reset();

    engine::WallClock::Set(anHourLater);
    testing_support::TestEngineOptions options;
    options.dataDir = dataDir;
    eng = std::make_unique<TestEngine>(options);
    // BootGame would wait for the "Game" scene, which may come after the moment this test is
    // about, so the start is driven by hand.
    Boot(**eng);
    testing_support::ShowDebugLogs(**eng);
    bool pendingWhenReady = false;
    // The pending list is read in the same poll that first finds the service ready. Reading it
    // after the wait would not show whether the entry was there by then.
    ASSERT_TRUE(eng->Until([&] {
        if (!Tasks() || !Tasks()->IsReady()) return false;
        pendingWhenReady = Player().Data().PendingRewards == std::vector<std::string>{"gym_training"};
        return true;
    }));
    EXPECT_TRUE(pendingWhenReady);
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    // Completing the same task again keeps one pending entry.
    StartMain("gym_training", 3600);
    EXPECT_EQ(Player().Data().PendingRewards.size(), 1u);
}

TEST_F(TaskFixture, AbortedTaskStopsUpdatesAndShortTasksTickFast) {
    BootGame();
    StartMain("studio_recording", 0);
    Player().Data().ShortTasks.push_back(
        {"cafe_wipe_tables", TimeUtils::ToSerializableString(engine::WallClock::Now())});
    Tasks()->RefreshTimers();
    // A running short task brings the tick down to 0.05 s, which is why 0.1 s of frames is enough
    // further down to see one finish.
    EXPECT_FLOAT_EQ(Tasks()->TickPeriod(), 0.05f);
    // Aborting means emptying the record and refreshing. The events are cleared afterwards, so the
    // check for silence covers only the frames that follow.
    Player().Data().CurrentTask = {};
    Tasks()->RefreshTimers();
    events.clear();
    eng->Seconds(1);
    EXPECT_EQ(Count("update studio_recording 1200"), 0);
    EXPECT_TRUE(events.empty());     // no main-task updates any more
    engine::WallClock::Advance(20);  // the 15 s short task is over
    eng->Seconds(0.1f);
    EXPECT_EQ(Count("done cafe_wipe_tables"), 1);
    EXPECT_EQ(Player().Data().PendingShortRewards, (std::vector<std::string>{"cafe_wipe_tables"}));
    EXPECT_EQ(Player().Data().CompletedShortTasks.size(), 1u);
    EXPECT_TRUE(Player().Data().ShortTasks.empty());
}

TEST_F(TaskFixture, UnreadableStartTimeCompletesTheTask) {
    BootGame();
    engine::LogCapture capture;
    Player().Data().CurrentTask = {"cafe_first_task", "not a date"};
    Tasks()->RefreshTimers();
    // No frames run in between: the refresh itself completes a task whose start cannot be parsed,
    // rather than leaving it stuck.
    EXPECT_EQ(Count("done cafe_first_task"), 1);
    EXPECT_TRUE(capture.Contains("unreadable start time"));
}

TEST_F(TaskFixture, AStartInTheFutureCountsAsJustStarted) {
    BootGame();
    // An edited save or a clock set back; the far one is beyond what a 32-bit count holds.
    for (const double ahead : {3600.0, 1e10}) {
        SCOPED_TRACE(ahead);
        const std::string start = TimeUtils::ToSerializableString(engine::WallClock::Now().AddSeconds(ahead));
        Player().Data().CurrentTask = {"studio_recording", start};
        Player().Data().ShortTasks = {{"cafe_wipe_tables", start}};
        events.clear();
        Tasks()->RefreshTimers();
        eng->Seconds(0.2f);
        // A negative elapsed time counts as zero. With a start 3600 s ahead, plain subtraction
        // would give 1200 + 3600 = 4800 s; the task shows its full 1200 instead, and the short one
        // its full 15.
        EXPECT_EQ(Tasks()->GetActiveTaskRemainingTime(), 1200);
        EXPECT_FLOAT_EQ(Tasks()->GetShortTaskRemainingTime(*Tasks()->GetTaskById("cafe_wipe_tables")), 15.0f);
        EXPECT_EQ(Count("done studio_recording"), 0);
        EXPECT_EQ(Count("done cafe_wipe_tables"), 0);
        EXPECT_TRUE(Player().Data().PendingRewards.empty());
    }
}

TEST_F(TaskFixture, RepeatedAndManyFinishedShortTasksCompleteOnceWithOneSave) {
    BootGame();
    const std::string longAgo = TimeUtils::ToSerializableString(engine::WallClock::Now().AddSeconds(-600));
    auto& data = Player().Data();
    // All three lists hold repeats: 3000 running entries of one task, and 50 completed and 20
    // pending entries of the other. After the restart each list of finished tasks must hold one
    // entry per task.
    data.ShortTasks.assign(3000, {"cafe_wipe_tables", longAgo});
    data.ShortTasks.push_back({"cafe_latte_art", longAgo});
    data.CompletedShortTasks.assign(50, {"cafe_latte_art", longAgo});
    data.PendingShortRewards.assign(20, "cafe_latte_art");
    Player().SaveData();
    const auto dataDir = eng->DataDir();
    eng.reset();

    testing_support::TestEngineOptions options;
    options.dataDir = dataDir;
    eng = std::make_unique<TestEngine>(options);
    // Capturing starts before the boot, so a save made during start-up would count against the
    // single one allowed below.
    engine::LogCapture log;
    BootGame();
    eng->Seconds(0.5f);  // they finished while the game was closed, so the first tick completes them
    EXPECT_EQ(log.Count("Save stats data"), 1u) << "one save for the tick that finished both";
    EXPECT_TRUE(Player().Data().ShortTasks.empty());
    EXPECT_EQ(Player().Data().CompletedShortTasks.size(), 2u);
    // The latte task comes first because it was already pending in the save; the table task is
    // added behind it.
    EXPECT_EQ(Player().Data().PendingShortRewards, (std::vector<std::string>{"cafe_latte_art", "cafe_wipe_tables"}));
}

TEST_F(TaskFixture, FinishCostIsPerWholeMinuteWithAMinimum) {
    BootGame();
    struct Case {
        double secondsAgo;
        int cost;
    };
    // studio_recording lasts 20 minutes (1200 s); defaults: 2 gems a minute, at least 5.
    for (const Case& c : {Case{1200 - 59, 5}, Case{1200 - 150, 5}, Case{1200 - 659, 20}, Case{1300, 5}}) {
        // No refresh follows, so the price has to come from the record as it stands.
        Player().Data().CurrentTask = {
            "studio_recording", TimeUtils::ToSerializableString(engine::WallClock::Now().AddSeconds(-c.secondsAgo))};
        // Only whole minutes count: 59 s left is 0 minutes, raised to 5 gems; 150 s is 2 minutes
        // or 4 gems, also raised to 5; 659 s is 10 minutes or 20 gems. A task 100 s overdue still
        // costs the minimum.
        EXPECT_EQ(Tasks()->GetFinishCost(), c.cost) << c.secondsAgo;
    }
}

TEST_F(TaskFixture, TheStoryChainAdvancesOnlyForTheRightCharacterAtTheRightStep) {
    BootGame();
    engine::LogCapture capture;
    auto& kit = kits::analytics::AnalyticsKit::For(**eng);
    Player().Data().GameState = static_cast<int32_t>(GameState::KeiTask);
    Tasks()->CheckQuests(Tasks()->GetTaskById("gym_training"));  // Barnes at Kei's step
    EXPECT_EQ(Player().GameState(), GameState::KeiTask);
    EXPECT_FALSE(capture.Contains("no need to check"));

    // Counting the events first lets the two new ones be checked by position: the end of the
    // finished step is reported before the start of the next.
    const size_t before = kit.Events().size();
    Tasks()->CheckQuests(Tasks()->GetTaskById("market_fashion_haul"));  // Kei at Kei's step
    EXPECT_EQ(Player().GameState(), GameState::DeonTask);
    ASSERT_GE(kit.Events().size(), before + 2);
    EXPECT_EQ(kit.Events()[before].Name, "end_tutorial_screen");
    EXPECT_EQ(kit.Events()[before + 1].Name, "start_tutorial_screen");

    // This step refuses the task in another way: it logs that there is nothing to check, which the
    // wrong character above did not.
    Player().Data().GameState = static_cast<int32_t>(GameState::ProfileExplanationEnd);
    Tasks()->CheckQuests(Tasks()->GetTaskById("gym_training"));
    EXPECT_TRUE(capture.Contains("no need to check"));
    EXPECT_EQ(Player().GameState(), GameState::ProfileExplanationEnd);
}

TEST_F(TaskFixture, AZoneChangeNeitherShortensNorLengthensATask) {
    BootGame();
    StartMain("studio_recording", 100);
    const int before = Tasks()->GetActiveTaskRemainingTime();
    const auto now = engine::WallClock::Now();
    // Same instant, the clocks moved an hour ahead (daylight saving or a flight east).
    engine::WallClock::Set(engine::DateTime::FromUtcTicks(now.UtcTicks(), now.offsetMinutes + 60));
    // Remaining time depends on the instant, not on the local clock face. Going by the latter, the
    // 100 s elapsed would become 3700 and the 1200 s task would be over.
    EXPECT_EQ(Tasks()->GetActiveTaskRemainingTime(), before);
}

TEST_F(TaskFixture, AHandlerThatRefreshesDuringATickIsSafe) {
    BootGame();
    auto& probe = (*eng)->Scenes().PersistentScene().CreateObject("Refresher").AddComponent<Probe>();
    int refreshes = 0;
    Core::System::GameInstance::Instance()->Subscribe(
        Core::System::EventHandler<ShortTaskUpdate>(&probe, "refresh", [&](const ShortTaskUpdate&) {
            // Adds records and rebuilds the timers while a tick is still sending updates, so the
            // tick has to cope with its lists changing under it. Stopping after three additions
            // lets the lists run empty in the end.
            if (refreshes++ < 3) {
                Player().Data().ShortTasks.push_back(
                    {"cafe_latte_art", TimeUtils::ToSerializableString(engine::WallClock::Now())});
                Tasks()->RefreshTimers();
            }
        }));
    Player().Data().ShortTasks.push_back(
        {"cafe_wipe_tables", TimeUtils::ToSerializableString(engine::WallClock::Now())});
    Tasks()->RefreshTimers();
    eng->Seconds(0.3f);
    engine::WallClock::Advance(60);
    eng->Seconds(0.3f);
    // The counter goes up on every update, including those past the limit, so only a lower bound
    // can be expected.
    EXPECT_GE(refreshes, 3);
    EXPECT_TRUE(Tasks()->ActiveShorts().empty());
    EXPECT_TRUE(Player().Data().ShortTasks.empty());
}

TEST_F(TaskFixture, ATaskDoneHandlerThatStartsAShortTaskCompletesEachTaskOnce) {
    BootGame();
    // A short-task target starts the next short task when one ends, and refreshes the timers.
    auto& probe = (*eng)->Scenes().PersistentScene().CreateObject("Target").AddComponent<Probe>();
    bool started = false;
    Core::System::GameInstance::Instance()->Subscribe(
        Core::System::EventHandler<TaskDone>(&probe, "next", [&](const TaskDone& e) {
            if (started || !e.ActiveTask || e.ActiveTask->Id != "cafe_wipe_tables") return;
            // Set before the refresh, so that a further event for the same task cannot start a
            // second follow-up.
            started = true;
            Player().Data().ShortTasks.push_back(
                {"apartment_morning_selfie", TimeUtils::ToSerializableString(engine::WallClock::Now())});
            Tasks()->RefreshTimers();
        }));
    const std::string now = TimeUtils::ToSerializableString(engine::WallClock::Now());
    Player().Data().ShortTasks.push_back({"cafe_wipe_tables", now});
    Player().Data().ShortTasks.push_back({"cafe_latte_art", now});
    Tasks()->RefreshTimers();
    engine::WallClock::Advance(20);  // both 15 s tasks are over at the same tick
    eng->Seconds(0.2f);
    EXPECT_TRUE(started);
    EXPECT_EQ(Count("done cafe_wipe_tables"), 1);
    EXPECT_EQ(Count("done cafe_latte_art"), 1);
    // Pending entries follow the order of the records, even though the first task's handler
    // changed the list before the tick was through.
    EXPECT_EQ(Player().Data().PendingShortRewards, (std::vector<std::string>{"cafe_wipe_tables", "cafe_latte_art"}));
    // The task the handler started keeps running.
    ASSERT_EQ(Tasks()->ActiveShorts().size(), 1u);
    EXPECT_EQ(Tasks()->ActiveShorts()[0]->Id, "apartment_morning_selfie");
}

TEST_F(TaskFixture, ShortTasksAbortedByAHandlerDuringATickAreNotCompleted) {
    BootGame();
    auto& probe = (*eng)->Scenes().PersistentScene().CreateObject("Aborter").AddComponent<Probe>();
    Core::System::GameInstance::Instance()->Subscribe(
        Core::System::EventHandler<ShortTaskUpdate>(&probe, "abort", [&](const ShortTaskUpdate&) {
            // Empties the record in answer to the running task's update, while the finished task
            // is still waiting to be completed in the same tick.
            Player().Data().ShortTasks.clear();
            Tasks()->RefreshTimers();
        }));
    const std::string now = TimeUtils::ToSerializableString(engine::WallClock::Now());
    // The running task goes first so that its update, and with it the abort, can come before the
    // finished one is dealt with.
    Player().Data().ShortTasks.push_back({"apartment_morning_selfie", now});  // 30 s: still running
    Player().Data().ShortTasks.push_back({"cafe_wipe_tables", now});          // 15 s: over
    engine::WallClock::Advance(20);
    Tasks()->RefreshTimers();
    eng->Seconds(0.2f);
    EXPECT_EQ(Count("done cafe_wipe_tables"), 0);
    EXPECT_TRUE(Player().Data().PendingShortRewards.empty());
    EXPECT_TRUE(Tasks()->ActiveShorts().empty());
}

TEST_F(TaskFixture, AMainTaskIsDoneOnceEvenWhenItsHandlerRefreshesTheTimers) {
    BootGame();
    auto& probe = (*eng)->Scenes().PersistentScene().CreateObject("Refresher").AddComponent<Probe>();
    int refreshes = 0;
    Core::System::GameInstance::Instance()->Subscribe(
        Core::System::EventHandler<TaskDone>(&probe, "refresh", [&](const TaskDone&) {
            // The record still names the task here; bounded so a fault shows as a count.
            if (refreshes++ < 3) Tasks()->RefreshTimers();
        }));
    // Already one second past its 60 s, so every refresh from inside the handler meets an overdue
    // task that is still on record and must not announce it again.
    StartMain("cafe_first_task", 61);
    eng->Seconds(1);
    EXPECT_EQ(Count("done cafe_first_task"), 1);
    EXPECT_EQ(Player().Data().PendingRewards, (std::vector<std::string>{"cafe_first_task"}));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    EXPECT_EQ(Tasks()->ActiveTask(), nullptr);
}

}  // namespace
