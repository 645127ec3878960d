// The start-up road: the hook, "Main" with its services and loading bar, the routing, and the
// input and fade services of the application context.
#include "game/GameBoot.h"
#include "game/core/Preloading.h"
#include "game/core/services/Fader.h"
#include "game/core/services/InputSystem.h"
#include "game/core/system/GameInstance.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Tessarin::Corvantine;
using namespace Tessarin::Corvantine::Core::System;
using testing_support::TestEngine;

// Has no behaviour of its own. The tests attach it to an object of the persistent scene because an
// EventHandler is built with a pointer to a component.
class Probe : public engine::Component {};

bool SceneLoaded(engine::Engine& e, const std::string& name) { return e.Scenes().Find(name) != nullptr; }

TEST(StartupTest, FromMainGoesThroughUpdateCheckToGame) {
    TestEngine eng;
    // The capture is opened before Boot because the "Before scene load Main" line is already
    // expected when Boot returns, before this test has run a frame.
    engine::LogCapture capture;
    Boot(*eng);
    testing_support::ShowDebugLogs(*eng);
    EXPECT_EQ(Preloading::FirstScene, "Main");
    EXPECT_TRUE(capture.Contains("============== Before scene load Main"));
    ASSERT_TRUE(eng.Until([&] { return SceneLoaded(*eng, "Game"); }));
    EXPECT_TRUE(capture.Contains(std::string(90, '=')));
    EXPECT_TRUE(capture.Contains("current scene = Main"));
    EXPECT_TRUE(capture.Contains("Scene loaded: UpdateCheck"));
    ASSERT_NE(GameInstance::Instance(), nullptr);
    EXPECT_EQ(GameInstance::Instance()->NextScene(), "Game");
    // Game is loaded by now, so a count of 1 also proves that Main and UpdateCheck no longer count
    // as loaded.
    EXPECT_EQ(eng->Scenes().LoadedCount(), 1);
}

TEST(StartupTest, DamagedFilesThatNothingReadsAtStartAreReportedAtStart) {
    // A copy of the authored files with a sound clip and the purchase catalogue damaged.
    const auto assets = testing_support::FreshDir("assets");
    std::filesystem::copy(engine::Resources::Root(), assets, std::filesystem::copy_options::recursive);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything reads the file. 1e400 is well-formed JSON, but it lies beyond the largest double,
    // about 1.8e308.
    std::ofstream(assets / "audio" / "clips" / "sfx_typing.json", std::ios::binary) << R"({"tempo": 1e400})";
    // The text stops inside the array, so the parser runs out of input before the JSON is
    // complete.
    std::ofstream(assets / "iap" / "IAPProductCatalog.json", std::ios::binary) << "{ \"products\": [";
    // Restores the resource root on every way out, including the early return of a failed ASSERT.
    // It is declared before the engine and so destroyed after it, which means the engine still
    // sees the copied files while it shuts down.
    struct RootGuard {
        // Read when the guard is created, so it must come before SetRoot below; afterwards it
        // would remember the copy as the root to restore.
        std::filesystem::path previous = engine::Resources::Root();
        ~RootGuard() { engine::Resources::SetRoot(previous); }
    } guard;
    engine::Resources::SetRoot(assets);

    TestEngine eng;
    engine::LogCapture capture;
    Boot(*eng);
    EXPECT_TRUE(capture.Contains("audio/clips/sfx_typing.json"));
    EXPECT_TRUE(capture.Contains("iap/IAPProductCatalog.json"));
    ASSERT_TRUE(eng.Until([&] { return SceneLoaded(*eng, "Game"); })) << "start-up goes on";
}

TEST(StartupTest, FromAnotherSceneLoadsMainThenThatSceneAgain) {
    TestEngine eng;
    engine::LogCapture capture;
    Boot(*eng, "Game");
    testing_support::ShowDebugLogs(*eng);
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "Main");
    ASSERT_TRUE(eng.Until([&] { return SceneLoaded(*eng, "Game"); }));
    EXPECT_FALSE(capture.Contains("Scene loaded: UpdateCheck"));
    // Until is satisfied as soon as Game is there. The count is what fails if the routing
    // announces the scene twice.
    EXPECT_EQ(capture.Count("Scene loaded: Game"), 1u);
}

TEST(StartupTest, LoadingBarFollowsTheReadyServicesAndRoutesAfterItFills) {
    TestEngine eng;
    Boot(*eng);
    testing_support::ShowDebugLogs(*eng);
    GameInstance* app = GameInstance::Instance();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->loading.Get(), nullptr);
    // Every service of "Main" reports ready at its start; the bar fills over 0.2 s and the
    // routing loads the next scene once it is full.
    engine::Ref<engine::ui::Slider> bar = app->loading;
    // Holds the value read before each step, so after the loop it is the bar as it stood just
    // before the frame that brought UpdateCheck or ended the bar.
    float last = 0;
    int framesFilling = 0;
    while (bar && !SceneLoaded(*eng, "UpdateCheck")) {
        last = bar->value();
        ++framesFilling;
        eng.Frames(1);
        // Bounds the loop, so a bar that never fills fails the test instead of hanging it.
        ASSERT_LT(framesFilling, 120);
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_GE(framesFilling, 12);  // about 0.2 s of frames
}

