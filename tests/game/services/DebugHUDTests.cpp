// The developer overlay: its option flags, the debug key, on-screen logs and their times, the
// platform log, stat lines with the frame rate, world labels and world lines.
#include "engine/input/PlayerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/GameBoot.h"
#include "game/core/services/DBG.h"
#include "game/core/services/DebugHUD.h"
#include "game/core/services/InputSystem.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tessarin::Corvantine::Core::Services;
using namespace Tessarin::Corvantine::Core::System;
using testing_support::TestEngine;

// The smallest context that can run services: it starts them as soon as it starts itself and does
// nothing once they are ready.
class HudContext : public BaseContext {
protected:
    void Start() override {
        BaseContext::Start();
        StartContext();
    }
    void OnAllServicesReady() override {}
};

// Each test posts through the static DBG calls, runs frames, and reads what the overlay holds or
// draws. StartHud must come first, since the pointers below are null until then and point to
// components owned by the scene.
struct DebugHudTest : ::testing::Test {
    TestEngine eng;
    DebugHUD* hud = nullptr;
    HudContext* context = nullptr;
    engine::render::Camera* camera = nullptr;

    // The overlay and the input service in a context of their own, the debug key bound as in
    // the application scene.
    void StartHud(DebugOptions options) {
        auto& scene = eng->Scenes().PersistentScene();
        auto& app = scene.CreateObject("App");
        context = &app.AddComponent<HudContext>();
        auto& inputObject = scene.CreateObject("Input", &app);
        auto& playerInput = inputObject.AddComponent<engine::PlayerInput>();
        auto& input = inputObject.AddComponent<InputSystem>();
        // Key presses travel from PlayerInput through the input service to the context, and the
        // overlay subscribes there. The lambda holds the service by reference, which works because
        // both components sit on the same object.
        playerInput.Bind("Debug", [&input](const engine::CallbackContext& c) { input.ToggleDebug(c); });
        playerInput.Bind("Back", [&input](const engine::CallbackContext& c) { input.PressBack(c); });
        hud = &scene.CreateObject("DebugHUD", &app).AddComponent<DebugHUD>();
        // Set before the first frame, so the overlay takes these as the start options that the
        // debug key later brings back.
        hud->debugOptions = options;
        // Must be filled before the frames below run, because the context starts its services from
        // this list.
        context->services = {&input, hud};
        auto& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        eng.Frames(2);
        ASSERT_TRUE(hud->IsReady());
        // The context's own start-up lines leave the screen first.
        ASSERT_TRUE(eng.Until([&] { return hud->ConsoleLogs().empty(); }, 200));
        // A frame draws the text before it removes the messages that have run out, so one more
        // frame is needed until the text is empty as well.
        eng.Frames(1);
    }
    void TearDown() override {
        // The log front is static and would otherwise still refer to this test's overlay in the
        // next test.
        DBG::Dgb.Reset();
        // The safe area is static as well, so a test that changes it must not pass it on.
        engine::ui::Screen::ResetSafeArea();
    }
    std::string Stats() const { return hud->StatsText() ? hud->StatsText()->text : ""; }
    std::string Logs() const { return hud->LogsText() ? hud->LogsText()->text : ""; }
    // Collecting the draw list also empties the queue of pending lines. A second call therefore
    // finds nothing unless new lines were queued in between.
    size_t LineCommands(engine::Color color) {
        engine::render::DrawList list;
        eng->Renderer().Collect(list);
        size_t n = 0;
        for (const auto& c : list.Commands())
            if (c.kind == engine::render::ShapeKind::Rect && c.color == color) ++n;
        return n;
    }
};

// Lines are picked out of the draw list by this colour alone, so nothing else in a test should be
// drawn in it.
constexpr engine::Color Magenta{1, 0, 1, 1};
// The options are bits: 1 stats, 2 world labels, 4 lines, 8 on-screen logs and 16 the platform
// log.
constexpr DebugOptions Options(int value) { return static_cast<DebugOptions>(value); }

// ---- option flags ----

struct FlagCase {
    int options;
    bool platformLog;
    bool onScreenLog;
    bool stats;
    bool labels;
    bool lines;
};

