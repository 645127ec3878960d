/*
 * Checks TweenManager frame by frame: when values are read and written, what killing a tween does,
 * when callbacks run, and what handles do once their tween or manager is gone. Most tests queue
 * tweens on the fixture's manager, advance it in steps of 1/16 s and compare plain variables with
 * values worked out by hand. Tweens run in creation order within a frame, and several tests rely
 * on it by queuing the disturbing call first. Those that expect failures capture the log, since
 * callback errors are reported there instead of reaching the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween::tests {
namespace {

// Destroy lets a test end the object's life while the C++ instance still exists, so links can be
// checked without freeing memory. The exception test looks for the text of Describe in the log.
struct Thing : Object {
    void Destroy() { MarkDead(); }
    std::string Describe() const override { return "Thing 'Lamp'"; }
};

using TweenValues = TweenFixture;

TEST_F(TweenValues, StartValueIsReadAtTheFirstUpdateNotAtCreation) {
    auto tween = Move(10, 1);
    // The tween covers 6 to 10, so one step gives 6.25. A start captured at creation would give
    // 0.625.
    value = 6;  // moved by someone else before the tween ran
    Step();
    EXPECT_FLOAT_EQ(value, 6 + 4 * kStep);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenValues, StartValueIsReadAfterTheDelay) {
    // A delay of 0.25 s is four steps. The fourth reads the start and writes it with no progress,
    // and the fifth gives 2 + 8/16 = 2.5.
    Move(10, 1).SetDelay(0.25f);
    Step(3);
    EXPECT_EQ(sets, 0);
    value = 2;
    Step();  // the delay ends exactly here
    EXPECT_FLOAT_EQ(value, 2);
    Step();
    EXPECT_FLOAT_EQ(value, 2 + 8 * kStep);
}

TEST_F(TweenValues, DelayLeftoverCarriesIntoTheTween) {
    // 0.1 has no exact binary form, hence the tolerance in the check below.
    Move(1, 1).SetDelay(0.1f);
    Step(2);  // 0.125 s: 0.025 s into the tween
    EXPECT_NEAR(value, 0.025f, 1e-5f);
}

TEST_F(TweenValues, ZeroLengthTweenAppliesItsEndAtTheFirstUpdateAndCompletes) {
    int completions = 0;
    auto tween = Move(5, 0).OnComplete([&] { ++completions; });
    // Creation alone writes nothing, even with no duration: the end value waits for an update.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(value, 0);
    manager.Update(0, 0);  // even a paused frame runs it
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenValues, BecomesInactiveInTheUpdateThatReachesTheEnd) {
    auto tween = Move(1, 0.25f);
    int frames = 0;
    // The cap on frames keeps a tween that never finishes from hanging the test run.
    while (tween.IsActive() && frames < 100) {  // what an awaiting routine does
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenValues, DefaultEaseIsOutQuadAndConfigurable) {
    EXPECT_EQ(manager.DefaultEase(), Ease::OutQuad);
    manager.To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    // The first tween has already taken OutQuad, so changing the default must affect later tweens
    // only. Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25.
    manager.SetDefaultEase(Ease::InQuad);
    manager.To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    Step(8);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenValues, SeveralTweensOnOnePropertyRunInCreationOrder) {
    Move(10, 1);
    Move(-10, 0.5f);
    Step();
    // The second starts from what the first wrote in the same frame, and writes last.
    EXPECT_FLOAT_EQ(value, 0.625f + (-10 - 0.625f) * 0.125f);
    // After eight frames the second tween has finished at -10, covering the 5 that the first wrote
    // just before it. From then on the first is alone and goes on to 10 undisturbed.
    Step(7);
    EXPECT_FLOAT_EQ(value, -10);
    Step(8);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenValues, EveryValueType) {
    int count = 0;
    Vec2 v2{};
    Vec3 v3{1, 1, 1};
    Color color = Color::Black();
    manager.To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
    manager.To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 1).SetEase(Ease::Linear);
    // Each component moves on its own from 1: a quarter of the way to {3, 5, 9} is 1 + 0.5, 1 + 1
    // and 1 + 2.
    manager.To<Vec3>([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, 9}, 1).SetEase(Ease::Linear);
    manager.To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1).SetEase(Ease::Linear);
    Step(4);  // a quarter: the int is 2.5, rounded
    EXPECT_EQ(count, 3);
    EXPECT_EQ(v2, (Vec2{0.5f, -0.5f}));
    EXPECT_EQ(v3, (Vec3{1.5f, 2, 3}));
    EXPECT_EQ(color, (Color{0, 0, 0, 0.75f}));
    Step(12);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(color, Color::Clear());
}

TEST_F(TweenValues, IntTweenCountsLargeValuesExactly) {
    int count = 0;
    // Floats near a hundred million are 8 apart, so an int tween calculated in float would end on
    // 100'000'000 instead.
    manager.To<int>([&] { return count; }, [&](int v) { count = v; }, 100'000'001, 1).SetEase(Ease::Linear);
    Step(16);
    EXPECT_EQ(count, 100'000'001);
}

TEST_F(TweenValues, ValueTweensHandEachValueToTheCallback) {
    std::vector<int> seen;
    float last = 0;
    // Value takes its start as an argument and needs no getter. The callback first hears the value
    // after one step, so the start 0 is not in the list.
    manager.Value<int>(0, 4, 0.25f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    manager.Value(2.0f, 4.0f, 0.25f, [&](float v) { last = v; }).SetEase(Ease::Linear);
    Step(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(last, 4);
}

TEST_F(TweenValues, RelativeEndIsAnOffsetFromTheStart) {
    value = 3;
    // The end becomes 3 + (-1) = 2; taken as absolute it would be -1.
    Move(-1, 0.25f).SetRelative();
    Step(4);
    EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenValues, FromJumpsToTheEndValueAtOnceAndTweensBack) {
    value = 1;
    auto tween = Move(0, 0.25f).From();
    EXPECT_EQ(value, 0);  // no frame shows the old value first
    // The tween now runs from 0 to the 1 read by From, so halfway is 0.5. The 7 must affect
    // neither end.
    value = 7;            // From read its target when it was called
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenValues, Loops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // after each frame of 1/16 s, a 0.125 s tween to 1
    };
    // One pass takes two frames. Restart shows 0 at the inner boundary because that instant
    // already belongs to the next pass; only the last boundary shows 1. Yoyo ends at 0 after an
    // even number of passes and at 1 after an odd one. The repeated last entry is a frame past the
    // end, which must leave the value alone.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}},
        {"yoyo twice", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}},
        {"yoyo three times", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A manager for each case keeps tweens of one case from running in the next.
        TweenManager local;
        float x = 0;
        int completions = 0;
        auto tween = local.To<float>([&] { return x; }, [&](float v) { x = v; }, 1, 0.125f)
                         .SetEase(Ease::Linear)
                         .SetLoops(c.loops, c.type)
                         .OnComplete([&] { ++completions; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            local.Update(kStep, kStep);
            EXPECT_FLOAT_EQ(x, c.expected[i]) << "frame " << i;
        }
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenValues, EndlessYoyoKeepsItsRhythmForHours) {
    int completions = 0;
    auto tween = Move(1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Two hours at 60 frames a second in one go, then a quarter loop more: the clock folds
    // whole loops away, so the phase is still exact.
    manager.Update(7200, 7200);
    // 7200 / 0.25 is 28,800 passes, an even count, so the yoyo is back at 0 and heading up. Two
    // steps reach 0.5, two more reach 1, and the next two come back down to 0.5.
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 1);
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenValues, EndlessRestartLoopsRunUntilKilled) {
    auto tween = Move(1, 0.25f).SetLoops(-1);
    // Fifty whole passes of four steps, then half of the next one.
    Step(4 * 50 + 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill(true);  // completes at the end of the running loop
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenValues, UnscaledTweensIgnoreTheTimeScale) {
    auto scaled = Move(1, 1);
    auto unscaled = MoveOther(1, 1).SetUnscaled();
    // The first argument is the scaled delta and the second the unscaled one, so this is a second
    // of paused game time. Sixty rounded sixtieths do not add up to exactly 1, hence the tolerance
    // below.
    for (int i = 0; i < 60; ++i) manager.Update(0, 1.0f / 60);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(other, 1, 1e-4f);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenValues, NegativeOrBrokenDeltasDoNotRunTimeBackwards) {
    Move(1, 1);
    Step(8);
    manager.Update(-1, -1);
    // NaN needs its own check: once added to a clock it would make every later time NaN too.
    manager.Update(std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

using TweenKill = TweenFixture;

TEST_F(TweenKill, WithoutCompletionLeavesTheValueAndSkipsTheCallback) {
    bool completed = false;
    auto tween = Move(1, 1).OnComplete([&] { completed = true; });
    Step(4);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    Step(4);
    // Four steps of progress remain: the kill neither rewinds the value nor lets the later steps
    // move it.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenKill, WithCompletionJumpsToTheEndAndRunsTheCallbackOnce) {
    int completions = 0;
    auto tween = Move(1, 1).OnComplete([&] { ++completions; });
    Step(4);
    tween.Kill(true);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    // The handle still refers to a finished tween here, and completing it again must not repeat
    // the callback.
    tween.Kill(true);
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, WithCompletionBeforeTheFirstUpdateStillReadsTheStart) {
    value = 4;
    auto tween = Move(1, 1).SetLoops(2, LoopType::Yoyo);
    // No update has read the start yet, so Kill has to read the 4 itself to know where the second
    // pass ends. Skipping that read would leave the tween with no proper value to return to.
    tween.Kill(true);
    EXPECT_EQ(value, 4);  // an even yoyo ends where it started
}

TEST_F(TweenKill, ByTarget) {
    int a = 0, b = 0;
    std::vector<int> completed;
    Move(1, 1).SetTarget(&a).OnComplete([&] { completed.push_back(1); });
    MoveOther(1, 1).SetTarget(&b).OnComplete([&] { completed.push_back(2); });
    Move(1, 1).SetTarget(&a).OnComplete([&] { completed.push_back(3); });
    manager.DelayedCall(1, [&] { completed.push_back(4); });  // no target
    // A null target must match nothing, or it would take the untargeted delayed call with it.
    EXPECT_EQ(manager.KillTarget(nullptr), 0);
    EXPECT_EQ(manager.KillTarget(&a, true), 2);
    // Matching tweens complete in creation order. The two left are the one on b and the delayed
    // call.
    EXPECT_EQ(completed, (std::vector<int>{1, 3}));
    EXPECT_EQ(manager.KillTarget(&a), 0);
    EXPECT_EQ(manager.ActiveCount(), 2);
    EXPECT_EQ(manager.KillTarget(&b), 1);
    EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenKill, All) {
    int completions = 0;
    Move(1, 1).OnComplete([&] { ++completions; });
    MoveOther(1, 1).OnComplete([&] { ++completions; });
    EXPECT_EQ(manager.KillAll(true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenKill, LinkedObjectDestroyedStopsTheTweenSilently) {
    Thing thing;
    bool completed = false;
    auto tween = Move(1, 0.25f).SetLink(thing.Life()).OnComplete([&] { completed = true; });
    Step(2);
    // Counting setter calls catches a write that happens to repeat the current value, which
    // comparing values would miss.
    const int before = sets;
    thing.Destroy();
    Step(4);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FALSE(completed);
    tween.Kill(true);  // completing a dead tween still must not touch the object
    EXPECT_EQ(sets, before);
}

TEST_F(TweenKill, LinkIsCheckedEvenWhenTheObjectDiesEarlierInTheSameFrame) {
    Thing thing;
    // The call is created first and so runs first in the frame. The link therefore has to be
    // checked at the tween's own turn; a single check at the start of the frame would still find
    // the object alive.
    manager.DelayedCall(kStep, [&] { thing.Destroy(); });
    auto tween = Move(1, 1).SetLink(thing.Life());
    Step();
    EXPECT_EQ(sets, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKill, LinkDeadBeforeTheFirstUpdateNeverReadsTheProperty) {
    Thing thing;
    int reads = 0;
    // The comma expression counts each getter call and then returns the value, so even a harmless
    // read shows up.
    manager.To<float>([&] { return ++reads, value; }, [&](float v) { value = v; }, 1, 1).SetLink(thing.Life());
    thing.Destroy();
    Step();
    EXPECT_EQ(reads, 0);
}

// Completing a tween from inside its own update runs that last update once and then the
// completion once; it never recurses.
struct SelfCompletion {
    const char* name;
    // Chooses where the completing call is made from: inside the setter, or inside OnUpdate after
    // the value is set.
    bool fromSetter;
    // The target is the address given to SetTarget, used by the KillTarget case and ignored by the
    // others.
    std::function<void(TweenManager&, TweenHandle&, const void* target)> complete;
};

class TweenSelfCompletion : public TweenFixture, public ::testing::WithParamInterface<SelfCompletion> {};

TEST_P(TweenSelfCompletion, RunsTheLastUpdateAndTheCompletionOnce) {
    int updates = 0, completions = 0, inside = 0;
    // Declared before the lambdas because they capture it by reference. It is assigned when the
    // chain below returns, and no callback runs before the first Step.
    TweenHandle tween;
    const auto& c = GetParam();
    // Value reaches 0.25 in the fourth frame, so the first completing call happens there. It sets
    // the value to 1 and runs the last update, which enters this lambda again; that second call
    // must do nothing. Should it recurse instead, the count past 3 breaks the chain and the checks
    // on the counters fail.
    const auto completeHere = [&] {
        if (value < 0.25f || ++inside > 3) return;  // the test's own guard against recursion
        c.complete(manager, tween, &value);
    };
    tween = manager
                .To<float>([this] { return value; },
                           [&, this](float v) {
                               value = v;
                               if (c.fromSetter) completeHere();
                           },
                           1, 1)
                .SetEase(Ease::Linear)
                .SetTarget(&value)
                .OnUpdate([&] {
                    ++updates;
                    if (!c.fromSetter) completeHere();
                })
                .OnComplete([&] { ++completions; });
    Step(4);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    // Three frames, the fourth's own OnUpdate unless the setter ended it first, then the last.
    EXPECT_EQ(updates, c.fromSetter ? 4 : 5);
    EXPECT_EQ(inside, 2);  // the frame's own call, and the last update's, which returns at once
}

// Two cases go through the handle and two through the manager, which then has to complete the very
// tween it is updating. The names become part of the test names, where GoogleTest requires them to
// be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kill, TweenSelfCompletion,
    ::testing::Values(
        SelfCompletion{"KillInOnUpdate", false, [](TweenManager&, TweenHandle& t, const void*) { t.Kill(true); }},
        SelfCompletion{"KillInTheSetter", true, [](TweenManager&, TweenHandle& t, const void*) { t.Kill(true); }},
        SelfCompletion{"KillTarget", false,
                       [](TweenManager& m, TweenHandle&, const void* at) { m.KillTarget(at, true); }},
        SelfCompletion{"KillAll", false, [](TweenManager& m, TweenHandle&, const void*) { m.KillAll(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenKill, ObjectDestroyedByTheFinalUpdateSkipsOnComplete) {
    // The last value can come from a normal update or from Kill, and both paths must look at the
    // link again after the setter returns, before running any callback.
    for (const bool byKill : {false, true}) {
        SCOPED_TRACE(byKill ? "Kill(true)" : "reaching the end");
        Thing thing;
        bool completed = false;
        int updates = 0;
        auto tween = manager
                         .To<float>([this] { return value; },
                                    [&, this](float v) {
                                        value = v;
                                        // The exact comparison relies on the tween handing over
                                        // its end value itself and not a rounded neighbour.
                                        if (v == 1) thing.Destroy();  // the last value kills its owner
                                    },
                                    1, 0.125f)
                         .SetLink(thing)
                         .OnUpdate([&] { ++updates; })
                         .OnComplete([&] { completed = true; });
        if (byKill) tween.Kill(true);
        Step(3);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        // On the normal path the one update belongs to the first frame, halfway through. The kill
        // comes before any frame, so there is none.
        EXPECT_EQ(updates, byKill ? 0 : 1);  // the update after the last value does not run either
        value = 0;
    }
}

TEST_F(TweenKill, ExceptionsNameTheLinkedObject) {
    LogCapture log;
    Thing thing;
    Move(1, kStep).SetLink(thing).OnComplete([] { throw std::runtime_error("boom"); });
    // A throwing setter ends its tween, so the second step adds no second message and the count
    // stays at 1.
    manager.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad set"); }, 1, 1).SetLink(thing);
    Step(2);
    EXPECT_EQ(log.Count("tween callback: OnComplete of Thing 'Lamp' threw: boom"), 1u);
    EXPECT_EQ(log.Count("tween callback: a getter or setter of Thing 'Lamp' threw: bad set"), 1u);
}

using TweenCallbacks = TweenFixture;

TEST_F(TweenCallbacks, CompletionsInOneFrameRunInCreationOrder) {
    Move(1, 0.25f).OnComplete([&] { events.push_back("a"); });
    // The delay and the duration add up to 0.25 s, so this call ends in the same frame as the
    // first tween and runs after it by creation order. The third tween needs only three steps and
    // is heard first although it was created last.
    manager.DelayedCall(0.125f, [&] { events.push_back("b"); }).SetDelay(0.125f);
    MoveOther(1, 0.1875f).OnComplete([&] { events.push_back("c"); });
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"c"}));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TweenCallbacks, OnUpdateRunsEveryFrameAfterTheValueIsSet) {
    std::vector<float> seen;
    Move(1, 0.25f).OnUpdate([&] { seen.push_back(value); });
    Step(5);
    // The first entry is 0.25, not 0, so the setter ran before the callback. A fifth step adds
    // nothing, as the tween ended in the fourth.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(TweenCallbacks, ExceptionIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Move(1, 0.125f).OnComplete([] { throw std::runtime_error("boom"); });
    // A throwing OnUpdate does not stop its tween: it throws in both frames, is logged twice, and
    // OnComplete still runs. A throwing setter is treated differently, as the next test shows.
    MoveOther(1, 0.125f).OnUpdate([] { throw std::runtime_error("tick"); }).OnComplete([&] { events.push_back("b"); });
    auto third = manager.DelayedCall(0.125f, [&] { events.push_back("c"); });
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(log.Count("tween callback: OnComplete threw: boom"), 1u);
    EXPECT_EQ(log.Count("tween callback: OnUpdate threw: tick"), 2u);
    EXPECT_TRUE(third.IsComplete());
}

TEST_F(TweenCallbacks, ThrowingSetterKillsOnlyThatTween) {
    LogCapture log;
    // Created first, so its exception comes before the healthy tween's turn in the frame. One log
    // entry over four steps shows that the broken tween was not tried again.
    auto broken = manager.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad"); }, 1, 1);
    auto good = Move(1, 0.25f);
    Step(4);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FALSE(broken.IsComplete());
    EXPECT_TRUE(good.IsComplete());
    EXPECT_EQ(log.Count("tween callback:"), 1u);
    EXPECT_TRUE(log.Contains("bad"));
}

TEST_F(TweenCallbacks, TweenCreatedInACallbackStartsNextFrame) {
    TweenHandle created;
    Move(1, kStep).OnComplete([&] { created = MoveOther(1, 0.25f); });
    Step();
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(other, 0);
    // The finished tween no longer counts; only the one made in its callback does, and its first
    // write comes a frame later.
    EXPECT_EQ(manager.ActiveCount(), 1);
    Step();
    EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenCallbacks, TweenKilledByAnEarlierCallbackDoesNotRunThatFrame) {
    TweenHandle victim;
    // Captured by reference because the victim is assigned on the next line. Swapping the two
    // lines would let the victim run before it is killed.
    manager.DelayedCall(kStep, [&] { victim.Kill(); });
    victim = Move(1, 1);
    Step();
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenCallbacks, KillAllInsideACallbackIsSafe) {
    // KillAll arrives while the manager is in the middle of its update. It has to stop the tween
    // waiting later in the same frame, so other stays 0, but not the one created after it, which
    // starts in the second step.
    manager.DelayedCall(kStep, [&] {
        manager.KillAll();
        Move(1, 0.25f);
    });
    MoveOther(1, 1);
    Step(2);
    EXPECT_EQ(other, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenCallbacks, FinishedTweensLetGoOfWhatTheirCallbacksHold) {
    auto held = std::make_shared<int>(0);
    auto tween = Move(1, kStep).OnComplete([held] {});
    tween.OnUpdate([tween, held] {});  // a callback holding its own handle
    held.reset();
    std::weak_ptr<int> watch;
    {
        auto probe = std::make_shared<int>(0);
        watch = probe;
        // When the block ends, the callback is the last owner of the probe. The weak pointer can
        // expire only if the finished tween drops its callbacks, even though the test still holds
        // a handle to it.
        tween.OnComplete([probe] {});
    }
    Step(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenCallbacks, DelayedCallFiresAfterItsTime) {
    int calls = 0;
    manager.DelayedCall(0.25f, [&] { ++calls; });
    auto unscaled = manager.DelayedCall(0.25f, [&] { calls += 10; }).SetUnscaled();
    Step(3);
    EXPECT_EQ(calls, 0);
    // Three steps have gone by on both clocks. The first of these paused frames brings the
    // unscaled call to 0.25 s and adds 10, and the other three must not fire it again. The scaled
    // call waits at 0.1875 s for the last step.
    for (int i = 0; i < 4; ++i) manager.Update(0, kStep);
    EXPECT_EQ(calls, 10);
    Step();
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenValues, JumpArcsToItsEnd) {
    Vec3 point{0, 1, 5};
    std::vector<Vec3> seen;
    // Rises by 2 in each of two hops over 1 s, so a hop takes eight frames. The tops fall on
    // frames 4 and 12, which are indexes 3 and 11, at 1 + 2 = 3, and the landing is index 7.
    // Meanwhile x moves evenly: 4 * 4/16 = 1 at the first top.
    manager.Jump([&] { return point; }, [&](Vec3 p) { point = p, seen.push_back(p); }, Vec3{4, 1, 5}, 2, 2, 1)
        .SetEase(Ease::Linear);
    Step(16);
    ASSERT_EQ(seen.size(), 16u);
    EXPECT_FLOAT_EQ(seen[3].y, 3);  // top of the first hop
    EXPECT_FLOAT_EQ(seen[3].x, 1);
    EXPECT_FLOAT_EQ(seen[7].y, 1);  // landing between the hops
    EXPECT_FLOAT_EQ(seen[11].y, 3);
    EXPECT_EQ(point, (Vec3{4, 1, 5}));
    EXPECT_FLOAT_EQ(seen[5].z, 5);
}

TEST(TweenHandleLifetime, HandlesOutliveTheManager) {
    TweenHandle tween;
    float x = 0;
    {
        TweenManager manager;
        tween = manager.To<float>([&] { return x; }, [&](float v) { x = v; }, 1, 1);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // With the manager gone, chained settings and even Kill(true) must do nothing: completing here
    // would call the setter and move x to 1.
    tween.SetEase(Ease::Linear).SetDelay(1).Kill(true);
    EXPECT_EQ(x, 0);
}

TEST(TweenHandleLifetime, EmptyHandlesDoNothing) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
    none.SetLoops(3).OnComplete([] {}).Kill(true);
    TweenManager manager;
    LogCapture log;
    // A null getter is refused with a log message and an inactive handle, so the caller can go on
    // chaining without a check.
    auto missing = manager.To<float>(
        nullptr, [](float) {}, 1, 1);
    EXPECT_FALSE(missing.IsActive());
    EXPECT_TRUE(log.Contains("getter and a setter"));
}

}  // namespace
}  // namespace engine::tween::tests
