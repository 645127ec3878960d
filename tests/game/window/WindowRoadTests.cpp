// The start of a new player's road in a real window, through the window's own event pump: SDL
// mouse clicks and finger taps at the screen points of what is drawn, SDL text input for the
// name, SDL key presses for Backspace, Enter and the back key. Skipped where no display can be
// opened (the test command runs it under xvfb-run when there is none).
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/contexts/UptownCafe.h"
#include "game/gameplay/services/CharacterUI.h"
#include "game/gameplay/services/DialogueController.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TouchPoints.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

// SDL's X11 video opens a D-Bus connection that keeps a buffer to the end of the process; the
// sanitizer build's leak check would blame this test for the system library's allocation.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace TC = Tessarin::Corvantine;
using TC::Core::Data::GameState;
using TC::Core::System::SceneContext;
using TC::Core::System::SceneState;
using TC::Gameplay::Services::CharacterUI;
using TC::Gameplay::Services::CharTabType;
using TC::Gameplay::Services::DialogueController;
using TC::Gameplay::Services::ScrollState;

class WindowRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            testing_support::TestEngineOptions options;
            options.backend = engine::render::BackendKind::Window;
            eng = std::make_unique<testing_support::TestEngine>(options);
        } catch (const std::exception& e) {
            engine::WallClock::Reset();
            engine::Log::SetEcho(true);
            GTEST_SKIP() << "no window can be opened here: " << e.what();
        }
    }

    testing_support::TestEngine& E() { return *eng; }

    // The window's pump reads these on the next frame, as it reads the real ones.
    static void Push(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Click(engine::Vec2 p) {
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x;
        move.motion.y = y;
        Push(move);
        E().Frames(1);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            Push(e);
            E().Frames(1);
        }
    }
    // A finger on a touch screen: SDL reports it in parts of the window's size.
    void Touch(engine::Vec2 p) {
        const float w = static_cast<float>(E()->Backend().Width()), h = static_cast<float>(E()->Backend().Height());
        for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 7;
            e.tfinger.x = p.x / w;
            e.tfinger.y = p.y / h;
            e.tfinger.pressure = 1;
            Push(e);
            E().Frames(1);
        }
    }
    void ResizeWindow(int width, int height) {
        SDL_Window* window = nullptr;  // the game's only one
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, width, height);
        E().Frames(3);
    }
    void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
        Push(e);
        E().Frames(1);
    }
    void Key(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            Push(e);
        }
        E().Frames(1);
    }

    GameState Step() {
        auto* app = TC::Core::System::GameInstance::Instance();
        return app && app->Get<TC::Core::Services::PlayerDataManager>() ? game_run::Player().GameState()
                                                                        : GameState::Intro;
    }
    std::string Where(const std::string& what) {
        std::ostringstream s;
        s << "at step " << static_cast<int>(Step()) << " in \"" << E()->Scenes().ActiveSceneName() << "\": " << what;
        return s.str();
    }
    // A shown object by name, the scene on top first.
    engine::GameObject* Visible(const std::string& name) { return testing_support::VisibleObject(*E(), name); }
    // Clicks where the object is drawn; a widget must be the one under that point.
    ::testing::AssertionResult ClickOn(engine::GameObject& o) {
        engine::Vec2 p;
        if (const auto blocked = testing_support::TouchPoint(*E(), o, p); !blocked.empty())
            return ::testing::AssertionFailure() << Where(blocked);
        Click(p);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ClickOn(const std::string& name) {
        auto* o = Visible(name);
        if (!o) return ::testing::AssertionFailure() << Where("no \"" + name + "\" shown");
        if (auto* b = o->GetComponent<engine::ui::Button>(); b && !b->interactable)
            return ::testing::AssertionFailure() << Where("\"" + name + "\" is disabled");
        return ClickOn(*o);
    }
    ::testing::AssertionResult Wait(const std::string& what, const std::function<bool()>& done, float seconds = 10) {
        if (E().Until(done, static_cast<int>(seconds * 60))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Where(what);
    }
    SceneContext* ContextOf(const std::string& name) {
        auto* scene = E()->Scenes().Find(name);
        if (!scene) return nullptr;
        for (auto* root : scene->RootObjects())
            if (auto* c = root->GetComponent<SceneContext>()) return c;
        return nullptr;
    }
    ::testing::AssertionResult WaitScene(const std::string& scene) {
        return Wait("never reached \"" + scene + "\"", [&] {
            auto* c = ContextOf(scene);
            return c && c->SceneState() != SceneState::Init;
        });
    }
    DialogueController* Talking() {
        for (auto* d : E()->FindObjectsOfType<DialogueController>())
            if (d->gameObject().activeInHierarchy() && d->State() != ScrollState::idle) return d;
        return nullptr;
    }
    // Clicks through the talks on screen until the step is raised, the first choice at a branch.
    ::testing::AssertionResult TalkUntil(GameState step) {
        for (int i = 0; i < 600 && Step() != step; ++i) {
            engine::Vec2 p{270, 480};
            if (auto* d = Talking(); d && d->rootChoice.Get() && d->rootChoice->activeInHierarchy() &&
                                     !d->choiceButtons.empty() && d->choiceButtons[0].Get())
                engine::ui::UILayout::ScreenCenter(d->choiceButtons[0]->gameObject(), p);
            Click(p);
            E().Frames(4);
        }
        if (Step() == step) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << Where("step " + std::to_string(static_cast<int>(step)) + " never raised");
    }

    std::unique_ptr<testing_support::TestEngine> eng;
};

TEST_F(WindowRoadTest, ANewPlayerReachesTheCafeThroughTheWindowsOwnEvents) {
    ASSERT_EQ(E()->Backend().Kind(), engine::render::BackendKind::Window);
    ASSERT_TRUE(title_screen::BootToTitle(E()));
    game_run::HideDebugStats(E());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the platform's text input runs with no field focused";

    // The mouse wheel through the pump: where the mouse is and how far it turned. The road has
    // no list before the cafe; the scroll views' own tests take it from here.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    wheel.wheel.mouseX = 120;
    wheel.wheel.mouseY = 300;
    Push(wheel);
    std::vector<engine::render::PlatformEvent> events;
    E()->Backend().PollEvents(events);
    const auto turned = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.type == engine::render::PlatformEvent::Type::Wheel;
    });
    ASSERT_NE(turned, events.end()) << "the wheel never reached the game";
    EXPECT_EQ(turned->position, (engine::Vec2{120, 300}));
    EXPECT_EQ(turned->wheel, (engine::Vec2{0, -2}));
    for (const auto& e : events) E()->Input().Inject(e);  // on to the game, as the frame would
    E().Frames(1);

    // A player's resize: the frame, the layout and the taps follow the window's new size.
    ResizeWindow(600, 1000);
    ASSERT_EQ(E()->Backend().Width(), 600);
    ASSERT_EQ(E()->Backend().Height(), 1000);
    ASSERT_TRUE(ClickOn("Start"));
    ASSERT_TRUE(Wait(
        "no cut-scene", [&] { return Visible("SimpleCutsceneUI") != nullptr; }, 4));
    for (int i = 0; i < 400 && E()->Scenes().ActiveSceneName() != "Intro"; ++i) {
        Touch({270, 480});
        E().Seconds(0.25f);
    }
    ASSERT_TRUE(WaitScene("Intro"));
    E().Seconds(0.5f);

    // The name: typed key by key (one of two bytes), letters taken back, submitted with Enter.
    ASSERT_TRUE(ClickOn("NameField"));
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the focused name field does not start the platform's text input";
    for (const char* key : {"R", "\xC3\xAD"}) Type(key);
    Key(SDLK_BACKSPACE);
    for (const char* key : {"\xC3\xAD", "o", "o"}) Type(key);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(Visible("NameField")->GetComponent<engine::ui::InputField>()->text(), "R\xC3\xADo");
    EXPECT_TRUE(testing_support::Screenshot(E(), "window/name_typed"));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Wait("no character screen", [&] { return Visible("StartPanel") != nullptr; }));
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the platform's text input runs on after the name";
    E().Seconds(0.5f);

    // The character: a face, a hair style, eyewear, saved.
    ASSERT_TRUE(ClickOn("StartButton"));
    E().Seconds(0.5f);
    auto& look = *E().Find("CharacterUI")->GetComponent<CharacterUI>();
    ASSERT_TRUE(ClickOn(look.Cells(CharTabType::Face).at(1)->gameObject()));
    E().Seconds(2.1f);
    ASSERT_TRUE(ClickOn("TabHair"));
    ASSERT_TRUE(ClickOn(look.Cells(CharTabType::Hair).at(2)->gameObject()));
    E().Seconds(2.1f);
    ASSERT_TRUE(ClickOn("TabEyes"));
    ASSERT_TRUE(ClickOn(look.Cells(CharTabType::Eyes).at(1)->gameObject()));
    E().Seconds(0.5f);
    ASSERT_TRUE(ClickOn("SaveButton"));
    E().Seconds(0.4f);
    ASSERT_TRUE(ClickOn("WarningYes"));
    ASSERT_TRUE(WaitScene("HarlemApartment"));
    EXPECT_EQ(game_run::SavedRecord(E().DataDir()).DisplayName, "R\xC3\xADo");

    // Home: the arrival, the phone's profile, then out with the back key.
    ASSERT_TRUE(TalkUntil(GameState::CheckPhone));
    E().Seconds(0.5f);
    ASSERT_TRUE(ClickOn("HudPhone"));
    E().Seconds(0.5f);

    // The phone's volumes by the mouse, the arrow keys and the wheel (no sound device is
    // needed: the values are kept all the same).
    ASSERT_TRUE(ClickOn("PhoneSettings"));
    E().Seconds(0.3f);
    engine::Rect music, effects;
    ASSERT_TRUE(testing_support::ScreenRect(*Visible("MusicVolume"), music));
    ASSERT_TRUE(testing_support::ScreenRect(*Visible("EffectsVolume"), effects));
    Click({music.x + music.w * 0.3f, music.y + music.h / 2});
    Key(SDLK_LEFT);
    SDL_Event down{};
    down.type = SDL_MOUSEWHEEL;
    down.wheel.y = -3;
    down.wheel.preciseY = -3;
    down.wheel.mouseX = static_cast<int>(effects.x + effects.w / 2);
    down.wheel.mouseY = static_cast<int>(effects.y + effects.h / 2);
    Push(down);
    E().Frames(1);
    ASSERT_TRUE(ClickOn("SettingsBack"));
    const auto volumes = game_run::SavedRecord(E().DataDir());
    EXPECT_NEAR(volumes.BgmVolume, 0.2f, 0.01f) << "a click and the left arrow on the music bar";
    EXPECT_NEAR(volumes.SfxVolume, 0.7f, 0.01f) << "three notches down over the effects bar";
    E().Seconds(0.3f);

    ASSERT_TRUE(ClickOn("AppSocial"));
    ASSERT_TRUE(Wait(
        "no profile", [&] { return E()->Scenes().Find("Profile") != nullptr; }, 4));
    E().Seconds(1);
    ASSERT_TRUE(TalkUntil(GameState::VisitCafe));
    ASSERT_TRUE(Wait("the profile never closed", [&] { return E()->Scenes().Find("Profile") == nullptr; }));
    E().Seconds(0.5f);
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(WaitScene("Harlem"));

    // The district's cafe door once the camera's glide over the street has ended, and Maya's
    // first talk inside.
    ASSERT_TRUE(Wait("the district never lets the player on", [&] {
        auto* harlem = ContextOf("Harlem");
        return harlem && harlem->SceneState() == SceneState::Active && Visible("CafeDoor");
    }));
    E().Seconds(0.5f);
    ASSERT_TRUE(ClickOn("CafeDoor"));
    ASSERT_TRUE(WaitScene("UptownCafe"));
    ASSERT_TRUE(Wait(
        "Maya never talks", [&] { return Talking() != nullptr; }, 8));
    EXPECT_EQ(Step(), GameState::MeetMaya);
    E().Seconds(1);
    EXPECT_TRUE(testing_support::Screenshot(E(), "window/cafe_maya"));
    EXPECT_EQ(game_run::SavedRecord(E().DataDir()).DisplayName, "R\xC3\xADo");
}