// DebugHudTest brings the fixture and WithParamInterface adds only the parameter, so the test base
// class is inherited once.
class DebugHudFlagTest : public DebugHudTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DebugHudFlagTest, EachFlagGatesItsOwnPart) {
    const FlagCase& c = GetParam();
    StartHud(Options(c.options));
    // Opened after start-up, so start-up lines are not captured.
    engine::LogCapture capture;
    // Each case posts one item of every kind, so a part that reacts to another part's flag is
    // noticed too.
    DBG::Log("a message");
    DBG::Stat("Key", "value");
    DBG::DebugText({0, 0, 0}, "a label");
    DBG::DrawLine({0, 0, 0}, {1, 0, 0}, Magenta);
    eng.Frames(1);
    EXPECT_EQ(capture.Count("a message"), c.platformLog ? 1u : 0u);
    EXPECT_EQ(Logs().find("a message") != std::string::npos, c.onScreenLog);
    EXPECT_EQ(Stats().find("Key : value") != std::string::npos, c.stats);
    const auto* label = hud->WorldLabel(0);
    EXPECT_EQ(label && label->text == "a label", c.labels);
    // The line is still waiting after the one frame above, because only collecting the draw list
    // turns it into a command.
    EXPECT_EQ(LineCommands(Magenta), c.lines ? 1u : 0u);
    // The overlay object is on for any value other than 0, even for 32, which shows nothing.
    EXPECT_EQ(hud->Overlay()->activeSelf(), c.options != 0);
}

// The single bits are tried one by one, along with 0 and two sums: 17 = 16 + 1, and 31 = 1 + 2 + 4
// + 8 + 16, which turns on every part.
INSTANTIATE_TEST_SUITE_P(
    Options, DebugHudFlagTest,
    ::testing::Values(FlagCase{17, true, false, true, false, false},  // the default
                      FlagCase{0, false, false, false, false, false}, FlagCase{1, false, false, true, false, false},
                      FlagCase{2, false, false, false, true, false}, FlagCase{4, false, false, false, false, true},
                      FlagCase{8, false, true, false, false, false}, FlagCase{16, true, false, false, false, false},
                      FlagCase{32, false, false, false, false, false},  // saving does nothing
                      FlagCase{31, true, true, true, true, true}));

TEST_F(DebugHudTest, StartingRegistersWithTheLogFrontAndDrawsOverTheGameWithoutTakingTaps) {
    // A game screen with a full-screen panel under a cover as high as the fader's.
    auto& scene = eng->Scenes().PersistentScene();
    auto& gameCanvas = scene.CreateObject("Game Canvas");
    gameCanvas.AddComponent<engine::ui::Canvas>().sortingOrder = 30000;
    auto& panel = scene.CreateObject("Game Panel", &gameCanvas);
    panel.AddComponent<engine::ui::RectTransform>().Stretch();
    panel.AddComponent<engine::ui::Image>();
    StartHud(DefaultDebugOptions);
    EXPECT_EQ(DBG::Dgb.Get(), hud);
    EXPECT_EQ(hud->debugOptions, Options(17));
    const auto canvases = eng->UIEvents().SortedCanvases();
    ASSERT_FALSE(canvases.empty());
    // The last canvas in the sorted list lies on top, so the overlay has to sort above 30000.
    EXPECT_EQ(canvases.back(), hud->Overlay()->GetComponent<engine::ui::Canvas>());
    DBG::Stat("Key", "value");
    eng.Frames(1);
    // The point lies 20 pixels right of and 10 below the place where the stats text is anchored.
    // Text that accepted raycasts there would swallow the tap.
    EXPECT_EQ(eng->UIEvents().Raycast({30, 60}), &panel);  // the tap reaches the game under the stats
}

// ---- the debug key ----