// Boots the game and records the click and key events in the order they arrive, so a test feeds
// raw input, steps frames and compares whole sequences.
struct InputFixture : ::testing::Test {
    TestEngine eng;
    std::vector<InputClick> clicks;
    std::vector<KeyType> keys;
    void SetUp() override {
        Boot(*eng);
        testing_support::ShowDebugLogs(*eng);
        eng.Frames(2);
        auto* app = GameInstance::Instance();
        // The listener lives in the persistent scene rather than in Main, which the routing
        // replaces while start-up goes on.
        auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
        app->Subscribe(
            EventHandler<InputClick>(&listener, "clicks", [this](const InputClick& c) { clicks.push_back(c); }));
        app->Subscribe(
            EventHandler<InputKey>(&listener, "keys", [this](const InputKey& k) { keys.push_back(k.Type); }));
    }
    // Reduces the clicks to their kinds, so that one comparison checks order and number together.
    std::vector<ClickType> Types() const {
        std::vector<ClickType> t;
        for (const auto& c : clicks) t.push_back(c.ClickType);
        return t;
    }
};

TEST_F(InputFixture, APressHeldStillIsDownDragsThenUp) {
    eng->Input().PressAt({100, 200});
    eng.Frames(3);
    eng->Input().ReleaseAt({100, 200});
    eng.Frames(1);
    // The first frame of a press gives both a down and a drag, each further held frame one drag,
    // and the release frame an up without a drag: three held frames and a release make 1 + 3 + 1
    // events.
    EXPECT_EQ(Types(), (std::vector<ClickType>{ClickType::ClickDown, ClickType::Drag, ClickType::Drag, ClickType::Drag,
                                               ClickType::ClickUp}));
    for (const auto& c : clicks) {
        EXPECT_EQ(c.Id, 0);
        EXPECT_EQ(c.Position, (engine::Vec2{100, 200}));
    }
}

TEST_F(InputFixture, APressStartingAtZeroIsReportedWhenThePositionRecovers) {
    engine::LogCapture capture;
    eng->Input().PressAt({0, 0});
    eng.Frames(2);
    eng->Input().MoveTo({50, 60});
    eng.Frames(2);
    eng->Input().ReleaseAt({50, 60});
    eng.Frames(1);
    EXPECT_TRUE(capture.Contains("Tap position is zero!"));
    EXPECT_TRUE(capture.Contains("Recovered from zero position!"));
    EXPECT_EQ(Types(), (std::vector<ClickType>{ClickType::Drag, ClickType::Drag, ClickType::ClickDown, ClickType::Drag,
                                               ClickType::ClickUp}));
    // Index 2 is the late down. It carries the point where the position recovered, not the (0, 0)
    // where the press began.
    EXPECT_EQ(clicks[2].Position, (engine::Vec2{50, 60}));
}

TEST_F(InputFixture, BackAndDebugKeysBecomeKeyEvents) {
    eng->Input().PressBack();
    eng->Input().PressDebug();
    eng.Frames(1);
    // Both keys are pressed before a single frame, so neither may swallow the other, and Back is
    // reported first.
    EXPECT_EQ(keys, (std::vector<KeyType>{KeyType::Back, KeyType::ToggleDebug}));
}

TEST(FaderTest, FadeStartCoversOverItsDurationThenAnnouncesTheEnd) {
    TestEngine eng;
    Boot(*eng);
    testing_support::ShowDebugLogs(*eng);
    ASSERT_TRUE(eng.Until([&] { return SceneLoaded(*eng, "Game"); }));
    eng.Seconds(1);  // the scene's own uncover is over
    auto* app = GameInstance::Instance();
    auto* fader = app->Get<Core::Services::Fader>();
    ASSERT_NE(fader, nullptr);
    auto* image = fader->faderImage.Get();
    std::vector<bool> ends;
    auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
    app->Subscribe(EventHandler<FadeEnd>(&listener, "ends", [&](const FadeEnd& e) { ends.push_back(e.FadeIn); }));
    // Starts from a clear image, whatever alpha the earlier fades left, so that the values below
    // come from this fade alone.
    image->color.a = 0;
    // The second argument comes back as FadeIn in the FadeEnd event; with false the image goes
    // from clear to covered.
    app->Trigger(FadeStart(0.5f, false));
    // Halfway through the 0.5 s the alpha is only bounded loosely, so the test does not depend on
    // the exact curve.
    eng.Seconds(0.25f);
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_TRUE(ends.empty());
    // 0.25 s and 0.3 s make 0.55 s, just past the duration, so the cover must be complete and its
    // end announced exactly once.
    eng.Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
}

}  // namespace
