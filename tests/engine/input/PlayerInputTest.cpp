// Injected pointer and key events reach the input actions at the start of the next frame.
#include "engine/input/PlayerInput.h"
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace engine::tests {
namespace {

using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// Turns input callbacks and Update calls into lines of text in one journal, so that a plain list
// comparison checks phase, pointer position and order together. The fixture binds a journalling
// callback to three actions and has a Recorder log the pointer position in its Update. Tests
// inject events into the engine's input state, which holds them until a frame is stepped, and then
// compare the filtered lines. The remaining tests cover dispatch itself: disabled players,
// throwing callbacks and callbacks bound while others run.
const char* PhaseName(InputPhase p) {
    switch (p) {
        case InputPhase::Started: return "Started";
        case InputPhase::Performed: return "Performed";
        case InputPhase::Canceled: return "Canceled";
        default: return "Waiting";
    }
}

std::string At(Vec2 p) {
    char text[48];
    // Rounds to whole numbers, so (100, 200) becomes "@100,200" and expected lines can be written
    // as literals.
    std::snprintf(text, sizeof text, "@%.0f,%.0f", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

struct PlayerInputTest : ::testing::Test {
    // Declared before the engine so that it outlives the components that write to it.
    Journal j;
    TestEngine eng;
    PlayerInput* player = nullptr;
    InputAction* tap = nullptr;

    void SetUp() override {
        GameObject& o = eng->CreateObject("Input");
        player = &o.AddComponent<PlayerInput>();
        tap = player->FindAction("TapPosition");
        for (const char* action : {"Press", "Back", "Debug"}) {
            player->Bind(action, [this, name = std::string(action)](const CallbackContext& c) {
                // Reads the position inside the callback, which records where the pointer was for
                // that event and not where it ended the frame.
                j.Add(name + "." + PhaseName(c.phase) + At(tap->ReadValue()));
            });
        }
        auto& reader = o.AddComponent<Recorder>(j, "Game");
        reader.onUpdate = [this](Recorder&) { j.Add("Update" + At(tap->ReadValue())); };
        // Gets the start-up hooks out of the way; clearing the journal afterwards lets each test
        // begin with no lines.
        eng.Frames(1);
        j.Clear();
    }
    // The frame's lines without the recorder's own hook names.
    Lines Heard() const {
        Lines out;
        for (const auto& l : j.lines)
            if (l.rfind("Game.", 0) != 0) out.push_back(l);
        return out;
    }
};

TEST_F(PlayerInputTest, PressMoveAndReleaseReachTheCallbacksBeforeThatFramesUpdate) {
    ASSERT_NE(tap, nullptr);
    eng->Input().PressAt({100, 200});
    EXPECT_TRUE(j.lines.empty()) << "applied only with the next frame";
    EXPECT_FALSE(eng->Input().Pressed());
    eng.Frames(1);
    EXPECT_EQ(Heard(), (Lines{"Press.Started@100,200", "Press.Performed@100,200", "Update@100,200"}));
    EXPECT_TRUE(eng->Input().Pressed());

    j.Clear();
    eng->Input().MoveTo({150, 260});
    eng.Frames(1);
    // A move raises no phase of "Press" even while the pointer is held down; it shows only in the
    // position.
    EXPECT_EQ(Heard(), (Lines{"Update@150,260"}));

    j.Clear();
    eng->Input().ReleaseAt({160, 270});
    eng.Frames(1);
    EXPECT_EQ(Heard(), (Lines{"Press.Canceled@160,270", "Update@160,270"}));
    EXPECT_FALSE(eng->Input().Pressed());
}

TEST_F(PlayerInputTest, EventsOfOneFrameArriveInTheOrderTheyWereInjected) {
    eng->Input().PressAt({10, 10});
    eng->Input().MoveTo({20, 20});
    eng->Input().ReleaseAt({30, 30});
    eng.Frames(1);
    // The move to (20, 20) leaves no line: no press callback fires for it, and Update sees just
    // the last position of the frame.
    EXPECT_EQ(Heard(), (Lines{"Press.Started@10,10", "Press.Performed@10,10", "Press.Canceled@30,30", "Update@30,30"}));
}

struct KeyCase {
    const char* action;
    // A pointer to the member function that injects the key, so one test body serves both keys.
    void (InputState::*press)();
};

class PlayerInputKeyTest : public PlayerInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayerInputKeyTest, KeyGoesThroughEveryPhaseInOneFrameAndReachesOnlyItsAction) {
    const std::string a = GetParam().action;
    (eng->Input().*GetParam().press)();
    eng.Frames(1);
    // A key has no separate release call, so one injection yields all three phases. The position
    // reads 0,0 because the pointer has not been moved.
    EXPECT_EQ(Heard(), (Lines{a + ".Started@0,0", a + ".Performed@0,0", a + ".Canceled@0,0", "Update@0,0"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerInputKeyTest,
                         ::testing::Values(KeyCase{"Back", &InputState::PressBack},
                                           KeyCase{"Debug", &InputState::PressDebug}),
                         [](const auto& info) { return std::string(info.param.action); });

TEST_F(PlayerInputTest, DisabledOrInactivePlayerHearsNothing) {
    player->SetEnabled(false);
    eng->Input().PressBack();
    eng.Frames(1);
    EXPECT_EQ(Heard(), (Lines{"Update@0,0"}));
    player->SetEnabled(true);
    player->gameObject().SetActive(false);
    eng->Input().PressBack();
    eng.Frames(1);
    player->gameObject().SetActive(true);
    eng->Input().PressBack();
    eng.Frames(1);
    // The journal is not cleared between the three presses, so a count of 1 shows that those made
    // while disabled or inactive were dropped and not delivered later.
    EXPECT_EQ(j.Count("Back.Started@0,0"), 1u);
}

TEST_F(PlayerInputTest, CallbackExceptionIsLoggedAndTheOtherCallbacksStillRun) {
    LogCapture log;
    player->Bind("Back", [](const CallbackContext& c) {
        // Throws in the first phase only, so the log entry comes from a single call.
        if (c.started()) throw std::runtime_error("bad handler");
    });
    int after = 0;
    player->Bind("Back", [&after](const CallbackContext&) { ++after; });
    eng->Input().PressBack();
    eng.Frames(1);
    EXPECT_TRUE(log.Contains("input callback Back of PlayerInput on 'Input' threw: bad handler"));
    // One call per phase, including the Started phase in which the callback bound earlier threw.
    EXPECT_EQ(after, 3);
    EXPECT_EQ(j.Count("Update@0,0"), 1u);
}

TEST_F(PlayerInputTest, CallbackBindingAnotherDuringDispatchIsSafe) {
    int late = 0;
    int bound = 0;
    // Enough binders to make the list grow under the callback that is running; each reads its
    // captures again after binding.
    for (int i = 0; i < 8; ++i)
        player->Bind("Debug", [this, &late, &bound, once = true](const CallbackContext&) mutable {
            // One press calls each binder three times, once per phase; the flag lets only the
            // first call bind.
            if (!once) return;
            once = false;
            player->Bind("Debug", [&late](const CallbackContext&) { ++late; });
            ++bound;
        });
    eng->Input().PressDebug();
    eng.Frames(1);
    EXPECT_EQ(bound, 8);
    // The new callbacks are bound during Started, yet they also miss the Performed and Canceled
    // phases of the same press.
    EXPECT_EQ(late, 0) << "bound during an event, they hear the ones after it";
    eng->Input().PressDebug();
    eng.Frames(1);
    EXPECT_EQ(bound, 8);
    // Each of the eight late callbacks hears the three phases of the second press, 24 calls in
    // total.
    EXPECT_EQ(late, 8 * 3);
}

TEST_F(PlayerInputTest, BindingAnUnknownActionIsReported) {
    LogCapture log;
    player->Bind("Jump", [](const CallbackContext&) {});
    EXPECT_TRUE(log.Contains("no action named 'Jump'"));
}

TEST(InputStateTest, PositionIsUnknownUntilThePointerIsFirstSeen) {
    TestEngine eng;
    EXPECT_FALSE(eng->Input().PointerKnown());
    eng->Input().MoveTo({5, 6});
    eng.Frames(1);
    EXPECT_TRUE(eng->Input().PointerKnown());
    EXPECT_EQ(eng->Input().PointerPosition(), (Vec2{5, 6}));
}

}  // namespace
}  // namespace engine::tests