TEST_F(DebugHudTest, TheDebugKeyHidesEverythingAndBringsBackTheStartOptions) {
    // 25 instead of the default 17, so the test can tell a return to the start options from a fall
    // back to the defaults.
    StartHud(Options(17 | 8));
    eng->Input().PressDebug();
    eng.Frames(1);
    EXPECT_EQ(hud->debugOptions, DebugOptions::None);
    EXPECT_FALSE(hud->Overlay()->activeSelf());
    {
        engine::LogCapture capture;
        DBG::Log("dropped");
        eng.Frames(1);
        EXPECT_EQ(capture.Count("dropped"), 0u);  // neither the overlay nor the front logs it
        EXPECT_TRUE(hud->ConsoleLogs().empty());
    }
    // Back reaches the context through the same input service, so the overlay has to look at the
    // key type and not react to every key event.
    eng->Input().PressBack();  // other keys leave the options alone
    eng.Frames(1);
    EXPECT_EQ(hud->debugOptions, DebugOptions::None);
    eng->Input().PressDebug();
    eng.Frames(1);
    EXPECT_EQ(hud->debugOptions, Options(17 | 8));
    EXPECT_TRUE(hud->Overlay()->activeSelf());
}

TEST_F(DebugHudTest, AuthoredNoOptionsTurnOnTheDefaultsAtTheFirstToggle) {
    StartHud(DebugOptions::None);
    // Had None been remembered as the options to return to, the debug key would switch from
    // nothing to nothing and the overlay could not be opened.
    EXPECT_EQ(hud->PreviousDebugOptions(), Options(17));
    EXPECT_FALSE(hud->Overlay()->activeSelf());
    eng->Input().PressDebug();
    eng.Frames(1);
    EXPECT_EQ(hud->debugOptions, Options(17));
    EXPECT_TRUE(hud->Overlay()->activeSelf());
}

TEST_F(DebugHudTest, EndingTheServiceUnsubscribesTheToggle) {
    StartHud(DefaultDebugOptions);
    const size_t before = context->HandlerCount<InputKey>();
    hud->EndService();
    // Exactly one handler goes, so the subscriptions of others stay in place.
    EXPECT_EQ(context->HandlerCount<InputKey>(), before - 1);
    // Sent straight to the context, past the input service: the ended overlay must not switch its
    // options any more.
    context->Trigger(InputKey(KeyType::ToggleDebug));
    EXPECT_EQ(hud->debugOptions, Options(17));
}

// ---- log messages ----

TEST_F(DebugHudTest, WarningsAndErrorsArePrefixedOnScreenOldestFirst) {
    StartHud(DebugOptions::ShowOnScreenLogs);
    DBG::Log("plain");
    DBG::Warning("careful");
    DBG::Error("broken");
    eng.Frames(1);
    // Messages are joined by line breaks with none after the last one, and a plain message gets no
    // prefix.
    EXPECT_EQ(Logs(), "plain\n<color=yellow>WARN:</color> careful\n<color=red>ERROR:</color> broken");
    // The black shadow carries no colour tags of its own.
    EXPECT_EQ(hud->LogsShadowText()->text, "plain\nWARN: careful\nERROR: broken");
}

TEST_F(DebugHudTest, PlatformLevelsFollowTheMessageType) {
    StartHud(DebugOptions::ShowLogs);
    engine::LogCapture capture;
    DBG::Log("i");
    DBG::Warning("w");
    DBG::Error("e");
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[2].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, "w");  // no prefix in the platform log
}

TEST_F(DebugHudTest, AMessageWithNoTimeStaysForExactlyOneFrame) {
    StartHud(DebugOptions::ShowOnScreenLogs);
    DBG::Log("blink", nullptr, 0);
    ASSERT_EQ(hud->ConsoleLogs().size(), 1u);
    // A time of 0 is replaced by the length of one frame at the moment of posting; otherwise the
    // message could run out before it was drawn.
    EXPECT_FLOAT_EQ(hud->ConsoleLogs()[0].Time, TestEngine::Frame);
    // The frame draws first and then takes off its time, so the text shows the message although
    // the list is already empty.
    eng.Frames(1);
    EXPECT_EQ(Logs(), "blink");
    EXPECT_TRUE(hud->ConsoleLogs().empty());
    // This draw finds the empty list and clears the text.
    eng.Frames(1);
    EXPECT_EQ(Logs(), "");
}

// The frame count is the time at 60 frames a second, so 0.5 s makes 30 frames.
struct TimeCase {
    float seconds;
    int frames;
};

