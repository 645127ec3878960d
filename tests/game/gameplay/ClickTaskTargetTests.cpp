// Short-task spots of the cafe: the saved record decides their look, a tap asks for a
// confirming tap within 3 s, the bar fills, and the coin pays at the tap.
#include "engine/core/WallClock.h"
#include "game/core/data/Attribute.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/contexts/UptownCafe.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/PlacePrefabs.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Core::Data::Attribute;
using TC::Core::Utilities::TimeUtils;
using TC::Gameplay::Components::ClickTaskTarget;
using TC::Gameplay::Components::TaskTargetState;
using Entry = TC::Core::Data::Serializables::ActiveTask;

// Opens the cafe with its short tasks out and gives access to its spots by name. The tests either
// call Setup or send taps, then compare the spot's state with the player's record.
class SpotTest : public CityPlaceFixture {
protected:
    // The options are passed through so that a derived fixture can turn drawing on. The other
    // tests run with the defaults.
    explicit SpotTest(testing_support::TestEngineOptions options = {}) : CityPlaceFixture(std::move(options)) {}
    // The cafe after the first visit, its short tasks out; `more` changes the record before it opens.
    void OpenCafe(const std::function<void(PlayerDataManager&)>& more = {}) {
        // The record is changed before the place opens, because the spots take their state from it
        // during set-up.
        Open("UptownCafe", [&](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem);
            p.SetLocationState("UptownCafe", static_cast<int32_t>(TC::Gameplay::Contexts::CafeState::TaskFinished));
            // Calling an empty std::function throws, so the default argument has to be tested
            // first. It runs last and can therefore override the state set above.
            if (more) more(p);
        });
    }
    ClickTaskTarget& Spot(const std::string& name = "TablesSpot") {
        return *Here(name)->GetComponent<ClickTaskTarget>();
    }
    // Uses the engine's wall clock, which the tests can move forward, and the same text form as
    // the times in the record.
    static std::string Now() { return TimeUtils::ToSerializableString(engine::WallClock::Now()); }
    // For an object held by reference, such as the coin, where ScreenOf takes a name.
    engine::Vec2 WorldToScreen(const engine::GameObject& o) {
        return engine::render::Camera::Main(**eng)->WorldToScreen(o.transform().Position());
    }
    void TapSpot() {
        // Sampled over the world first, as a finger that lands there.
        (*eng)->Input().MoveTo(ScreenOf("TablesSpot"));
        eng->Frames(1);
        Tap("TablesSpot");
    }
};

TEST_F(SpotTest, SetUpStateFromTheRecordPendingOverDoneOverRunning) {
    OpenCafe();
    // A task can stand in several lists at once, and the strongest one decides: an unpaid reward
    // beats a completion, which beats a running entry. With all three present the spot is Pending,
    // and with none it is Idle.
    struct Case {
        bool running, done, pending;
        TaskTargetState expected;
    };
    for (const Case c :
         {Case{true, false, false, TaskTargetState::Progress}, Case{true, true, false, TaskTargetState::Done},
          Case{true, true, true, TaskTargetState::Pending}, Case{false, false, false, TaskTargetState::Idle}}) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        auto& d = Player().Data();
        // The same player serves every case, so entries left by the previous one have to go first.
        d.ShortTasks.clear();
        d.CompletedShortTasks.clear();
        d.PendingShortRewards.clear();
        if (c.running) d.ShortTasks.push_back(Entry("cafe_wipe_tables", Now()));
        if (c.done) d.CompletedShortTasks.push_back(Entry("cafe_wipe_tables", Now()));
        if (c.pending) d.PendingShortRewards.push_back("cafe_wipe_tables");
        // Setup is called again on the same spot and must replace the old state entirely. The Idle
        // case comes right after Pending, so it also proves that the coin is put away again.
        Spot().Setup(*Place());
        EXPECT_EQ(Spot().State(), c.expected);
        EXPECT_EQ(Spot().rootMoney->activeSelf(), c.expected == TaskTargetState::Pending);
    }
}

TEST_F(SpotTest, YesterdaysCompletionIsClearedBeforeTheSpotsAreSetUp) {
    OpenCafe([](auto& player) {
        // A whole day back, 24 x 3600 = 86400 s. A completion stamped with the present time would
        // leave the spot Done, as the test above shows.
        const auto yesterday = engine::WallClock::Now().AddSeconds(-86400);
        player.Data().CompletedShortTasks.push_back(
            Entry("cafe_wipe_tables", TimeUtils::ToSerializableString(yesterday)));
    });
    EXPECT_EQ(Spot().State(), TaskTargetState::Idle);
    // The old entry is removed from the record, not merely passed over when the state is chosen.
    EXPECT_TRUE(Player().Data().CompletedShortTasks.empty());
}

// The same cafe with drawing turned on, for the test that takes pictures.
class DrawnSpotTest : public SpotTest {
protected:
    DrawnSpotTest() : SpotTest(testing_support::DrawingOptions()) {}
};

