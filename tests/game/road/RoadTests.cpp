// A new player's road, played headless on an empty data folder with only what a player has:
// taps on what is drawn, typed text and the wall clock moving on while a task runs. At the
// checked steps the game is quit and started again on the same folder and must resume there.
// Every key screen is written to screenshots/road/ in order.
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "game/gameplay/services/CharacterUI.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/TouchPoints.h"

#include <sstream>

namespace {

using namespace places_support;
using TC::Gameplay::Services::CharacterUI;
using TC::Gameplay::Services::CharTabType;
using TC::Gameplay::Services::DialogueController;
using TC::Gameplay::Services::NotificationController;
using TC::Gameplay::Services::PlayerInfo;
using TC::Gameplay::Services::TaskHandler;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveState;

// Drawn only for its screenshots: the shows alone are some twenty thousand frames.
class RoadTest : public PlacesFixture {
protected:
    RoadTest() : PlacesFixture(true, false) {}

    // Where the road stands, for a message naming the step, the scene and what is missing.
    std::string Where(const std::string& missing) {
        std::ostringstream s;
        s << "road blocked at step " << static_cast<int>(Step()) << " in scene \"" << Top() << "\": " << missing;
        return s.str();
    }
    GameState Step() {
        auto* app = GameInstance::Instance();
        return app && app->Get<PlayerDataManager>() ? Player().GameState() : GameState::Intro;
    }

    // The scene on top: places open over the district.
    std::string Top() {
        std::string top = E()->Scenes().ActiveSceneName();
        for (const auto& scene : E()->Scenes().Loaded())
            for (auto* root : scene->RootObjects())
                if (root->GetComponent<SceneContext>()) top = scene->name();
        return top;
    }
    SceneContext* ContextOf(const std::string& name) {
        auto* scene = E()->Scenes().Find(name);
        if (!scene) return nullptr;
        for (auto* root : scene->RootObjects())
            if (auto* c = root->GetComponent<SceneContext>()) return c;
        return nullptr;
    }
    // A shown object by name, the top scene's first: a place covers the district's own HUD.
    engine::GameObject* Visible(const std::string& name) { return testing_support::VisibleObject(*E(), name); }
    // Taps a shown object by its name, as a finger would, or says what blocks the road.
    ::testing::AssertionResult Press(const std::string& name) {
        auto* o = Visible(name);
        if (!o) return ::testing::AssertionFailure() << Where("no \"" + name + "\" shown");
        if (auto* button = o->GetComponent<engine::ui::Button>(); button && !button->interactable)
            return ::testing::AssertionFailure() << Where("\"" + name + "\" is shown but disabled");
        return PressAt(*o);
    }
    ::testing::AssertionResult PressAt(engine::GameObject& o) {
        engine::Vec2 p;
        if (const auto blocked = testing_support::TouchPoint(*E(), o, p); !blocked.empty())
            return ::testing::AssertionFailure() << Where(blocked);
        E()->Input().MoveTo(p);
        E().Frames(1);
        E().TapScreen(p);
        return ::testing::AssertionSuccess();
    }
    // Whether a world object or widget stands well inside the screen.
    bool OnScreen(engine::GameObject& o) {
        engine::Vec2 p;
        if (!engine::ui::UILayout::ScreenCenter(o, p)) {
            auto* cam = engine::render::Camera::Main(*E());
            if (!cam) return false;
            p = cam->WorldToScreen(o.transform().Position());
        }
        return p.x > 40 && p.x < 500 && p.y > 40 && p.y < 920;
    }
    // A finger's drag across the screen, a few frames long.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        E()->Input().MoveTo(from);
        E().Frames(1);
        E()->Input().PressAt(from);
        E().Frames(1);
        for (int i = 1; i <= 12; ++i) {
            E()->Input().MoveTo(from + (to - from) * (static_cast<float>(i) / 12));
            E().Frames(1);
        }
        E()->Input().ReleaseAt(to);
        E().Frames(1);
    }
    // Drags the room sideways until the named object is in view.
    ::testing::AssertionResult DragUntilShown(const std::string& name) {
        for (int i = 0; i < 12; ++i) {
            auto* o = Visible(name);
            if (!o) return ::testing::AssertionFailure() << Where("no \"" + name + "\" shown");
            if (OnScreen(*o)) return ::testing::AssertionSuccess();
            auto* cam = engine::render::Camera::Main(*E());
            const float x = cam ? cam->WorldToScreen(o->transform().Position()).x : 600;
            if (x > 270) Drag({420, 600}, {120, 600});
            else Drag({120, 600}, {420, 600});
            E().Seconds(0.5f);
        }
        return ::testing::AssertionFailure() << Where("no drag brings \"" + name + "\" into view");
    }
    ::testing::AssertionResult Wait(const std::string& what, const std::function<bool()>& done, float seconds = 10) {
        if (E().Until(done, static_cast<int>(seconds * 60))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Where(what);
    }
    ::testing::AssertionResult WaitScene(const std::string& scene, float seconds = 10) {
        return Wait(
            "never reached \"" + scene + "\"",
            [&] {
                auto* c = ContextOf(scene);
                return c && c->SceneState() != SceneState::Init;
            },
            seconds);
    }
    ::testing::AssertionResult WaitStep(GameState step, float seconds = 10) {
        return Wait(
            "step " + std::to_string(static_cast<int>(step)) + " never raised", [&] { return Step() == step; },
            seconds);
    }

    // A running conversation, in any loaded scene.
    DialogueController* Talking() {
        for (auto* d : E()->FindObjectsOfType<DialogueController>())
            if (d->gameObject().activeInHierarchy() && d->State() != TC::Gameplay::Services::ScrollState::idle)
                return d;
        return nullptr;
    }
    // Taps through the conversation on screen to its end, taking the first choice at a branch.
    ::testing::AssertionResult TalkThrough(float seconds = 30) {
        if (!Wait(
                "no conversation started", [&] { return Talking() != nullptr; }, 8))
            return ::testing::AssertionFailure() << Where("no conversation started");
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            auto* d = Talking();
            if (!d || Visible("AcceptTask")) return ::testing::AssertionSuccess();  // ended, or on a task's offer
            engine::Vec2 p{270, 480};
            if (d->rootChoice.Get() && d->rootChoice->activeInHierarchy() && !d->choiceButtons.empty() &&
                d->choiceButtons[0].Get())
                engine::ui::UILayout::ScreenCenter(d->choiceButtons[0]->gameObject(), p);
            E().TapScreen(p);
            E().Frames(4);
        }
        Key("blocked_in_talk");
        return ::testing::AssertionFailure() << Where("a conversation never ended");
    }

