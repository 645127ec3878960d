// The cafe's story as a player plays it: the first visit to its end, a restart at each stage,
// the short task that opens the district, Maya's friendship on leaving and the rival's quest.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/Layers.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/contexts/UptownCafe.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/ShopPlacesFixture.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/TouchPoints.h"

namespace shop_places {
namespace {

using TC::Core::Data::Attribute;
using TC::Gameplay::Contexts::CafeState;
using TC::Gameplay::Contexts::UptownCafe;
using TC::Gameplay::Services::DialogueController;
using TC::Gameplay::Services::TaskHandler;

// It does nothing itself; it gives an event subscription a component of the test's own to belong
// to.
class Listener : public engine::Component {};

// Most tests set the story step and the cafe's state, open the place and then drive it through its
// own services. Place() and the helpers built on it dereference the open place, so after a
// restart, or once the player has left, the cafe must be opened again before they are used.
class Cafe : public ShopPlacesFixture {
protected:
    // The record keeps the place's state as a plain number, hence the cast. Both values are set in
    // Open's callback, so that the cafe finds them when it starts up.
    UptownCafe* OpenAt(GameState step, CafeState state = CafeState::Unvisited) {
        return Open<UptownCafe>("UptownCafe", [&](PlayerDataManager& p) {
            p.SetGameState(step);
            p.SetLocationState("UptownCafe", static_cast<int32_t>(state));
        });
    }
    UptownCafe& Place() { return *Here<UptownCafe>(); }
    DialogueController& Dialogue() { return *Place().Get<DialogueController>(); }
    TaskHandler& Panels() { return *Place().Get<TaskHandler>(); }
    // This reads the saved record and not the running place, so it shows what a restart would
    // find. It gives 1 once the task is taken, 2 once it is finished, and -1 if the record has no
    // entry for the cafe.
    int32_t SavedCafeState() {
        for (const auto& s : Saved().LocationStates)
            if (s.Id == "UptownCafe") return s.State;
        return -1;
    }
    // An object that does not exist and one that is hidden, itself or through a parent, both count
    // as not shown.
    bool Shown(const std::string& name) {
        auto* o = Place().gameObject().scene().Find(name);
        return o && o->activeInHierarchy();
    }
    // The pan, then the first visit's talk up to the first task's offer.
    void PlayToTheOffer() {
        // 420 frames, seven seconds at sixty a second, leave room for the pan of about four
        // seconds and the one-second hold after it. If the step has been reached already, the wait
        // ends at once.
        ASSERT_TRUE(eng->Until([&] { return Step() == GameState::MeetMaya; }, 60 * 7));
        ASSERT_TRUE(PlayDialogue(Dialogue(), 1));
        ASSERT_TRUE(Panels().rootDetail->activeSelf());
    }
    void TakeFirstTask() {
        eng->Seconds(0.4f);
        Panels().AcceptTask();
        eng->Frames(2);
    }
};

TEST_F(Cafe, FirstVisitPansTalksAndSavesTheTakenTaskThenPlaysOnToTheShortTasks) {
    ASSERT_TRUE(OpenAt(GameState::VisitCafe));
    auto& cam = *Place().Kamera();
    EXPECT_FALSE(Shown("HudBack"));
    EXPECT_FALSE(Shown("HudPhone"));
    EXPECT_FALSE(Shown("LatteSpot"));
    // The opening is checked along its timeline: at x -10 after three frames, at 0 after about
    // four seconds, and the step raised about a second later. The waits add up, so changing one of
    // them moves all the checks after it.
    eng->Frames(3);
    EXPECT_FLOAT_EQ(cam.transform().Position().x, -10);  // the pan starts at the counter
    eng->Seconds(4.1f);
    EXPECT_NEAR(cam.transform().Position().x, 0, 0.01f);
    EXPECT_EQ(Step(), GameState::VisitCafe);  // a second's hold before Maya talks
    eng->Seconds(1);
    EXPECT_EQ(Step(), GameState::MeetMaya);

    PlayToTheOffer();
    EXPECT_FALSE(Panels().cancelDetailBtn->interactable);  // no way round it
    // While the offer is open the place is Inactive; it becomes Active again only after the talk
    // that follows the task.
    EXPECT_EQ(Place().SceneState(), SceneState::Inactive);
    TakeFirstTask();
    EXPECT_EQ(Player().Data().CurrentTask.Id, "cafe_first_task");
    EXPECT_EQ(Place().State(), CafeState::TookTask);
    EXPECT_EQ(SavedCafeState(), 1);  // saved the moment it is taken

    const int32_t level = Player().GetCurrencyAmount(TC::Core::Data::Attribute::Level);
    // The wall clock jumps past the task's end in one go. The frames that follow are still needed
    // for the running game to notice it and raise the step.
    engine::WallClock::Advance(61);
    ASSERT_TRUE(eng->Until([&] { return Step() == GameState::FirstLevelUp; }, 180));
    EXPECT_EQ(Place().PickupCount(), 3u);  // the task's three rewards wait at Maya
    ASSERT_TRUE(eng->Until([&] { return Dialogue().gameObject().activeInHierarchy(); }, 60));
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    EXPECT_EQ(Step(), GameState::FirstMinigame);
    EXPECT_EQ(Place().State(), CafeState::TaskFinished);
    EXPECT_EQ(SavedCafeState(), 2);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::FirstMinigame));
    // Finishing the first visit leaves Maya at friend level 0. It is leaving the cafe at that
    // level that raises it to 1, which has its own test below.
    EXPECT_EQ(Player().GetFriendLevel("maya"), 0);
    EXPECT_TRUE(Place()
                    .gameObject()
                    .scene()
                    .Find("Maya")
                    ->GetComponent<TC::Gameplay::Components::NPCharacter>()
                    ->ExhaustedDialog());
    EXPECT_TRUE(Shown("LatteSpot"));
    EXPECT_TRUE(Shown("TablesSpot"));
    EXPECT_EQ(Place().SceneState(), SceneState::Active);

