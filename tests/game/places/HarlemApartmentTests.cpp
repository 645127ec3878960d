// The home's tutorial through the real scene: the first arrival, the phone step, Maya's talks
// around the first show, and a restart at each stage going on where it was.
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/Task.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/contexts/HarlemApartment.h"
#include "game/gameplay/services/LevelUpPanel.h"
#include "game/gameplay/services/NotificationController.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/Files.h"
#include "tests/support/ScreenRects.h"

namespace {

using namespace places_support;
using TC::Core::Data::Attribute;
using TC::Gameplay::Contexts::HarlemApartment;
using TC::Gameplay::Contexts::HarlemApartmentState;

// One string is the scene name to open and restart, the key of the saved place state and the id
// sent with a back press, so a change here reaches all three.
constexpr const char* Home = "HarlemApartment";

struct ApartmentTest : PlacesFixture {
    HarlemApartment& H() { return *As<HarlemApartment>(); }
    bool OpenAt(GameState step, HarlemApartmentState saved) {
        return Open(Home, [&](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(step);
            p.SetLocationState(Home, static_cast<int32_t>(saved));
        });
    }
    bool MayaShown() { return Shown("Maya"); }
    // As OpenAt, on a disk that takes no more saves from then on.
    bool OpenFailingAt(GameState step, HarlemApartmentState saved) {
        if (!title_screen::BootToTitle(E())) return false;
        Player().Data().GameState = static_cast<int32_t>(step);
        Player().SetLocationState(Home, static_cast<int32_t>(saved));
        Player().SaveData();
        testing_support::BlockSaves(E().DataDir());
        return Load(Home);
    }
};

TEST_F(ApartmentTest, FirstArrivalGlidesPlaysTheMonologueAndPointsAtThePhoneWithoutSaving) {
    ASSERT_TRUE(OpenAt(GameState::TeleportHarlem, HarlemApartmentState::Initial));
    EXPECT_EQ(H().SceneState(), SceneState::Inactive);
    EXPECT_EQ(Saved().LastScene, Home);
    // Together with the check after the talk this proves the glide: the camera begins beyond x = 4
    // and must stand at 0, within 0.01, once the monologue is over.
    EXPECT_GT(H().Kamera()->transform().Position().x, 4.0f);  // starts at the far end
    EXPECT_FALSE(Shown("HomeBack"));
    EXPECT_EQ(PlayTalk(), "apartment_monologue");
    EXPECT_NEAR(H().Kamera()->transform().Position().x, 0, 0.01f);
    // Player() and H() show the state in memory, which has moved on to CheckPhone, while Saved()
    // below must still hold TeleportHarlem.
    EXPECT_EQ(Player().GameState(), GameState::CheckPhone);
    EXPECT_EQ(H().State(), HarlemApartmentState::CheckPhone);
    EXPECT_TRUE(Shown("PhonePointer"));
    EXPECT_TRUE(Shown("HudPhone"));
    // Nothing of the phone step is on file: a restart now replays the arrival.
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::TeleportHarlem));
    ASSERT_TRUE(Restart(Home));
    EXPECT_EQ(H().State(), HarlemApartmentState::Initial);
}

TEST_F(ApartmentTest, BackFromTheProfileAtStepFiveFreesTheHomeAndSaves) {
    ASSERT_TRUE(OpenAt(GameState::TeleportHarlem, HarlemApartmentState::Initial));
    ASSERT_EQ(PlayTalk(), "apartment_monologue");
    ASSERT_TRUE(H().OpenOnTop("Profile", 0.2f));
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().Find("Profile") != nullptr; }));
    E().Seconds(0.5f);
    Player().SetGameState(GameState::VisitCafe);  // what the phone monologue ends in
    // The test makes no call on the home between this unload and the checks, so the move from
    // CheckPhone to Ready, and its save, must follow from the new step and the closing of the
    // scene on top.
    E()->Scenes().UnloadAsync(*E()->Scenes().Find("Profile"));
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().Find("Profile") == nullptr; }));
    E().Seconds(0.5f);
    EXPECT_EQ(H().State(), HarlemApartmentState::Ready);
    EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::Ready));
    EXPECT_TRUE(Shown("HomeBack"));
    EXPECT_FALSE(Shown("PhonePointer"));
    // Exactly 1 means the phone is at rest; while it pulses the scale rises above 1, as the
    // LiveReady case further down checks.
    EXPECT_EQ(Here("HudPhone")->transform().LocalScale().x, 1.0f);
}