class DebugHudTimeTest : public DebugHudTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(DebugHudTimeTest, AMessageStaysOnScreenForItsTime) {
    StartHud(DebugOptions::ShowOnScreenLogs);
    DBG::Log("timed", nullptr, GetParam().seconds);
    // Checked one frame before and one frame after the expected end. A message of 0.1 s must be
    // there after 5 frames and gone after 7; the sixth is left open, which leaves room for
    // rounding.
    eng.Frames(GetParam().frames - 1);
    EXPECT_EQ(Logs(), "timed");
    eng.Frames(2);
    EXPECT_EQ(Logs(), "");
    EXPECT_TRUE(hud->ConsoleLogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Times, DebugHudTimeTest,
                         ::testing::Values(TimeCase{2.0f, 120}, TimeCase{0.5f, 30}, TimeCase{0.1f, 6}));

// ---- stats ----

TEST_F(DebugHudTest, StatsAreListedInFirstPostOrderAndRefreshedInPlace) {
    StartHud(DebugOptions::ShowStats);
    // The input service's "Position" and the overlay's own "FPS" are there first.
    ASSERT_TRUE(eng.Until([&] { return hud->FindStat("FPS") != nullptr; }, 20));
    // The rate may be posted too late for the current draw, so one more frame brings it into the
    // text.
    eng.Frames(1);
    ASSERT_EQ(Stats(), "Position : (0.00, 0.00)\nFPS : 60.0 (16.67 ms)");
    DBG::Stat("Task", "first");
    DBG::Stat("SceneState", "Active");
    // Posting a known key again replaces its content but keeps its place, so Task stays ahead of
    // SceneState.
    DBG::Stat("Task", "second");
    eng.Frames(1);
    EXPECT_EQ(Stats(), "Position : (0.00, 0.00)\nFPS : 60.0 (16.67 ms)\nTask : second\nSceneState : Active");
    EXPECT_EQ(hud->StatsText()->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition,
              (engine::Vec2{10, -50}));
}

TEST_F(DebugHudTest, AStatPostedOnceGoesAfterTwoSecondsAndOnePostedEveryFrameStays) {
    StartHud(DebugOptions::ShowStats);
    DBG::Stat("Once", "1");
    // 110 frames are about 1.83 s, just short of the two seconds a stat lives. The 15 frames
    // further down bring it to 125, about 2.08 s.
    for (int i = 0; i < 110; ++i) {
        // Each post renews the time of the last update, which is what keeps this stat listed.
        DBG::Stat("Always", std::to_string(i));
        eng.Frames(1);
    }
    EXPECT_NE(Stats().find("Once : 1"), std::string::npos);
    for (int i = 0; i < 15; ++i) {
        DBG::Stat("Always", "x");
        eng.Frames(1);
    }
    EXPECT_EQ(hud->FindStat("Once"), nullptr);
    EXPECT_EQ(Stats().find("Once"), std::string::npos);
    EXPECT_NE(hud->FindStat("Always"), nullptr);
}

TEST_F(DebugHudTest, AStatPostedAgainAfterItExpiredIsKept) {
    StartHud(DebugOptions::ShowStats);
    DBG::Stat("Slow", "1");
    // Expiry and removal happen in different frames: one draw finds the stat too old, and a later
    // one takes it off the list. This stops in between.
    ASSERT_TRUE(eng.Until([&] { return hud->IsExpired("Slow"); }, 200));
    ASSERT_NE(hud->FindStat("Slow"), nullptr);  // found expired by this frame's draw, still listed
    DBG::Stat("Slow", "2");
    // The frame that would have removed the stat; the new post must have cancelled that.
    eng.Frames(1);
    ASSERT_NE(hud->FindStat("Slow"), nullptr);
    EXPECT_EQ(hud->FindStat("Slow")->Content, "2");
    EXPECT_NE(Stats().find("Slow : 2"), std::string::npos);
}

TEST_F(DebugHudTest, StatsExpireOnlyWhileShown) {
    StartHud(DebugOptions::ShowLogs);
    DBG::Stat("Kept", "1");
    // Longer than the two seconds, but removal is part of drawing the stats, and they are hidden
    // here.
    eng.Seconds(3);
    EXPECT_NE(hud->FindStat("Kept"), nullptr);
    EXPECT_TRUE(hud->IsExpired("Kept"));
    // A key that is not listed counts as expired as well.
    EXPECT_TRUE(hud->IsExpired("Never posted"));
}

TEST_F(DebugHudTest, TheFrameRateIsPostedEveryTenFrames) {
    StartHud(DebugOptions::ShowStats);
    ASSERT_TRUE(eng.Until([&] { return hud->FindStat("FPS") != nullptr; }, 20));
    EXPECT_EQ(hud->FindStat("FPS")->Content, "60.0 (16.67 ms)");
    EXPECT_NE(Stats().find("FPS : 60.0 (16.67 ms)"), std::string::npos);
    const double posted = hud->FindStat("FPS")->LastUpdate;
    int frames = 0;
    // The post is noticed by its new time stamp, since its text stays the same at a steady rate.
    // The limit of 30 keeps the loop from running forever if no post comes.
    while (hud->FindStat("FPS")->LastUpdate == posted && frames < 30) {
        eng.Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST_F(DebugHudTest, TheFrameRateAveragesTheRecentUnscaledFrames) {
    StartHud(DebugOptions::ShowStats);
    // Average over four frames and post every four, so a short run is enough.
    hud->rollingSamples = 4;
    hud->updateEveryNFrames = 4;
    eng->Clock().timeScale = 0;  // game time stopped: the frame rate still reads the real frames
    // Eight frames guarantee a post among the last four, when the window holds only the new
    // frames: 4 * 0.05 s over 4 frames is 50 ms, or 20 frames a second.
    eng->StepFrames(8, 0.05f);   // at 20 frames a second
    EXPECT_EQ(hud->FindStat("FPS")->Content, "20.0 (50.00 ms)");
}

TEST_F(DebugHudTest, StatsMoveBelowTheTopOfTheSafeArea) {
    // The area starts 80 pixels below the top and is 860 high, so it ends at 940.
    engine::ui::Screen::SetSafeArea({0, 80, 540, 860});
    StartHud(DebugOptions::ShowStats | DebugOptions::ShowOnScreenLogs);
    DBG::Stat("Key", "value");
    DBG::Log("line");
    eng.Frames(1);
    const auto* stats = hud->StatsText()->gameObject().GetComponent<engine::ui::RectTransform>();
    // The usual offset of -50 moves down by the 80 pixels at the top, giving -130.
    EXPECT_EQ(stats->anchoredPosition, (engine::Vec2{10, -130}));
    const auto* logs = hud->LogsText()->gameObject().GetComponent<engine::ui::RectTransform>();
    // Positions count downwards as negative numbers, so the position minus the height is the lower
    // edge.
    EXPECT_EQ(logs->anchoredPosition.y + -logs->sizeDelta.y, -940.0f);  // ends at the safe area's bottom
}

// ---- labels and lines ----

TEST_F(DebugHudTest, ALabelSitsAtItsWorldPointForOneFrame) {
    StartHud(DebugOptions::ShowDebugTexts);
    // Moved sideways along with the label, so the test fails if the camera's position is left out
    // of the calculation.
    camera->transform().SetPosition({1, 0, 0});
    DBG::DebugText({1, 1, 0}, "here");  // one unit above the camera: 96 pixels above the centre
    eng.Frames(1);
    const auto* label = hud->WorldLabel(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "here");
    const auto* rect = label->gameObject().GetComponent<engine::ui::RectTransform>();
    // The centre of the screen is at (270, 480), and 480 - 96 = 384 from the top, written as
    // negative in the layout.
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{270, -384}));
    EXPECT_EQ(rect->sizeDelta, (engine::Vec2{540, 20}));
    eng.Frames(1);
    // The label object is kept and only emptied, so the pointer from above can still be read.
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(hud->LabelCount(), 0u);
}

TEST_F(DebugHudTest, CirclesAndSquaresQueueOneLinePerSide) {
    StartHud(DebugOptions::ShowDebugGeometry);
    // With no segments there is nothing to queue, and the call must cope with the zero.
    DBG::DrawCircle({0, 0, 0}, 1, Magenta, 0);
    EXPECT_EQ(hud->PendingLineCount(), 0u);
    DBG::DrawCircle({0, 0, 0}, 1, Magenta, 4);
    EXPECT_EQ(hud->PendingLineCount(), 4u);
    DBG::DrawSquare({0, 0, 0}, 2, Magenta);
    // The queue grows over several calls: four sides of the circle plus four of the square.
    EXPECT_EQ(hud->PendingLineCount(), 8u);
    // The circle's four sides reach the screen; the square lies flat in x-z, so only its two
    // sides along x have a length on screen.
    EXPECT_EQ(LineCommands(Magenta), 6u);
    // Collecting the draw list has used the lines up.
    EXPECT_EQ(hud->PendingLineCount(), 0u);
}

TEST_F(DebugHudTest, ALineIsAThinBoxAlongTheSegmentInScreenPixels) {
    StartHud(DebugOptions::ShowDebugGeometry);
    DBG::DrawLine({0, 0, 0}, {0, 1, 0}, Magenta);
    engine::render::DrawList list;
    eng->Renderer().Collect(list);
    const engine::render::DrawCommand* line = nullptr;
    // The pointer refers into the list's own commands, so the list has to outlive the checks
    // below.
    for (const auto& c : list.Commands())
        if (c.color == Magenta) line = &c;
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->size.x, 96);
    EXPECT_FLOAT_EQ(line->size.y, hud->lineWidth);
    // In the box's own space x runs along the segment and y across its thickness. Half the line
    // width is therefore the middle of the line, which must meet the projected end points.
    const engine::Vec2 start = line->toScreen.Apply({0, hud->lineWidth / 2});
    const engine::Vec2 end = line->toScreen.Apply({line->size.x, hud->lineWidth / 2});
    EXPECT_NEAR(start.x, 270, 1e-3);
    EXPECT_NEAR(start.y, 480, 1e-3);
    EXPECT_NEAR(end.x, 270, 1e-3);
    // One world unit is 96 pixels and screen y grows downwards, so the upper end is at 480 - 96 =
    // 384.
    EXPECT_NEAR(end.y, 384, 1e-3);
}