    // The first task's rewards are waiting; its Exp crosses a level once collected.
    Tasks().CollectPendingRewards();
    EXPECT_GE(Player().GetCurrencyAmount(TC::Core::Data::Attribute::Level), level);
}

// Once taken, the first task's panel can be closed, but it cannot be aborted: that would leave
// the story stuck. A later task can be.
TEST_F(Cafe, TheFirstTaskCannotBeCancelledNorAbortedButItsPanelClosesOnceTaken) {
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe", [](PlayerDataManager& p) {
        p.SetGameState(GameState::VisitCafe);
        // The player is prepared before the place opens. Exp goes in 5 at a time and the level is
        // read again after each step, so the loop stops at the first amount that reaches level 2,
        // whatever the thresholds are.
        p.AddStat(TC::Core::Data::Attribute::Gems, 100);
        while (p.GetCurrencyAmount(TC::Core::Data::Attribute::Level) < 2) p.AddStat(TC::Core::Data::Attribute::Exp, 5);
    }));
    PlayToTheOffer();
    EXPECT_EQ(Panels().detail.TaskName->text, Tasks().GetTaskById("cafe_first_task")->DisplayName);
    EXPECT_FALSE(Panels().cancelDetailBtn->interactable);
    EXPECT_FALSE(Panels().closeTaskBtn->gameObject().activeSelf());
    TakeFirstTask();
    EXPECT_TRUE(Panels().closeTaskBtn->gameObject().activeSelf());
    EXPECT_TRUE(Panels().finishTaskBtn->gameObject().activeSelf());
    // A running first task shows the buttons for closing the panel and for finishing now, but not
    // the one for aborting. The later task at the end of this test shows the difference.
    EXPECT_FALSE(Panels().abortTaskBtn->gameObject().activeSelf());
    // Finishing empties the single CurrentTask slot, which the next task then fills.
    Panels().FinishTaskNow(false);
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    // AcceptTask takes no id: it accepts the task whose details are open, so the details must be
    // opened first.
    Panels().OpenTaskDetail(Tasks().GetTaskById("gym_training"));
    Panels().AcceptTask();
    EXPECT_EQ(Player().Data().CurrentTask.Id, "gym_training");
    EXPECT_TRUE(Panels().abortTaskBtn->gameObject().activeSelf());
}