// The whole phone step as a player plays it: the phone, its social app, the phone monologue in
// the profile, and home again with the way out.
TEST_F(ApartmentTest, ThePhoneStepThroughTheProfileFreesTheHome) {
    ASSERT_TRUE(OpenAt(GameState::TeleportHarlem, HarlemApartmentState::Initial));
    ASSERT_EQ(PlayTalk(), "apartment_monologue");
    E().Seconds(0.5f);
    ASSERT_TRUE(Tap("HudPhone"));
    E().Seconds(0.5f);
    ASSERT_TRUE(Shown("AppSocial"));
    ASSERT_TRUE(Tap("AppSocial"));
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().Find("Profile") != nullptr; }, 240));
    E().Seconds(1);
    // Taps once per frame until the profile closes itself. The cap of 3000 passes turns a talk
    // that never ends into a failed assertion below instead of a hang.
    for (int i = 0; i < 3000 && E()->Scenes().Find("Profile"); ++i) {
        // The scene is looked up again on every pass because the frame stepped at the end of the
        // last one may have unloaded it, leaving an older pointer dangling.
        if (auto* scene = E()->Scenes().Find("Profile"))
            for (auto* root : scene->RootObjects())
                if (auto* d = root->GetComponentInChildren<TC::Gameplay::Services::DialogueController>()) d->Tap();
        E().Frames(1);
    }
    ASSERT_EQ(E()->Scenes().Find("Profile"), nullptr);
    E().Seconds(0.5f);
    EXPECT_EQ(Player().GameState(), GameState::VisitCafe);
    EXPECT_EQ(H().State(), HarlemApartmentState::Ready);
    EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::Ready));
    EXPECT_TRUE(Shown("HomeBack"));
}

// On a disk that takes no saves, every entry still plays: the new player's monologue, Maya's talk
// at step 14, and the level-up popup's OK leads on to Maya's next talk. The player is told once,
// with the cause, and the first save that goes through again writes all that was played.
TEST_F(ApartmentTest, WithSavesFailingEveryStepOfTheHomeStillPlays) {
    ASSERT_TRUE(OpenFailingAt(GameState::TeleportHarlem, HarlemApartmentState::Initial));
    EXPECT_EQ(PlayTalk(), "apartment_monologue");
    EXPECT_EQ(H().State(), HarlemApartmentState::CheckPhone);
    EXPECT_TRUE(Shown("PhonePointer"));
    const std::string told = game_run::SaveNoticeText(E());
    EXPECT_NE(told.find("Progress cannot be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("player.json.tmp"), std::string::npos) << told;

    struct Case {
        GameState step;
        HarlemApartmentState saved;
        const char* talk;
        GameState after;
    };
    for (const Case& c : {Case{GameState::GoLive, HarlemApartmentState::Ready, "maya_live", GameState::ChangeWardrobe},
                          // AfterLive on file: the level-up popup's cash is still due.
                          Case{GameState::ProfileExplanation, HarlemApartmentState::AfterLive, "maya_profile",
                               GameState::ProfileExplanation}}) {
        SCOPED_TRACE(c.talk);
        keep.clear();
        eng.reset();
        eng.emplace(Options({}));
        ASSERT_TRUE(OpenFailingAt(c.step, c.saved));
        if (c.step == GameState::ProfileExplanation) {
            auto* popup = H().Get<TC::Gameplay::Services::LevelUpPanel>();
            ASSERT_TRUE(popup->IsShown());
            E().Seconds(2);  // popped in
            const int cash = Player().GetCurrencyAmount(Attribute::Cash);
            ASSERT_TRUE(Tap("LevelUpOK"));
            EXPECT_FALSE(popup->IsShown());
            EXPECT_GT(Player().GetCurrencyAmount(Attribute::Cash), cash);
        } else {
            EXPECT_TRUE(MayaShown());
        }
        EXPECT_EQ(PlayTalk(), c.talk);
        EXPECT_EQ(Player().GameState(), c.after);
        EXPECT_FALSE(game_run::SaveNoticeText(E()).empty());
    }

    // Room on the disk again: the next save writes the whole record, and the notice goes.
    std::filesystem::remove_all(E().DataDir() / "Saves" / "player.json.tmp");
    EXPECT_TRUE(Player().SaveData());
    EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::ProfileTutorial));
    int savedCash = 0;
    for (const auto& stat : Saved().Stats)
        if (stat.Type == Attribute::Cash) savedCash = stat.Value;
    EXPECT_EQ(savedCash, Player().GetCurrencyAmount(Attribute::Cash));  // the level-up's reward
    EXPECT_TRUE(game_run::SaveNoticeText(E()).empty());
}