TEST_F(DrawnSpotTest, ConfirmWithinThreeSecondsRunAndCollectTheCoinWhichPaysAtTheTap) {
    OpenCafe();
    // The first tap only arms the spot. Nothing is written to ShortTasks until the second tap
    // confirms it.
    TapSpot();
    EXPECT_EQ(Spot().State(), TaskTargetState::Clicked);
    eng->Seconds(3.1f);  // the window closes
    EXPECT_EQ(Spot().State(), TaskTargetState::Idle);
    EXPECT_TRUE(Player().Data().ShortTasks.empty());

    // The earlier tap has expired, so two new ones are needed: the first arms the spot and the
    // second starts the task, leaving exactly one entry.
    TapSpot();
    TapSpot();
    EXPECT_EQ(Spot().State(), TaskTargetState::Progress);
    ASSERT_EQ(Player().Data().ShortTasks.size(), 1u);
    EXPECT_EQ(Player().Data().ShortTasks[0].Id, "cafe_wipe_tables");
    // Progress follows the wall clock, which is moved by hand, and the frames that follow let the
    // bar catch up. Half a bar after 7.5 s means a task of about 15 s, so the further 8 s below,
    // 15.5 s in all, carry it past its end.
    engine::WallClock::Advance(7.5);
    eng->Seconds(0.2f);
    EXPECT_NEAR(Spot().progressImg->transform().LocalScale().x, ClickTaskTarget::scaleFull / 2, 0.05f);
    Shot("short_task_running");

    engine::WallClock::Advance(8);
    eng->Seconds(0.2f);
    // A finished task does not pay by itself: it waits as Pending until the coin is tapped.
    ASSERT_EQ(Spot().State(), TaskTargetState::Pending);
    eng->Seconds(1.5f);
    Shot("short_task_coin");

    // Both balances are read just before the tap, so the difference of 10 can come only from
    // collecting the coin.
    const int32_t cash = Player().GetCurrencyAmount(Attribute::Cash);
    const int32_t exp = Player().GetCurrencyAmount(Attribute::Exp);
    // Worked out after the 1.5 s above, so the tap goes to where the coin is by then.
    const engine::Vec2 coin = WorldToScreen(*Spot().rootMoney);
    (*eng)->Input().MoveTo(coin);
    eng->Frames(1);
    eng->TapScreen(coin);
    // Paid, removed and saved at once; the Exp reward is not the spot's to pay.
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 10);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Exp), exp);
    EXPECT_TRUE(Player().Data().PendingShortRewards.empty());
    EXPECT_TRUE(Saved().PendingShortRewards.empty());
    EXPECT_FALSE(Here("TablesSpot")->activeSelf());
    EXPECT_NE(Here("TempStartPos"), nullptr);  // the coins fly to the HUD to show it
    eng->Seconds(3);
    // The flying coins are only a display and clean up after themselves. The cash was already
    // counted before they had flown.
    EXPECT_EQ(Here("TempStartPos"), nullptr);
}

TEST_F(SpotTest, ASpotSwitchedOnAfterSetUpLearnsItsStateAndAZeroLengthTaskShowsAFullBar) {
    OpenCafe([](auto& player) { player.Data().PendingShortRewards.push_back("cafe_latte_art"); });
    // A spot made after set-up: its first tap sets it up from the record before acting.
    auto& late = TC::Scenes::BuildShortTaskSpot(Place()->gameObject().scene(), "LateSpot", {0, 2},
                                                Tasks().GetTaskById("cafe_latte_art"));
    eng->Frames(1);
    // A frame has passed and the spot still has no state. It relies on the first tap to read the
    // record, which is the path tested next.
    EXPECT_FALSE(late.IsSetUp());
    Place()->Trigger(TC::Gameplay::Services::ObjectClick(&late));
    // One tap was enough, which shows the spot became Pending before it acted. Treated as Idle, it
    // would only have asked for a confirming tap, and the reward would still be listed.
    EXPECT_EQ(Player().Data().PendingShortRewards.size(), 0u);  // it was Pending, so the tap collected

    // The task is copied because the catalogue's own object is shared. Setting the duration there
    // would change it for every other user.
    auto instant = std::make_shared<TC::Core::Data::SO::Task>(*Tasks().GetTaskById("cafe_wipe_tables"));
    instant->DurationMinutes = 0;
    auto& spot = Spot();
    spot.taskInfo = instant;
    // Setup runs again after the task is swapped, so the spot starts from the record with the new
    // one.
    spot.Setup(*Place());
    // Two clicks, as for any task: one to arm the spot and one to confirm.
    Place()->Trigger(TC::Gameplay::Services::ObjectClick(&spot));
    Place()->Trigger(TC::Gameplay::Services::ObjectClick(&spot));
    GameInstance::Instance()->Trigger(TC::Core::Services::ShortTaskUpdate(instant, 0));
    // With no duration there is nothing to divide the elapsed time by. The bar must come out full,
    // not with an undefined width.
    EXPECT_EQ(spot.progressImg->transform().LocalScale().x, ClickTaskTarget::scaleFull);
}

}  // namespace
}  // namespace city_places