TEST_F(Cafe, ARestartWhileTheFirstTaskRunsShowsItsPanelAndOnceDonePlaysTheTalkAfterIt) {
    ASSERT_TRUE(OpenAt(GameState::VisitCafe));
    PlayToTheOffer();
    TakeFirstTask();
    ASSERT_EQ(SavedCafeState(), 1);

    // From here on only the saved record counts, which is why the saved state was checked just
    // before.
    Restart();
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe"));
    EXPECT_EQ(Place().State(), CafeState::TookTask);
    EXPECT_TRUE(Panels().rootActive->activeSelf());  // the running task, not the first visit again
    EXPECT_EQ(Dialogue().State(), TC::Gameplay::Services::ScrollState::idle);
    EXPECT_EQ(Step(), GameState::MeetMaya);
    EXPECT_EQ(Place().SceneState(), SceneState::Inactive);

    // Done while away: the next entry plays the talk after it.
    Restart();
    // The clock moves after the old session has ended and before the cafe is opened, so the task
    // runs out while no place is there to see it.
    engine::WallClock::Advance(61);
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe"));
    eng->Seconds(0.5f);
    EXPECT_EQ(Step(), GameState::FirstLevelUp);
    ASSERT_TRUE(Dialogue().gameObject().activeInHierarchy());
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    EXPECT_EQ(Step(), GameState::FirstMinigame);
    EXPECT_EQ(SavedCafeState(), 2);
}

TEST_F(Cafe, TheFirstShortTaskOpensTheDistrictWhereverItEnds) {
    ASSERT_TRUE(OpenAt(GameState::FirstMinigame, CafeState::TaskFinished));
    EXPECT_TRUE(Shown("LatteSpot"));
    EXPECT_FALSE(Place().Get<TC::Gameplay::Services::PointerHandler>()->Shown());  // a spot is in view
    EXPECT_FALSE(Shown("PointBack"));
    auto* spot =
        Place().gameObject().scene().Find("TablesSpot")->GetComponent<TC::Gameplay::Components::ClickTaskTarget>();
    // Starting a short task takes two clicks, with frames between them so that the first is
    // handled before the second. The list must then hold one task: the first click started
    // nothing.
    spot->ClickTask();  // picked
    eng->Frames(2);
    spot->ClickTask();  // started
    eng->Frames(2);
    ASSERT_EQ(Player().Data().ShortTasks.size(), 1u);
    engine::WallClock::Advance(30);
    ASSERT_TRUE(eng->Until([&] { return Step() == GameState::ExploreHarlem; }, 240));
    eng->Frames(2);
    EXPECT_TRUE(Shown("PointBack"));
    EXPECT_TRUE(Shown("HudBack"));
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::ExploreHarlem));
    // The hint to leave was a yellow "< out" that looked like a button and swallowed taps: it
    // takes none, and points up at the back button from under it.
    auto* hint = Place().gameObject().scene().Find("PointBack");
    engine::Rect hand, back;
    ASSERT_TRUE(testing_support::ScreenRect(*hint, hand));
    ASSERT_TRUE(testing_support::ScreenRect(*Place().gameObject().scene().Find("HudBack"), back));
    // The hand's centre: a rectangle at (20, 100) measuring 40 by 60 gives (40, 130).
    engine::Vec2 middle{hand.x + hand.w / 2, hand.y + hand.h / 2};
    // The raycast returns what a touch at that point would reach, and this must be neither the
    // hint nor anything inside it.
    EXPECT_FALSE(testing_support::Within((*eng)->UIEvents().Raycast(middle), *hint));
    EXPECT_FALSE(hint->GetComponentInChildren<engine::ui::Text>());
    // The hand must sit in the back button's column, their centres within 2 pixels, and start no
    // higher than the button's lower edge.
    EXPECT_NEAR(hand.x + hand.w / 2, back.x + back.w / 2, 2);
    EXPECT_GE(hand.y, back.y + back.h);
}