    // Taps through talk after talk (a place may chain several) until the step is raised.
    ::testing::AssertionResult TalkUntil(GameState step, const std::string& shot = {}) {
        for (int talk = 0; talk < 8 && Step() != step; ++talk) {
            if (!Wait(
                    "no conversation started", [&] { return Talking() != nullptr || Step() == step; }, 8))
                return ::testing::AssertionFailure() << Where("no conversation started");
            if (talk == 1 && !shot.empty()) Key(shot);
            if (auto r = TalkThrough(); !r) return r;
        }
        if (Step() == step) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << Where("step " + std::to_string(static_cast<int>(step)) + " never raised");
    }

    // Through a door to a character, their talk to the offer, the task taken and waited out.
    ::testing::AssertionResult ChainTask(const std::string& door, const std::string& place, const std::string& who,
                                         GameState next) {
        if (auto r = Press(door); !r) return r;
        if (auto r = WaitScene(place); !r) return r;
        E().Seconds(1.5f);
        Key("chain_" + place + "_" + who);
        if (!Talking()) {
            if (auto r = Press(who); !r) return r;
        }
        if (auto r = TalkThrough(); !r) return r;
        if (auto r = Wait("no task offer", [&] { return Visible("AcceptTask") != nullptr; }); !r) return r;
        E().Seconds(0.4f);
        Key("chain_" + who + "_offer");
        if (auto r = Press("AcceptTask"); !r) return r;
        E().Seconds(0.5f);
        engine::WallClock::Advance(24 * 3600);
        if (auto r = WaitStep(next); !r) return r;
        E().Seconds(1);
        Key("chain_" + who + "_done");
        if (Talking()) {
            if (auto r = TalkThrough(); !r) return r;
        }
        if (auto r = CollectPickups(); !r) return r;
        if (auto r = Press("HudBack"); !r) return r;
        if (auto r = Wait("never back in \"Harlem\"", [&] { return E()->Scenes().Find(place) == nullptr; }); !r)
            return r;
        E().Seconds(2);
        return ::testing::AssertionSuccess();
    }