// A return at step 4 by any other way left the home Initial on file; later entries replayed the
// arrival and the step-14 talk never came.
TEST_F(ApartmentTest, EntryAtStepFiveOrLaterWithTheHomeStillInitialSkipsTheArrival) {
    ASSERT_TRUE(OpenAt(GameState::GoLive, HarlemApartmentState::Initial));
    // Ready must be on file straight after the entry, before any talk is played; the talk then
    // moves the saved state on to MayaTalk together with the step.
    EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::Ready));
    EXPECT_TRUE(MayaShown());
    EXPECT_EQ(PlayTalk(), "maya_live");
    EXPECT_EQ(Player().GameState(), GameState::ChangeWardrobe);
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::ChangeWardrobe));
    EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::MayaTalk));
}

// A restart at each of the steps around the first show goes on there.
TEST_F(ApartmentTest, ARestartAtEachStepAroundTheFirstShowGoesOn) {
    struct Case {
        GameState step;
        HarlemApartmentState saved;
        bool maya;
    };
    for (const Case& c : {Case{GameState::LiveReady, HarlemApartmentState::MayaTalk, false},
                          Case{GameState::AfterLive, HarlemApartmentState::MayaTalk, true},
                          Case{GameState::ProfileExplanation, HarlemApartmentState::ProfileTutorial, true},
                          Case{GameState::ProfileExplanationEnd, HarlemApartmentState::ProfileTutorial, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        keep.clear();
        eng.reset();
        eng.emplace(Options({}));
        ASSERT_TRUE(OpenAt(c.step, c.saved));
        EXPECT_EQ(MayaShown(), c.maya);
        if (c.step == GameState::LiveReady) {
            EXPECT_TRUE(Shown("LivePointer"));
            E().Seconds(0.4f);
            EXPECT_GT(Here("HudPhone")->transform().LocalScale().x, 1.0f);  // pulsing
        } else if (c.step == GameState::AfterLive) {
            EXPECT_EQ(PlayTalk(), "maya_after_live");
            EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::ProfileExplanation));
            EXPECT_TRUE(H().Get<TC::Gameplay::Services::LevelUpPanel>()->IsShown());
        } else if (c.step == GameState::ProfileExplanation) {
            EXPECT_FALSE(H().Get<TC::Gameplay::Services::LevelUpPanel>()->IsShown());  // paid before
            EXPECT_EQ(PlayTalk(), "maya_profile");
            EXPECT_TRUE(Shown("ProfilePointer"));
        } else {
            EXPECT_EQ(PlayTalk(), "maya_profile_end");
            EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::TyBarnesTask));
            EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::Completed));
            E().Seconds(1.5f);
            EXPECT_FALSE(MayaShown());
            EXPECT_EQ(H().SceneState(), SceneState::Active);
        }
    }
}