TEST_F(Cafe, AShortTaskLeftRunningStillOpensTheDistrictWhenItEndsElsewhere) {
    ASSERT_TRUE(OpenAt(GameState::FirstMinigame, CafeState::TaskFinished));
    auto* spot =
        Place().gameObject().scene().Find("LatteSpot")->GetComponent<TC::Gameplay::Components::ClickTaskTarget>();
    spot->ClickTask();
    eng->Frames(2);
    spot->ClickTask();
    eng->Frames(2);
    ASSERT_EQ(Player().Data().ShortTasks.size(), 1u);
    // The cafe must be gone before the clock moves; otherwise the task could end with the cafe
    // still open, which is the case the test before this one covers.
    Place().ExitLocation();
    ASSERT_TRUE(eng->Until([&] { return !Here<UptownCafe>(); }, 120));
    engine::WallClock::Advance(30);
    ASSERT_TRUE(eng->Until([&] { return Step() == GameState::ExploreHarlem; }, 240));
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::ExploreHarlem));
}

TEST_F(Cafe, ATaskDoneWhilePickupsLieAddsOnlyTheMissingOnes) {
    ASSERT_TRUE(OpenAt(GameState::ExploreHarlem, CafeState::TaskFinished));
    // Two tasks wait for payment but only the cafe's own has its pickups here: three in all, with
    // none added for the gym's task.
    ASSERT_EQ(Place().PickupCount(), 0u);
    // Maya's task done while another place's task waits: one set of pickups, at Maya only.
    Player().Data().PendingRewards = {"cafe_first_task", "gym_training"};
    Place().SpawnMissingRewards();
    ASSERT_EQ(Place().PickupCount(), 3u);
    // The task is written straight into the record, past the usual way of accepting it, so the
    // timers have to be refreshed to take notice of it.
    Player().Data().CurrentTask = {"cafe_first_task", "2026-12-26T09:00:00+01:00"};
    Tasks().RefreshTimers();
    ASSERT_TRUE(eng->Until([&] { return Player().Data().CurrentTask.Id.empty(); }, 240));
    eng->Frames(2);
    // Three are already lying there, so the finished task has nothing to add; a second full set
    // would make six.
    EXPECT_EQ(Place().PickupCount(), 3u);
}

// Pickups hopped onto Maya (a tap on one started her talk) or out of the camera's reach.
TEST_F(Cafe, PickupsLandClearOfEveryOtherTargetAndWithinReach) {
    ASSERT_TRUE(OpenAt(GameState::ExploreHarlem, CafeState::TaskFinished));
    auto* cam = Place().Get<TC::Gameplay::Services::CameraController>();
    ASSERT_NE(cam, nullptr);
    const auto& bounds = cam->cameraBounds;
    // Twelve rounds of three pickups give 36 landings to check. Each round puts the reward back
    // into the record, as collecting it at the end of the round takes it out.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Player().Data().PendingRewards = {"cafe_first_task"};
        Place().SpawnMissingRewards();
        ASSERT_EQ(Place().PickupCount(), 3u);
        eng->Seconds(2.5f);  // the hops are over
        const auto pickups = (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
        for (auto* pickup : pickups) {
            const engine::Vec3 p = pickup->transform().Position();
            const float r = pickup->gameObject().GetComponent<engine::physics::CircleCollider2D>()->radius;
            // The extents are half the size of the bounds, and the pickup's whole circle has to
            // fit, not just its centre. With a centre of 0, extents of 10 and a radius of 0.5, x
            // must lie between -9.5 and 9.5.
            EXPECT_GE(p.x - r, bounds.center.x - bounds.extents.x);
            EXPECT_LE(p.x + r, bounds.center.x + bounds.extents.x);
            // Nine points are tried for each pickup: eight on the rim, 45 degrees (0.785398
            // radians) apart, and the centre when i is 8. For i = 2 the angle is 90 degrees and
            // the point is (p.x, p.y + r).
            for (int i = 0; i <= 8; ++i) {
                const float a = static_cast<float>(i) * 0.785398f;
                const engine::Vec2 at =
                    i == 8 ? engine::Vec2{p.x, p.y} : engine::Vec2{p.x + r * std::cos(a), p.y + r * std::sin(a)};
                // The pickup is found at its own points too, so hits on pickups are skipped; they
                // may also overlap each other. Anything else clickable there is a failure.
                for (auto* hit :
                     engine::physics::Physics2D::OverlapPointAll(**eng, at, TC::Core::Data::Layers::CLICKABLE))
                    if (!hit->gameObject().GetComponent<TC::Gameplay::Components::WorldCurrency>())
                        ADD_FAILURE() << "a pickup lies on " << hit->gameObject().name();
            }
        }
        for (auto* pickup : pickups) pickup->CollectThisCurrency();
        // The collected pickups get time to fly off before the next round spawns and counts its
        // own.
        eng->Seconds(3);
    }
}