    // Taps every reward lying in the place on top until none is left.
    ::testing::AssertionResult CollectPickups() {
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* pickup = nullptr;
            if (auto* scene = E()->Scenes().Find(Top())) {
                for (auto* c : E()->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>())
                    if (&c->gameObject().scene() == scene && c->gameObject().activeInHierarchy())
                        pickup = &c->gameObject();
            }
            if (!pickup) return ::testing::AssertionSuccess();
            if (auto r = PressAt(*pickup); !r) return r;
            E().Seconds(1.5f);
        }
        return ::testing::AssertionFailure() << Where("a reward that a tap does not collect");
    }

    int shot = 0;
    void Key(const std::string& name) {
        game_run::HideDebugStats(E());
        char num[16];
        std::snprintf(num, sizeof num, "%02d-", ++shot);
        Shot("road/" + std::string(num) + name);
    }

    LiveGame* Show() {
        auto* root = E().Find("LiveGame");
        return root ? root->GetComponent<LiveGame>() : nullptr;
    }
    // The live app, from the phone at home, up to its stage list.
    ::testing::AssertionResult OpenLive() {
        if (auto r = Press("HudPhone"); !r) return r;
        E().Seconds(0.5f);
        if (auto r = Press("AppLive"); !r) return r;
        if (auto r = WaitScene("LiveGame"); !r) return r;
        if (auto r =
                Wait("the show never got ready", [&] { return Show() && Show()->GameState() == LiveState::Playing; });
            !r)
            return r;
        E().Seconds(1);
        return ::testing::AssertionSuccess();
    }
    // The last stage card that no "Locked" cover hides.
    int NewestOpenStage() {
        int open = 0;
        for (const auto& card : Show()->stagesLive)
            if (card.Get() && !card->IsLocked()) open = card->Index;
        return open;
    }
    // Swipes the stage list until the card is in view, then taps it.
    ::testing::AssertionResult PickStage(int index) {
        const std::string card = "Stage" + std::to_string(index);
        for (int i = 0; i < 4; ++i) {
            auto* o = Visible(card);
            if (!o) return ::testing::AssertionFailure() << Where("no \"" + card + "\" shown");
            engine::Vec2 p;
            if (engine::ui::UILayout::ScreenCenter(*o, p) && p.x > 60 && p.x < 480) break;
            if (p.x >= 480) Drag({420, 400}, {120, 400});
            else Drag({120, 400}, {420, 400});
            E().Seconds(0.6f);
        }
        if (auto r = Press(card); !r) return r;
        E().Seconds(0.8f);
        if (Show()->CurrentIndexStages() != index)
            return ::testing::AssertionFailure() << Where("\"" + card + "\" did not take the tap");
        return ::testing::AssertionSuccess();
    }
    // A live target is tapped where it is drawn, unless something drawn over it takes the tap.
    bool TapTarget(engine::GameObject& target) {
        engine::Vec2 p;
        if (!engine::ui::UILayout::ScreenCenter(target, p)) return false;
        if (auto* hit = E()->UIEvents().Raycast(p); hit && !testing_support::Within(hit, target)) return false;
        E().TapScreen(p);
        return true;
    }
    // "Go Live!", then every target tapped as it comes until the show is over.
    ::testing::AssertionResult GoLive(const std::string& shot = {}) {
        LiveGame& live = *Show();
        if (auto r = Press("PlayLive"); !r) return r;
        if (auto r = Wait(
                "the show never started", [&] { return live.IsStarted(); }, 2);
            !r)
            return r;
        int missed = 0;
        for (int i = 0; i < 130 * 6 && live.GameState() != LiveState::GameOver; ++i) {
            E().Seconds(1.0f / 6);
            if (i == 60 && !shot.empty()) Key(shot);
            for (int k = 0; k < 8 && !live.ActiveTaps().empty(); ++k) {
                auto* target = live.ActiveTaps().front().Target.Get();
                if (!target || !TapTarget(*target)) {
                    ++missed;
                    break;
                }
            }
        }
        if (auto r = Wait(
                "the show never ended", [&] { return live.GameState() == LiveState::GameOver; }, 5);
            !r)
            return r;
        if (missed > 0)
            return ::testing::AssertionFailure() << Where(std::to_string(missed) + " taps on targets were covered");
        E().Seconds(2);
        return ::testing::AssertionSuccess();
    }
    // The result's "Continue", back to the home.
    ::testing::AssertionResult LeaveResult() {
        if (auto r = Press("ExitPanelResult"); !r) return r;
        if (auto r = Wait("the show never closed", [&] { return E()->Scenes().Find("LiveGame") == nullptr; }); !r)
            return r;
        return WaitScene("HarlemApartment");
    }
    // Shows on the newest open stage, one after another, until the follower step is raised.
    ::testing::AssertionResult ShowsUntil(GameState step, int most) {
        for (int show = 0; show < most && Step() != step; ++show) {
            if (auto r = OpenLive(); !r) return r;
            const int stage = NewestOpenStage();
            if (auto r = PickStage(stage); !r) return r;
            Key("live_stage" + std::to_string(stage) + "_chosen");
            if (auto r = GoLive(); !r) return r;
            E().Seconds(2);  // the reward's flight lands
            Key("live_stage" + std::to_string(stage) + "_result");
            if (auto r = LeaveResult(); !r) return r;
            E().Seconds(1);
        }
        if (Step() == step) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Where("step " + std::to_string(static_cast<int>(step)) +
                                                      " never raised after " + std::to_string(most) + " shows");
    }
    NotificationController* BannerService() {
        for (auto* n : E()->FindObjectsOfType<NotificationController>()) return n;
        return nullptr;
    }
    // The followers on file: of two entries the later counts.
    int32_t SavedFollowers() {
        int32_t followers = 0;
        for (const auto& stat : Saved().Stats)
            if (stat.Type == TC::Core::Data::Attribute::Followers) followers = stat.Value;
        return followers;
    }
    // The rival's followers, as the HUD compares them.
    int32_t RivalFollowers() {
        for (auto* hud : E()->FindObjectsOfType<PlayerInfo>())
            if (hud->rei) return hud->rei->GetStat(TC::Core::Data::Attribute::Followers);
        return 0;
    }
    // The banner's goal row, as drawn in the current place.
    std::string Banner() {
        for (auto* n : E()->FindObjectsOfType<NotificationController>())
            if (n->rootNotif0.Get() && n->rootNotif0->activeInHierarchy() && n->content.Get()) return n->content->text;
        return "";
    }

    // Quits and starts again on the same folder; the record, the step and the scene must hold.
    // How the resumed screen shows the way on: the banner's goal, or (while the arrival plays or
    // a pointer shows the phone) no banner yet.
    enum class Shows { Goal, NoBanner };
    void QuitAndResume(GameState onFile, const std::string& scene, Shows shows = Shows::Goal) {
        SCOPED_TRACE("restart at step " + std::to_string(static_cast<int>(Step())));
        const auto before = Saved();
        ASSERT_EQ(before.GameState, static_cast<int>(onFile));
        ASSERT_TRUE(Restart(scene)) << Where("the restart did not land in \"" + scene + "\"");
        const auto after = Saved();
        EXPECT_EQ(after.DisplayName, before.DisplayName);
        EXPECT_EQ(after.Skin, before.Skin);
        EXPECT_EQ(after.Outfit, before.Outfit);
        EXPECT_EQ(Step(), onFile);
        EXPECT_EQ(E()->Scenes().ActiveSceneName(), scene);
        // The banner, where the step has one, says the step's goal.
        E().Seconds(1.5f);
        if (shows == Shows::Goal) ExpectBanner(onFile);
        else EXPECT_EQ(Banner(), "") << Where("a banner over the step's own guide");
        Key("resumed_step_" + std::to_string(static_cast<int>(onFile)));
    }
    void ExpectBanner(GameState step) {
        if (auto* banner = BannerService()) {
            if (const auto* goal = banner->GetNotificationState(step); goal && !goal->Message.empty()) {
                EXPECT_EQ(Banner(), goal->Message) << Where("the banner does not show the step's goal");
            }
        }
    }
};