// A short task's confirming tap through the window's pump late in its three seconds, by mouse
// and by finger: each starts the task.
TEST_F(WindowRoadTest, AShortTasksSecondTapLateInItsWindowStartsIt) {
    using TC::Gameplay::Components::ClickTaskTarget;
    using TC::Gameplay::Components::TaskTargetState;
    ASSERT_TRUE(title_screen::BootToTitle(E()));
    game_run::HideDebugStats(E());
    auto& player = game_run::Player();
    player.SetGameState(GameState::FirstMinigame);
    player.SetLocationState("UptownCafe", static_cast<int32_t>(TC::Gameplay::Contexts::CafeState::TaskFinished));
    player.SaveData();
    ASSERT_TRUE(title_screen::OpenOnTitle(E(), "UptownCafe"));
    ASSERT_TRUE(WaitScene("UptownCafe"));
    E().Seconds(0.5f);
    const struct {
        const char* how;
        float after;  // seconds between the two taps
        bool finger;
    } taps[] = {{"clicked again late", 2.5f, false}, {"touched again late", 2.5f, true}};  // one a spot
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.how);
        ClickTaskTarget* spot = nullptr;
        for (auto* s : E()->FindObjectsOfType<ClickTaskTarget>())
            if (s->gameObject().activeInHierarchy() && s->State() == TaskTargetState::Idle) spot = s;
        ASSERT_NE(spot, nullptr) << Where("no idle short-task spot");
        engine::Vec2 p;
        ASSERT_EQ(testing_support::TouchPoint(*E(), spot->gameObject(), p), "");
        const auto once = [&] { tap.finger ? Touch(p) : Click(p); };
        once();
        ASSERT_EQ(spot->State(), TaskTargetState::Clicked) << Where("the first tap did not pick the spot");
        E().Seconds(tap.after);
        once();
        EXPECT_EQ(spot->State(), TaskTargetState::Progress) << Where("the second tap did not start the task");
    }
}

}  // namespace