// One tap collects the whole reward: the pickups left lying were already paid and drifted off.
TEST_F(Cafe, ATapOnAPickupTakesItBeforeMayaAndTheRestOfItsRewardGoesWithIt) {
    ASSERT_TRUE(OpenAt(GameState::ExploreHarlem, CafeState::TaskFinished));
    Player().Data().PendingRewards = {"cafe_first_task"};
    Place().SpawnMissingRewards();
    eng->Seconds(2.5f);
    const int32_t cash = Player().GetCurrencyAmount(TC::Core::Data::Attribute::Cash);
    auto pickups = (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
    ASSERT_EQ(pickups.size(), 3u);
    // One laid over Maya's middle, as a hop used to leave it: the tap there is the pickup's.
    auto* maya = Place().gameObject().scene().Find("Maya");
    ASSERT_NE(maya, nullptr);
    const engine::Vec3 body = maya->transform().Position() + engine::Vec3{0, 1.5f, 0};
    auto& first = *pickups.front();
    // Only x and y are moved; the pickup keeps its own depth, so the test does not itself bring it
    // in front of Maya.
    first.transform().SetPosition({body.x, body.y, first.transform().Position().z});
    // The counter is shared with the handler, which the place may keep after this test's locals
    // are gone.
    auto talks = std::make_shared<int>(0);
    // The listener lives in the persistent scene, so it does not depend on the cafe's scene
    // staying loaded.
    auto& listener = (*eng)->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Listener>();
    Place().Subscribe(TC::Core::System::EventHandler<TC::Gameplay::Services::DialogStart>(
        &listener, talks.get(), [talks](const auto&) { ++*talks; }));
    // The tap point is worked out after the pickup has been moved, as its old place would miss
    // both it and Maya.
    const engine::Vec2 at = engine::render::Camera::Main(**eng)->WorldToScreen(first.transform().Position());
    (*eng)->Input().MoveTo(at);
    eng->Frames(1);
    eng->TapScreen(at);
    eng->Frames(1);
    // One frame after the tap the count must be 0 and not 2: the other two pickups are taken along
    // with the tapped one.
    EXPECT_EQ(Place().PickupCount(), 0u) << "the rest of the reward was left lying";
    eng->Seconds(3);
    EXPECT_EQ(*talks, 0) << "the tap started Maya's talk";
    EXPECT_TRUE(Player().Data().PendingRewards.empty());
    int32_t paid = 0;
    // The expected sum comes from the task's own reward list, adding up its Cash entries and
    // skipping other kinds, so a change to the task's amounts does not break the test.
    for (const auto& reward : Tasks().GetTaskById("cafe_first_task")->Rewards)
        if (reward.Type == TC::Core::Data::Attribute::Cash) paid += reward.Value;
    EXPECT_EQ(Player().GetCurrencyAmount(TC::Core::Data::Attribute::Cash), cash + paid) << "paid once";
}

// The first pickup pays the whole task, and the others go with it: each label rises only as its
// own pickup's icons land, never at once with the payment.
TEST_F(Cafe, EachPickupOfAPaidTaskReachesItsLabelOnlyWhenItFlies) {
    using TC::Core::Utilities::NumberUtils;
    using TC::Gameplay::Components::WorldCurrency;
    // The waiting reward is in the record before the cafe opens, so the pickups counted next are
    // put there by the entry itself, with no call from the test.
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe", [](PlayerDataManager& p) {
        p.SetGameState(GameState::ExploreHarlem);
        p.SetLocationState("UptownCafe", static_cast<int32_t>(CafeState::TaskFinished));
        p.Data().PendingRewards = {"cafe_first_task"};
    }));
    ASSERT_EQ(Place().PickupCount(), 3u);
    eng->Seconds(2.5f);  // the hops are over
    auto& hud = *Place().Get<TC::Gameplay::Services::PlayerInfo>();
    const auto label = [&](Attribute a) {
        // Any attribute other than Cash gives the followers' label, so this helper is meant for
        // those two alone. A missing label gives a text that fails the comparison instead of a
        // null dereference.
        auto& l = a == Attribute::Cash ? hud.labelMoney : hud.labelFollower;
        return l.Get() ? l->text : std::string("(no label)");
    };
    const auto shows = [](int32_t amount) { return NumberUtils::FormatAmount(amount, 4); };
    const int32_t cash = Player().GetCurrencyAmount(Attribute::Cash);
    const int32_t followers = Player().GetCurrencyAmount(Attribute::Followers);
    // Collected pickups are passed over because they may still exist while their icons fly. The
    // result is null when none of that kind is left.
    const auto pickup = [&](Attribute a) -> WorldCurrency* {
        for (auto* p : (*eng)->FindObjectsOfType<WorldCurrency>())
            if (!p->Collected() && p->CurrencyAttribute() == a) return p;
        return nullptr;
    };
    ASSERT_TRUE(pickup(Attribute::Exp) && pickup(Attribute::Cash) && pickup(Attribute::Followers));
    // The amounts are read before anything is collected, since afterwards the lookup no longer
    // returns these pickups.
    const int32_t cashReward = pickup(Attribute::Cash)->Amount();
    const int32_t followerReward = pickup(Attribute::Followers)->Amount();

    // The Exp pickup goes first because neither label under test shows Exp. Two frames later the
    // record holds the new cash while both labels must still show the old amounts.
    pickup(Attribute::Exp)->CollectThisCurrency();
    eng->Frames(2);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + cashReward);  // paid, and saved
    EXPECT_TRUE(Saved().PendingRewards.empty());
    EXPECT_EQ(label(Attribute::Cash), shows(cash)) << "before the cash icons land";
    EXPECT_EQ(label(Attribute::Followers), shows(followers)) << "before the follower icons land";
    eng->Seconds(8);  // the flights go one after the other
    EXPECT_EQ(label(Attribute::Cash), shows(cash + cashReward));
    EXPECT_EQ(label(Attribute::Followers), shows(followers + followerReward));
    // The amounts are checked again after all flights: had each pickup paid the task by itself,
    // the gain would now be larger than one reward.
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + cashReward);  // never paid twice
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + followerReward);
}