TEST_F(RoadTest, ANewPlayerPlaysTheRoadAndEveryRestartResumes) {
    // Only this run's screens in the road's folder.
    if (const char* dir = std::getenv("CORVANTINE_SCREENSHOTS"); dir && *dir)
        std::filesystem::remove_all(std::filesystem::path(dir) / "road");
    // The title and its New game.
    ASSERT_TRUE(game_run::BootTo(E()));
    game_run::HideDebugStats(E());
    E().Seconds(0.5f);
    Key("title");
    ASSERT_TRUE(Press("Start"));

    // The opening panels, tapped through.
    ASSERT_TRUE(Wait(
        "no cut-scene", [&] { return Visible("SimpleCutsceneUI") != nullptr; }, 4));
    E().Seconds(0.5f);
    Key("cutscene");
    for (int i = 0; i < 400 && E()->Scenes().ActiveSceneName() != "Intro"; ++i) {
        E().TapScreen({270, 480});
        E().Seconds(0.25f);
    }
    ASSERT_TRUE(WaitScene("Intro"));
    E().Seconds(0.5f);

    // The name, typed.
    ASSERT_TRUE(Press("NameField"));
    E()->Input().TypeText("Rio");
    E().Frames(1);
    Key("name");
    E()->Input().PressEnter();
    ASSERT_TRUE(WaitStep(GameState::ChangeApp));
    ASSERT_TRUE(Wait("no character screen", [&] { return Visible("StartPanel") != nullptr; }));
    E().Seconds(0.5f);
    ASSERT_TRUE(Press("StartButton"));
    E().Seconds(0.5f);
    // A face, then a hair style, then eyewear: the save button comes with the last.
    auto& look = *E().Find("CharacterUI")->GetComponent<CharacterUI>();
    ASSERT_TRUE(PressAt(look.Cells(CharTabType::Face).at(1)->gameObject()));
    E().Seconds(2.1f);
    Key("character_face");
    ASSERT_TRUE(Press("TabHair"));
    ASSERT_TRUE(PressAt(look.Cells(CharTabType::Hair).at(2)->gameObject()));
    E().Seconds(2.1f);
    ASSERT_TRUE(Press("TabEyes"));
    ASSERT_TRUE(PressAt(look.Cells(CharTabType::Eyes).at(1)->gameObject()));
    E().Seconds(0.5f);
    Key("character_done");
    ASSERT_TRUE(Press("SaveButton"));
    E().Seconds(0.4f);
    ASSERT_TRUE(Press("WarningYes"));

    // Home: the camera's glide, the monologue, the phone.
    ASSERT_TRUE(WaitScene("HarlemApartment"));
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::TeleportHarlem));
    E().Seconds(1);
    Key("home_arrival");
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(WaitStep(GameState::CheckPhone));
    E().Seconds(0.5f);
    Key("home_phone_step");

    // Step 4 is not on file yet: a restart plays the arrival again and comes back to it.
    QuitAndResume(GameState::TeleportHarlem, "HarlemApartment", Shows::NoBanner);
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(WaitStep(GameState::CheckPhone));
    E().Seconds(0.5f);
    ExpectBanner(GameState::CheckPhone);

    ASSERT_TRUE(Press("HudPhone"));
    E().Seconds(0.5f);
    Key("phone");
    ASSERT_TRUE(Press("AppSocial"));
    ASSERT_TRUE(Wait(
        "no profile", [&] { return E()->Scenes().Find("Profile") != nullptr; }, 4));
    E().Seconds(1);
    Key("profile_first");
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(WaitStep(GameState::VisitCafe));
    ASSERT_TRUE(Wait("the profile never closed", [&] { return E()->Scenes().Find("Profile") == nullptr; }));
    E().Seconds(0.5f);
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::VisitCafe));

    // Out to the district and its cafe.
    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(6);
    Key("harlem_cafe_door");
    ASSERT_TRUE(Press("CafeDoor"));
    ASSERT_TRUE(WaitScene("UptownCafe"));
    ASSERT_TRUE(WaitStep(GameState::MeetMaya, 8));
    E().Seconds(0.5f);
    Key("cafe_maya");
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(Wait("no task offer", [&] { return Visible("AcceptTask") != nullptr; }));
    E().Seconds(0.4f);
    Key("cafe_first_task_offer");
    ASSERT_TRUE(Press("AcceptTask"));
    E().Seconds(0.5f);
    Key("cafe_first_task_running");
    engine::WallClock::Advance(61);
    ASSERT_TRUE(WaitStep(GameState::FirstLevelUp));
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(WaitStep(GameState::FirstMinigame));
    E().Seconds(0.5f);
    Key("cafe_short_tasks");
    ASSERT_TRUE(CollectPickups());
    EXPECT_TRUE(Player().Data().PendingRewards.empty()) << Where("the first task's rewards were not collected");
    QuitAndResume(GameState::FirstMinigame, "HarlemApartment");

    // Back to the cafe for a short task; it opens the district.
    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    ASSERT_TRUE(Press("CafeDoor"));
    ASSERT_TRUE(WaitScene("UptownCafe"));
    E().Seconds(1);
    ASSERT_TRUE(Press("LatteSpot"));
    E().Seconds(0.5f);
    ASSERT_TRUE(Press("LatteSpot"));
    E().Seconds(0.5f);
    Key("cafe_short_task_running");
    engine::WallClock::Advance(30);
    ASSERT_TRUE(WaitStep(GameState::ExploreHarlem));
    E().Seconds(1);
    Key("cafe_district_open");

    // Every other place of the district, once each.
    ASSERT_TRUE(Press("HudBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    Key("harlem_explore");
    for (const auto& [door, place] : std::vector<std::pair<std::string, std::string>>{
             {"GymDoor", "RooftopGym"}, {"MarketDoor", "StreetMarket"}, {"StudioDoor", "Studio12"}}) {
        ASSERT_TRUE(Press(door));
        ASSERT_TRUE(WaitScene(place));
        E().Seconds(1.5f);
        Key("visit_" + place);
        ASSERT_TRUE(Press("HudBack"));
        ASSERT_TRUE(Wait("never back in \"Harlem\"", [&] { return E()->Scenes().Find(place) == nullptr; }));
        E().Seconds(2);
    }
    ASSERT_TRUE(WaitStep(GameState::VisitBoutique));
    E().Seconds(1.5f);
    Key("harlem_boutique_door");

    // The boutique: Maya, the rival, and the free clothes.
    ASSERT_TRUE(Press("BoutiqueDoor"));
    ASSERT_TRUE(WaitScene("VogueBoutique"));
    E().Seconds(0.5f);
    Key("boutique_maya");
    ASSERT_TRUE(TalkUntil(GameState::BuyClothes, "boutique_rival"));
    E().Seconds(1);
    Key("boutique_free_clothes");
    ASSERT_TRUE(Press("ShopRackRight"));
    E().Seconds(0.5f);
    Key("boutique_popup");
    for (const auto& [tab, cell] : std::vector<std::pair<std::string, std::string>>{
             {"BoutiqueTopsTab", "Shirt_shirt_coral_tank"}, {"BoutiqueBottomsTab", "Trousers_trousers_denim_shorts"}}) {
        ASSERT_TRUE(Press(tab));
        E().Seconds(0.4f);
        ASSERT_TRUE(Press(cell));
        E().Seconds(0.4f);
        Key("boutique_" + cell);
        ASSERT_TRUE(Press("BoutiqueBuy"));
        E().Seconds(0.6f);
    }
    ASSERT_TRUE(Press("BoutiqueClose"));
    ASSERT_TRUE(WaitStep(GameState::VisitSalon));
    ASSERT_TRUE(TalkThrough());
    E().Seconds(0.5f);
    Key("boutique_to_the_salon");
    QuitAndResume(GameState::VisitSalon, "HarlemApartment");

    // The salon place: its pan, then a drag over to the mirror and the free hair inside.
    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    ASSERT_TRUE(Press("SalonDoor"));
    ASSERT_TRUE(WaitScene("BlossomSalon"));
    E().Seconds(4.5f);
    Key("salon_place");
    ASSERT_TRUE(DragUntilShown("Mirror"));
    E().Seconds(0.5f);
    ASSERT_TRUE(Press("Mirror"));
    ASSERT_TRUE(WaitScene("HairSalon"));
    E().Seconds(1);
    Key("hair_salon");
    ASSERT_TRUE(Press("hair_soft_bob"));
    E().Seconds(0.4f);
    ASSERT_TRUE(Press("TryOn"));
    E().Seconds(0.4f);
    Key("hair_salon_free_hair");
    ASSERT_TRUE(Press("Purchase"));
    ASSERT_TRUE(WaitStep(GameState::GoLive));
    ASSERT_TRUE(Wait("the hair salon never closed", [&] { return E()->Scenes().Find("HairSalon") == nullptr; }));
    E().Seconds(0.6f);
    Key("salon_maya");
    ASSERT_TRUE(TalkThrough());
    E().Seconds(1);

    // Home to get ready: Maya's talk, then the wardrobe.
    ASSERT_TRUE(Press("HudBack"));
    ASSERT_TRUE(Wait("never back in \"Harlem\"", [&] { return E()->Scenes().Find("BlossomSalon") == nullptr; }));
    E().Seconds(2);
    ASSERT_TRUE(Press("ApartmentDoor"));
    ASSERT_TRUE(WaitScene("HarlemApartment"));
    E().Seconds(1);
    Key("home_maya_live");
    ASSERT_TRUE(TalkUntil(GameState::ChangeWardrobe));
    E().Seconds(1);
    Key("home_wardrobe_step");
    ASSERT_TRUE(DragUntilShown("Wardrobe"));
    ASSERT_TRUE(Press("Wardrobe"));
    ASSERT_TRUE(WaitScene("DressUp"));
    E().Seconds(1);
    ASSERT_TRUE(Press("TopsTab"));
    E().Seconds(0.3f);
    ASSERT_TRUE(Press("Shirt_shirt_coral_tank"));
    E().Seconds(0.3f);
    Key("wardrobe");
    E().Seconds(0.8f);
    ASSERT_TRUE(Press("BottomsTab"));
    E().Seconds(0.3f);
    ASSERT_TRUE(Press("Trousers_trousers_denim_shorts"));
    E().Seconds(0.5f);
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(WaitStep(GameState::LiveReady));
    ASSERT_TRUE(Wait("the wardrobe never closed", [&] { return E()->Scenes().Find("DressUp") == nullptr; }));
    E().Seconds(1);
    Key("home_live_ready");
    // At the show's step the home points at the phone's live app instead of a banner.
    QuitAndResume(GameState::LiveReady, "HarlemApartment", Shows::NoBanner);
    EXPECT_TRUE(Visible("LivePointer")) << Where("no pointer at the phone");

    // The first live show, from the phone's live app: every target tapped as it comes.
    ASSERT_TRUE(OpenLive());
    Key("live_stages");
    ASSERT_TRUE(GoLive("live_show"));
    E().Seconds(2);  // the reward's flight lands
    Key("live_result");
    ASSERT_TRUE(LeaveResult());
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::AfterLive));

    // Home again: Maya on the show, the level-up, and the way to the profile.
    E().Seconds(0.5f);
    Key("home_after_live");
    ASSERT_TRUE(TalkUntil(GameState::ProfileExplanation));
    E().Seconds(1);
    Key("home_level_up");
    QuitAndResume(GameState::ProfileExplanation, "HarlemApartment");

    // The level-up popup, Maya on the profile, and the first skill point spent there.
    ASSERT_TRUE(Press("LevelUpOK"));
    ASSERT_TRUE(TalkThrough());
    E().Seconds(0.5f);
    ASSERT_TRUE(Visible("ProfilePointer")) << Where("no pointer at the profile");
    Key("home_profile_pointer");
    ASSERT_TRUE(Press("HudProfile"));
    ASSERT_TRUE(WaitScene("Profile"));
    E().Seconds(1);
    Key("profile_maya");
    ASSERT_TRUE(TalkThrough());
    E().Seconds(0.5f);
    ASSERT_TRUE(Press("IncreaseCharm"));
    E().Seconds(0.3f);
    Key("profile_skill_point");
    ASSERT_TRUE(Press("ConfirmButton"));
    ASSERT_TRUE(WaitStep(GameState::ProfileExplanationEnd));
    E().Seconds(0.5f);
    if (E()->Scenes().Find("Profile")) {
        ASSERT_TRUE(Press("ProfileBack"));  // confirming at this step leaves by itself
    }
    ASSERT_TRUE(Wait("the profile never closed", [&] { return E()->Scenes().Find("Profile") == nullptr; }));
    ASSERT_TRUE(TalkUntil(GameState::TyBarnesTask));
    E().Seconds(2);
    Key("home_barnes_step");

    // The four characters' chain, from Barnes at the gym.
    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    Key("harlem_chain");
    ASSERT_TRUE(ChainTask("GymDoor", "RooftopGym", "Barnes", GameState::KeiTask));
    QuitAndResume(GameState::KeiTask, "HarlemApartment");

    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    ASSERT_TRUE(ChainTask("MarketDoor", "StreetMarket", "Kei", GameState::DeonTask));
    ASSERT_TRUE(ChainTask("StudioDoor", "Studio12", "Deon", GameState::LanaTask));
    ASSERT_TRUE(ChainTask("StudioDoor", "Studio12", "Lana", GameState::Get10000Followers));
    Key("harlem_followers_step");

    // The followers come from the live shows at home: each newly opened stage pays more for
    // each rank it passes the first time.
    ASSERT_TRUE(Press("ApartmentDoor"));
    ASSERT_TRUE(WaitScene("HarlemApartment"));
    E().Seconds(1);
    ASSERT_TRUE(ShowsUntil(GameState::DefeatRayFollowers, 3));
    EXPECT_GE(SavedFollowers(), PlayerInfo::FollowerGoal);
    ExpectBanner(GameState::DefeatRayFollowers);
    EXPECT_FALSE(Visible("Maya")) << Where("Maya is back home after her talks");
    Key("home_rival_step");
    QuitAndResume(GameState::DefeatRayFollowers, "HarlemApartment");

    ASSERT_TRUE(ShowsUntil(GameState::MeetRay, 3));
    EXPECT_GT(RivalFollowers(), PlayerInfo::FollowerGoal);  // a goal of its own
    EXPECT_GE(SavedFollowers(), RivalFollowers());
    ExpectBanner(GameState::MeetRay);
    Key("home_cafe_step");
    QuitAndResume(GameState::MeetRay, "HarlemApartment");

    // The rival waits at the cafe and throws down the challenge.
    ASSERT_TRUE(Press("HomeBack"));
    ASSERT_TRUE(WaitScene("Harlem"));
    E().Seconds(2);
    Key("harlem_to_the_rival");
    ASSERT_TRUE(Press("CafeDoor"));
    ASSERT_TRUE(WaitScene("UptownCafe"));
    ASSERT_TRUE(Wait(
        "no conversation started", [&] { return Talking() != nullptr; }, 8));
    E().Seconds(1);
    EXPECT_TRUE(Visible("Reina")) << Where("the rival is not in the cafe");
    Key("cafe_rival");
    ASSERT_TRUE(TalkThrough());
    ASSERT_TRUE(WaitStep(GameState::GoToQueen));
    E().Seconds(1.5f);
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::GoToQueen));
    ExpectBanner(GameState::GoToQueen);
    Key("cafe_challenge");
}

}  // namespace