// The level-up popup pays its cash once: a restart before OK shows it again, one after OK does
// not, however often the game starts at that step; Maya's explanation comes again either way.
TEST_F(ApartmentTest, TheLevelUpPopupPaysOnceWhateverTheRestarts) {
    for (const bool okBeforeRestart : {true, false}) {
        SCOPED_TRACE(okBeforeRestart);
        keep.clear();
        eng.reset();
        eng.emplace(Options({}));
        ASSERT_TRUE(OpenAt(GameState::AfterLive, HarlemApartmentState::MayaTalk));
        const int32_t cash = Player().GetCurrencyAmount(Attribute::Cash);
        ASSERT_EQ(PlayTalk(), "maya_after_live");
        auto* popup = H().Get<TC::Gameplay::Services::LevelUpPanel>();
        ASSERT_TRUE(popup->IsShown());
        const int32_t reward = popup->CashReward();
        ASSERT_GT(reward, 0);
        E().Seconds(1.5f);
        if (okBeforeRestart) popup->PressOK();
        for (int start = 0; start < 3; ++start) {
            ASSERT_TRUE(Restart(Home));
            popup = H().Get<TC::Gameplay::Services::LevelUpPanel>();
            EXPECT_EQ(popup->IsShown(), !okBeforeRestart && start == 0) << start;
            if (popup->IsShown()) {
                E().Seconds(1.5f);
                popup->PressOK();
            }
            EXPECT_EQ(PlayTalk(), "maya_profile") << start;
            EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::ProfileExplanation));
        }
        EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + reward);
        EXPECT_EQ(SavedPlaceState(Home), static_cast<int>(HarlemApartmentState::ProfileTutorial));
    }
}

TEST_F(ApartmentTest, StatEffectsShowSignAndColour) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask, HarlemApartmentState::Completed));
    engine::ui::Text label;
    const struct {
        int value;
        std::string text;
        engine::Color color;
    } cases[] = {{-5, "-5", {1, 0, 0, 1}},
                 {0, "+0", {0x3A / 255.0f, 0x3A / 255.0f, 0x3A / 255.0f, 1}},
                 {25, "+25", {0, 1, 0, 1}}};
    for (const auto& c : cases) {
        HarlemApartment::SetLabelValue(label, c.value);
        EXPECT_EQ(label.text, c.text);
        EXPECT_FLOAT_EQ(label.color.r, c.color.r);
        EXPECT_FLOAT_EQ(label.color.g, c.color.g);
    }
    EXPECT_EQ(H().labelCharm->text, "+5");
}

// The first pickup of a task pays all of that task's rewards once and saves; the others only fly;
// Gems are collected too.
TEST_F(ApartmentTest, TheFirstPickupOfATaskPaysItAllOnceAndEveryKindIsCollectable) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask, HarlemApartmentState::Completed));
    auto task = Tasks().GetTaskById("cafe_first_task");  // Maya's: she stands here too
    ASSERT_TRUE(task);
    H().maya->gameObject().SetActive(true);
    // The pending list holds task ids, and SpawnMissingRewards lays out the rewards of the tasks
    // named in it, so the id has to be there before the call.
    Player().Data().PendingRewards = {task->Id};
    // Both stats are read before anything is clicked, so the checks below measure only what the
    // pickups pay.
    const int cash = Player().GetStat(Attribute::Cash, true);
    const int followers = Player().GetStat(Attribute::Followers, true);
    H().SpawnMissingRewards();
    H().SpawnMissingRewards();  // a second call adds none
    // One pickup lies there for each entry in the task's rewards, even after two spawn calls.
    ASSERT_EQ(H().PickupCount(), task->Rewards.size());
    E().Seconds(2.5f);  // hopped down
    auto pickups = E()->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
    ASSERT_FALSE(pickups.empty());
    // A single click has to pay the whole task, 50 cash and 20 followers, and take its id off the
    // saved record while the remaining pickups still lie there. A restart at this point therefore
    // cannot pay it again.
    H().Trigger(TC::Gameplay::Services::ObjectClick(pickups.front()->clickTarget.Get()));
    EXPECT_TRUE(Saved().PendingRewards.empty());
    EXPECT_EQ(Saved().PendingRewards.size(), 0u);
    const int cashPaid = Player().GetStat(Attribute::Cash, true);
    EXPECT_EQ(cashPaid, cash + 50);
    EXPECT_EQ(Player().GetStat(Attribute::Followers, true), followers + 20);
    // The search can still return the pickup already clicked, so Collected() filters it out and
    // each remaining one gets its first click here.
    for (auto* p : E()->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>())
        if (!p->Collected()) H().Trigger(TC::Gameplay::Services::ObjectClick(p->clickTarget.Get()));
    E().Seconds(3);
    EXPECT_EQ(H().PickupCount(), 0u);
    EXPECT_EQ(Player().GetStat(Attribute::Cash, true), cashPaid);  // the flights only show it

    // A Gems pickup of a task is collected like any other.
    auto gems = std::make_shared<TC::Core::Data::SO::Task>(*task);
    // The id and rewards are changed on a copy, which leaves the task held by the task service as
    // it was for later lookups.
    gems->Id = "gem_gift";
    gems->Rewards = {{Attribute::Gems, 3}};
    // SpawnRewards is called directly, so this pickup appears without its task being on the
    // pending list.
    H().SpawnRewards(*gems);
    ASSERT_EQ(H().PickupCount(), 1u);
    for (auto* p : E()->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>())
        if (!p->Collected()) H().Trigger(TC::Gameplay::Services::ObjectClick(p->clickTarget.Get()));
    E().Seconds(0.2f);
    EXPECT_EQ(H().PickupCount(), 0u);
}