TEST_F(Cafe, AnOldRecordAtTheShortTasksWithOneDoneIsRaisedOnEntry) {
    ASSERT_TRUE(OpenAt(GameState::FirstMinigame, CafeState::TaskFinished));
    // First the step is shown to stay as it is with no short task done, so the rise after the
    // restart can only come from the entry added below.
    eng->Seconds(0.2f);
    ASSERT_EQ(Step(), GameState::FirstMinigame);
    Player().Data().CompletedShortTasks.emplace_back("cafe_wipe_tables", "2026-12-26T10:00:00+01:00");
    // The change is made in memory, so it must be saved before the restart, or the new session
    // would not see it.
    Player().SaveData();
    Restart();
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe"));
    EXPECT_EQ(Step(), GameState::ExploreHarlem);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::ExploreHarlem));
}

TEST_F(Cafe, LeavingMakesMayaAFriendOnlyFromLevelZero) {
    // One level below zero, zero itself and one above: -1 stays -1, 0 becomes 1 and 2 stays 2.
    // Each pass starts afresh, so no level carries over from the pass before.
    for (const int32_t level : {-1, 0, 2}) {
        SCOPED_TRACE(level);
        Start({});
        ASSERT_TRUE(Open<UptownCafe>("UptownCafe", [&](PlayerDataManager& p) {
            p.SetGameState(GameState::ExploreHarlem);
            p.SetLocationState("UptownCafe", 2);
            p.SetFriendLevel("maya", level);
        }));
        eng->Seconds(1);
        // The back press is sent to the place as an event, and the level is read only once the
        // cafe is gone, as the friendship changes on the way out.
        TC::Core::System::BackPress press("UptownCafe");
        Place().Trigger(press);
        ASSERT_TRUE(eng->Until([&] { return !Here<UptownCafe>(); }, 120));
        EXPECT_EQ(Player().GetFriendLevel("maya"), level == 0 ? 1 : level);
    }
}