TEST_F(DebugHudTest, LinesQueuedWhileGeometryIsHiddenAreDiscardedUndrawn) {
    StartHud(DebugOptions::ShowDebugGeometry);
    DBG::DrawLine({0, 0, 0}, {1, 0, 0}, Magenta);
    // Switched after queueing but before the draw list is collected. The line must neither be
    // drawn nor stay queued, or it would turn up once geometry is shown again.
    hud->debugOptions = DebugOptions::ShowStats;
    EXPECT_EQ(LineCommands(Magenta), 0u);
    EXPECT_EQ(hud->PendingLineCount(), 0u);
}

TEST_F(DebugHudTest, LinesNoCameraRendersAreDroppedAfterAFrame) {
    StartHud(DebugOptions::ShowDebugGeometry);
    DBG::DrawLine({0, 0, 0}, {1, 0, 0}, Magenta);
    eng.Frames(1);
    // Stepping a frame does not collect a draw list, so the line outlives this first frame. The
    // second one drops it, which keeps the queue from growing while nothing renders.
    EXPECT_EQ(hud->PendingLineCount(), 1u);  // still waiting for a render
    eng.Frames(1);
    EXPECT_EQ(hud->PendingLineCount(), 0u);
}

}  // namespace

namespace {

// The shipped application scene: a player's first screen has no developer text on it.
TEST(ShippedDebugHudTest, StartsHiddenAndTheDebugKeyShowsTheStats) {
    // Runs the whole boot sequence on an engine of its own, without the small context used by the
    // fixture above.
    TestEngine eng;
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Game"; }));
    auto* app = GameInstance::Instance();
    DebugHUD* shipped = app ? app->Get<DebugHUD>() : nullptr;
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->debugOptions, DebugOptions::None);
    ASSERT_NE(shipped->Overlay(), nullptr);
    // This check takes the parents into account too, so it tells whether the overlay is really
    // visible in the scene.
    EXPECT_FALSE(shipped->Overlay()->activeInHierarchy());

    eng->Input().PressDebug();
    eng.Frames(2);
    // The scene starts with None, so the first press falls back to the default options.
    EXPECT_EQ(shipped->debugOptions, DefaultDebugOptions);
    EXPECT_TRUE(shipped->Overlay()->activeInHierarchy());
}

}  // namespace