// The HUD's back button during a door zoom would ask for a second ad and a second way out.
TEST_F(ApartmentTest, LeavingTwiceWhileAChangeIsUnderWayAsksForOneAdOnly) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask, HarlemApartmentState::Completed));
    // Only the difference is compared, so requests made while the home was opening do not matter.
    const int before = Ads().InterstitialRequestCounter();
    H().ExitLocation();
    // No frame is stepped between the exit and the two back presses, so both arrive while the
    // first change is still under way: three requests to leave, one ad.
    H().Trigger(TC::Core::System::BackPress(Home));
    H().Trigger(TC::Core::System::BackPress(Home));
    EXPECT_EQ(Ads().InterstitialRequestCounter(), before + 1);
}

TEST_F(ApartmentTest, ATalkAnimationListLeftEmptyPlaysNothing) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask, HarlemApartmentState::Completed));
    // The list is emptied before Maya is switched on and speaks, so SaySomething has nothing to
    // choose from and track 0 must stay on idle.
    H().maya->animTalks.clear();
    H().maya->gameObject().SetActive(true);
    H().maya->SaySomething();
    E().Frames(2);
    EXPECT_EQ(H().maya->anim->CurrentAnimation(0), "idle");
}

}  // namespace

namespace {

// An empty type of its own gives the picture tests a separate suite name and the DrawnPlaces
// set-up, apart from the state tests above.
struct ApartmentShots : places_support::DrawnPlaces {};

TEST_F(ApartmentShots, TheHomeWithTheHudAndTheBanner) {
    ASSERT_TRUE(Open("HarlemApartment", [](places_support::PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(places_support::GameState::VisitCafe);
        p.SetLocationState("HarlemApartment", 3);
    }));
    E().Seconds(1.5f);
    Shot("place_apartment");
}

TEST_F(ApartmentShots, MayaTalksAtHomeBeforeTheFirstShow) {
    ASSERT_TRUE(Open("HarlemApartment", [](places_support::PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(places_support::GameState::GoLive);
        p.SetLocationState("HarlemApartment", 3);
    }));
    E().Seconds(3);
    Shot("place_apartment_maya");
}

}  // namespace