TEST_F(Cafe, MayasDailyTalkGivesItsPointsOnceADay) {
    ASSERT_TRUE(OpenAt(GameState::ExploreHarlem, CafeState::TaskFinished));
    Player().SetFriendLevel("maya", 1);
    eng->Seconds(0.5f);
    const auto talk = [&] {
        auto* maya = Place().gameObject().scene().Find("Maya");
        const auto at = maya->transform().Position() + engine::Vec3{0, 1.2f, 0};
        eng->TapScreen(Place().Kamera()->WorldToScreen(at));
        ASSERT_TRUE(eng->Until([&] { return Dialogue().State() != TC::Gameplay::Services::ScrollState::idle; }, 240));
        ASSERT_TRUE(PlayDialogue(Dialogue()));
        eng->Seconds(2);  // the walk-back and the popup
    };
    talk();
    const int32_t points = Player().GetOrCreateFriend("maya").Point;
    const int32_t level = Player().GetFriendLevel("maya");
    // Either sign of a gain will do: if the points just fill a level, the level may rise while the
    // points left over are 0.
    EXPECT_TRUE(points > 0 || level > 1);
    EXPECT_TRUE(Player().GetOrCreateDialogState("maya").ClaimedPoint);
    talk();
    // The second talk still plays to its end, but with the day's points already claimed neither
    // the points nor the level may move.
    EXPECT_EQ(Player().GetOrCreateFriend("maya").Point, points);
    EXPECT_EQ(Player().GetFriendLevel("maya"), level);
}

TEST_F(Cafe, TheRivalsQuestPlaysAtMeetRayAndRaisesTheStepOnce) {
    ASSERT_TRUE(OpenAt(GameState::MeetRay, CafeState::TaskFinished));
    EXPECT_TRUE(Shown("Reina"));
    EXPECT_FALSE(Shown("HudBack"));
    // Nothing is tapped here: the quest's talk must be open as soon as the cafe is, and the way
    // out stays hidden until it ends.
    ASSERT_TRUE(Dialogue().gameObject().activeInHierarchy());
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    EXPECT_EQ(Step(), GameState::GoToQueen);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::GoToQueen));
    EXPECT_TRUE(Shown("HudBack"));
}

}  // namespace
}  // namespace shop_places

namespace shop_places {
namespace {

class DrawnCafe : public ShopPlacesFixture {
protected:
    DrawnCafe() : ShopPlacesFixture(true) {}
};

// Nothing told a new player to tap the first task's coins; left lying, its Exp never came and
// Barnes's level-2 task could not be taken.
TEST_F(DrawnCafe, TheFirstTasksPickupsArePointedAtOnceTheTalkAfterItEnds) {
    ASSERT_TRUE(Open<UptownCafe>("UptownCafe", [](PlayerDataManager& p) {
        p.SetGameState(GameState::MeetMaya);
        p.SetLocationState("UptownCafe", static_cast<int32_t>(CafeState::TookTask));
        p.Data().CurrentTask = {"cafe_first_task",
                                TC::Core::Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now())};
    }));
    // The task starts at the present time and the timers take it up before the clock jumps, so it
    // ends during this session, with the cafe open.
    Tasks().RefreshTimers();
    engine::WallClock::Advance(61);
    auto* place = Here<UptownCafe>();
    auto& talk = *place->Get<DialogueController>();
    ASSERT_TRUE(eng->Until([&] { return Step() == GameState::FirstLevelUp; }, 180));
    ASSERT_TRUE(eng->Until([&] { return talk.gameObject().activeInHierarchy(); }, 60));
    // Counts the pickups whose "Marker" child is visible; one without such a child, or with it
    // hidden, is left out.
    const auto markers = [&] {
        size_t shown = 0;
        for (auto* pickup : (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>())
            if (auto* m = pickup->gameObject().Find("Marker"); m && m->activeInHierarchy()) ++shown;
        return shown;
    };
    EXPECT_EQ(place->PickupCount(), 3u);
    // All three pickups are already there but none is marked; the markers come on when the talk
    // ends, which the same count shows afterwards.
    EXPECT_EQ(markers(), 0u);  // not while Maya talks
    ASSERT_TRUE(PlayDialogue(talk));
    EXPECT_EQ(markers(), 3u);
    eng->Seconds(2.5f);  // the coins have landed
    Shot("places/cafe_first_task_pickups");
}

// Aborting the first task would leave the cafe closed for good and its Exp never paid: in a later
// session neither the cafe's panel nor the home's banner offers it.
TEST_F(DrawnCafe, InALaterSessionTheFirstTaskCannotBeAbortedInAnyPlace) {
    // The first pass sets up the record in the cafe. The second restarts and goes to the home with
    // what was saved, so the order of the two scenes matters.
    bool first = true;
    for (const std::string scene : {"UptownCafe", "HarlemApartment"}) {
        SCOPED_TRACE(scene);
        if (!first) Restart();
        // Opening through the shared base type lets the same code serve both scenes.
        auto* place = Open<TC::Gameplay::Contexts::Location>(scene, [&](PlayerDataManager& p) {
            if (!first) return;
            p.SetGameState(GameState::MeetMaya);
            p.SetLocationState("UptownCafe", static_cast<int32_t>(CafeState::TookTask));
            p.Data().CurrentTask = {"cafe_first_task",
                                    TC::Core::Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now())};
        });
        ASSERT_TRUE(place);
        if (first) Tasks().RefreshTimers();  // the record was changed after the timers started
        first = false;
        auto& panels = *place->Get<TaskHandler>();
        // A place may already show the running task's panel on entry. If it does not, the event of
        // a click on the banner opens it, as a player would.
        if (!panels.rootActive->activeSelf()) place->Trigger(TC::Gameplay::Services::NotificationClick{});
        ASSERT_TRUE(panels.rootActive->activeSelf());
        EXPECT_FALSE(panels.abortTaskBtn->gameObject().activeSelf());
        eng->Seconds(0.5f);
        Shot("places/first_task_later_session_" + scene);
        // The call goes past the hidden button straight to the service, which has to refuse by
        // itself; the saved record must still name the task.
        panels.AbortActiveTask(false);  // nor by any other way
        EXPECT_EQ(Saved().CurrentTask.Id, "cafe_first_task");
    }
}

TEST_F(DrawnCafe, TheCafeWithItsHudBannerMayaAndTheShortTasks) {
    ASSERT_TRUE(Open<TC::Gameplay::Contexts::UptownCafe>("UptownCafe", [](PlayerDataManager& p) {
        // This step, together with state 2 (the first task finished), is the stage at which the
        // short tasks' spots are shown, so the picture has them in it.
        p.SetGameState(GameState::FirstMinigame);
        p.SetLocationState("UptownCafe", 2);
        p.SetFriendLevel("maya", 0);
    }));
    eng->Seconds(1.5f);
    Shot("place_cafe");
}

}  // namespace
}  // namespace shop_places