namespace {

// The comparisons are strict, so boxes that only touch do not overlap: with one box ending at x =
// 2 and the next starting there, 2 < 2 is false.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
// Takes the object's position as the middle of its box and ignores rotation. At x = 4 with size 2
// and scale 0.5 the box runs from 3.5 to 4.5. A negative scale would swap the edges and break
// Overlaps.
Box WorldBox(const engine::GameObject& object, engine::Vec2 size) {
    const engine::Vec3 p = object.transform().Position();
    const engine::Vec2 s = object.transform().LossyScale();
    return {p.x - size.x * s.x / 2, p.y - size.y * s.y / 2, p.x + size.x * s.x / 2, p.y + size.y * s.y / 2};
}

// The wardrobe's sign used to sit on the window frame above it.
TEST_F(ApartmentShots, TheDoorSignsStayClearOfTheWindows) {
    ASSERT_TRUE(Open(Home, [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
        p.SetLocationState(Home, static_cast<int32_t>(HarlemApartmentState::Completed));
    }));
    for (const char* door : {"ExitDoor", "Wardrobe"}) {
        auto* sign = Here(door)->Find("Sign");
        ASSERT_TRUE(sign);
        // The sign is measured by its size field and not by the letters drawn, so a short text in
        // a large box can still count as overlapping.
        const Box text = WorldBox(*sign, sign->GetComponent<engine::render::WorldText>()->size);
        for (int i = 0; i < 3; ++i) {
            auto* frame = Here("Window" + std::to_string(i) + "Frame");
            ASSERT_TRUE(frame);
            EXPECT_FALSE(text.Overlaps(WorldBox(*frame, frame->GetComponent<engine::render::SpriteRenderer>()->size)))
                << door << " over window " << i;
        }
    }
    auto& cam = engine::render::Camera::Main(*E())->transform();
    // The starting position is copied before the camera moves, so both pictures keep the same
    // height and depth and only x follows the door.
    const engine::Vec3 at = cam.Position();
    cam.SetPosition({Here("Wardrobe")->transform().Position().x - 1, at.y, at.z});
    E().Seconds(1);
    Shot("places/apartment_wardrobe");
    cam.SetPosition({Here("ExitDoor")->transform().Position().x + 1, at.y, at.z});
    E().Seconds(1);
    Shot("places/apartment_exit");
}

}  // namespace

namespace {

struct DrawnApartment : ApartmentTest {
    DrawnApartment() {
        drawn = true;
        eng.emplace(Options({}));
    }
};

// The "i" panel came up under the story banner's rows, hiding its own, and its button lay under
// the rows' right end.
TEST_F(DrawnApartment, TheInfoPanelOpensOverTheStoryBannerFromAButtonClearOfIt) {
    ASSERT_TRUE(OpenAt(GameState::ProfileExplanationEnd, HarlemApartmentState::Ready));
    auto* banner = Context()->Get<TC::Gameplay::Services::NotificationController>();
    ASSERT_TRUE(banner);
    banner->ShowNotification("Visit Ty Barnes at the Rooftop Gym for a training session.", "", 0.2f, 0);
    banner->ShowTaskNotification("Photo shoot 12:00", "", 0.2f, 0);
    E().Seconds(0.5f);
    ASSERT_TRUE(Shown("Row0") && Shown("Row1") && Shown("InfoButton"));
    engine::Rect button, row;
    ASSERT_TRUE(testing_support::ScreenRect(*Here("InfoButton"), button));
    for (const char* name : {"Row0", "Row1"}) {
        ASSERT_TRUE(testing_support::ScreenRect(*Here(name), row));
        EXPECT_FALSE(testing_support::Overlap(button, row)) << name;
    }
    ASSERT_TRUE(Tap("InfoButton"));
    E().Seconds(0.5f);
    ASSERT_TRUE(Shown("InfoPanel"));
    // Drawn in walk order: the panel after both rows.
    std::vector<std::string> order;
    for (auto* canvas : E()->FindObjectsOfType<engine::ui::Canvas>())
        engine::ui::UILayout::Walk(*canvas, [&](const engine::ui::ElementInfo& e) {
            order.push_back(e.object->name());
            return true;
        });
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_GT(at("InfoPanel"), at("Row0"));
    EXPECT_GT(at("InfoPanel"), at("Row1"));
    Shot("places/apartment_info");
}

}  // namespace
