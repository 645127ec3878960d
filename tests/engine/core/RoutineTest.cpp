// Routines: where they run, what they can wait for, how they end.
#include "engine/tween/Shortcuts.h"
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::tests {
namespace {

using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// Routines are written as lambdas over a host; the host's hooks go to the journal too.
struct RoutineFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the journal outlives the engine, and the host's
    // last hooks still have a place to write.
    Journal j;
    TestEngine eng;
    Recorder* host = nullptr;

    void SetUp() override {
        host = &eng->CreateObject("Host").AddComponent<Recorder>(j, "Host");
        // One frame gets the host past its one-time hooks, and clearing the journal then leaves
        // Update and LateUpdate as the host's lines in an undisturbed frame.
        eng.Frames(1);
        j.Clear();
    }
    RoutineHandle Start(Routine r) { return host->StartRoutine(std::move(r)); }
    uint64_t Frame() { return eng->Clock().frameCount; }
    // The routine's own lines, without the host's hooks.
    Lines Said() const {
        Lines out;
        for (const auto& l : j.lines)
            if (l.rfind("Host.", 0) != 0) out.push_back(l);
        return out;
    }
};

TEST_F(RoutineFixture, RunsSynchronouslyUpToItsFirstWait) {
    // The lambda captures nothing and takes the journal as a parameter. Parameters are copied into
    // the coroutine's frame, while captures stay in the lambda object, which has to outlive the
    // routine if it has any.
    auto routine = [](Journal& j) -> Routine {
        j.Add("step 1");
        co_await NextFrame();
        j.Add("step 2");
    };
    Start(routine(j));
    EXPECT_EQ(j.lines, (Lines{"step 1"}));
    eng.Frames(1);
    // This fixes the order within a frame: Update, then routines waiting for the next frame, then
    // LateUpdate.
    EXPECT_EQ(j.lines, (Lines{"step 1", "Host.Update", "step 2", "Host.LateUpdate"}));
}

TEST_F(RoutineFixture, RoutineWithoutAWaitEndsInsideStartRoutine) {
    auto routine = [](Journal& j) -> Routine {
        j.Add("all of it");
        // co_return is what makes this lambda a coroutine; without a co_ keyword in it, the body
        // would be a plain function that returns no Routine.
        co_return;
    };
    const RoutineHandle h = Start(routine(j));
    EXPECT_EQ(j.lines, (Lines{"all of it"}));
    EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(RoutineFixture, NextFrameResumesAfterTheNextUpdateAndEndOfFrameAfterLateUpdate) {
    auto routine = [](Journal& j) -> Routine {
        co_await EndOfFrame();
        j.Add("end of frame 1");
        co_await NextFrame();
        j.Add("next frame");
        co_await EndOfFrame();
        j.Add("end of frame 2");
    };
    Start(routine(j));
    // Two frames are enough: NextFrame awaited at the end of frame 1 resumes in frame 2, and
    // EndOfFrame awaited there resumes in that same frame.
    eng.Frames(2);
    EXPECT_EQ(j.lines, (Lines{"Host.Update", "Host.LateUpdate", "end of frame 1", "Host.Update", "next frame",
                              "Host.LateUpdate", "end of frame 2"}));
}

struct SecondsCase {
    const char* name;
    float timeScale;
    bool unscaled;
    int expectedFrames;  // of 1/60 s, to wait one second
};

class SecondsWaitTest : public RoutineFixture, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsWaitTest, WaitsScaledOrUnscaledTime) {
    const auto& c = GetParam();
    eng->Clock().timeScale = c.timeScale;
    uint64_t resumedAt = 0;
    auto routine = [](bool unscaled, uint64_t& at, const FrameClock& clock) -> Routine {
        if (unscaled) co_await RealSeconds(1);
        else co_await Seconds(1);
        at = clock.frameCount;
    };
    const uint64_t begin = Frame();
    Start(routine(c.unscaled, resumedAt, eng->Clock()));
    eng.Frames(c.expectedFrames + 5);
    ASSERT_NE(resumedAt, 0u) << "never resumed";
    // One frame of tolerance, because a sum of 1/60 s steps can reach a full second a frame early
    // or late through rounding.
    EXPECT_NEAR(static_cast<double>(resumedAt - begin), c.expectedFrames, 1.0);
}

// A scaled wait takes 60 / timeScale frames: 60 at speed 1, 120 at 0.5 and 30 at 2. An unscaled
// one takes 60 at either speed tried.
INSTANTIATE_TEST_SUITE_P(Clocks, SecondsWaitTest,
                         ::testing::Values(SecondsCase{"Scaled", 1, false, 60},
                                           SecondsCase{"ScaledAtHalfSpeed", 0.5f, false, 120},
                                           SecondsCase{"ScaledAtDoubleSpeed", 2, false, 30},
                                           SecondsCase{"UnscaledAtHalfSpeed", 0.5f, true, 60},
                                           SecondsCase{"UnscaledAtDoubleSpeed", 2, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, ScaledWaitStandsStillWhileTimeIsStopped) {
    bool done = false;
    auto routine = [](bool& d) -> Routine {
        co_await Seconds(0.1f);
        d = true;
    };
    Start(routine(done));
    // Time stops after the wait has begun, so a pause must also hold a wait that is under way. The
    // second that follows is ten times its length.
    eng->Clock().timeScale = 0;
    eng.Seconds(1);
    EXPECT_FALSE(done);
    eng->Clock().timeScale = 1;
    eng.Seconds(0.2f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, UntilResumesTheFrameItsConditionHoldsAndCostsNothingWhenItAlreadyDoes) {
    bool flag = false;
    auto routine = [](Journal& j, bool& f) -> Routine {
        co_await Until([] { return true; });
        j.Add("no wait");
        // The condition holds just a reference, with nothing to destroy, so it may be written in
        // place; see UntilTakes below for those that may not.
        co_await Until([&f] { return f; });
        j.Add("flag seen");
        co_await While([&f] { return f; });
        j.Add("flag gone");
    };
    Start(routine(j, flag));
    EXPECT_EQ(j.lines, (Lines{"no wait"}));
    eng.Frames(3);
    EXPECT_FALSE(j.Has("flag seen"));
    flag = true;
    eng.Frames(1);
    EXPECT_TRUE(j.Has("flag seen"));
    eng.Frames(2);
    EXPECT_FALSE(j.Has("flag gone"));
    flag = false;
    eng.Frames(1);
    EXPECT_TRUE(j.Has("flag gone"));
}

// With frames at 0 the loop is skipped and the child ends without waiting, which the second await
// in the test below relies on.
Routine Child(Journal& j, int frames) {
    j.Add("child begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    j.Add("child ends");
}

TEST_F(RoutineFixture, AwaitedChildRunsInlineAndTheParentResumesWhenItEnds) {
    auto parent = [](Journal& j) -> Routine {
        j.Add("parent begins");
        co_await Child(j, 2);
        j.Add("parent resumes");
        co_await Child(j, 0);  // ends at once: no frame lost
        j.Add("parent ends");
    };
    const RoutineHandle h = Start(parent(j));
    EXPECT_EQ(j.lines, (Lines{"parent begins", "child begins"}));
    eng.Frames(1);
    EXPECT_FALSE(j.Has("child ends"));
    eng.Frames(1);
    // All the later lines fall into frame 2: the child's second wait ends, the parent resumes at
    // once, and the second child, with nothing to wait for, runs through within the same step.
    EXPECT_EQ(Said(), (Lines{"parent begins", "child begins", "child ends", "parent resumes", "child begins",
                             "child ends", "parent ends"}));
    EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(RoutineFixture, ChildExceptionReachesTheAwaitingParent) {
    auto thrower = []() -> Routine {
        // Waiting first makes the throw happen in a later frame, when the parent is itself
        // suspended, and not during the call that started both.
        co_await NextFrame();
        throw std::runtime_error("child failed");
    };
    auto parent = [thrower](Journal& j) -> Routine {
        try {
            co_await thrower();
        } catch (const std::exception& e) {
            j.Add(std::string("caught ") + e.what());
        }
        // C++ allows no co_await inside a catch handler, so the parent notes the error there and
        // waits after it.
        co_await NextFrame();
        j.Add("parent goes on");
    };
    Start(parent(j));
    eng.Frames(2);
    EXPECT_TRUE(j.Has("caught child failed"));
    EXPECT_TRUE(j.Has("parent goes on"));
}

TEST_F(RoutineFixture, RoutineResumesWhenTheTweenItAwaitsCompletes) {
    GameObject& target = eng->CreateObject("Target");
    auto routine = [](Journal& j, GameObject& t) -> Routine {
        co_await tween::Move(t, {1, 0, 0}, 0.1f);
        j.Add("tween done at " + std::to_string(t.transform().Position().x));
    };
    Start(routine(j, target));
    eng.Frames(3);
    EXPECT_TRUE(j.Ending("at 1.000000").empty());
    eng.Seconds(0.2f);
    EXPECT_TRUE(j.Has("tween done at 1.000000"));
}

TEST_F(RoutineFixture, ExceptionInAStepIsLoggedWithItsOriginAndEndsOnlyThatRoutine) {
    LogCapture log;
    int otherTicks = 0;
    auto failing = [](Journal& j) -> Routine {
        co_await NextFrame();
        j.Add("about to fail");
        throw std::runtime_error("step failed");
    };
    auto other = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    const RoutineHandle bad = Start(failing(j));
    const RoutineHandle good = Start(other(otherTicks));
    eng.Frames(3);
    EXPECT_EQ(log.Count("routine of Recorder on 'Host' threw: step failed"), 1u);
    EXPECT_FALSE(host->IsRoutineRunning(bad));
    EXPECT_TRUE(host->IsRoutineRunning(good));
    EXPECT_EQ(otherTicks, 3);
    EXPECT_EQ(j.Count("Host.Update"), 3u);

    // Thrown before the first wait, from inside StartRoutine itself.
    auto early = []() -> Routine {
        throw std::runtime_error("at once");
        // Never reached, but it makes the lambda a coroutine, so the throw happens inside the
        // routine and not in the call early().
        co_return;
    };
    EXPECT_FALSE(host->IsRoutineRunning(Start(early())));
    EXPECT_TRUE(log.Contains("routine of Recorder on 'Host' threw: at once"));
}

TEST_F(RoutineFixture, ExceptionInAWaitConditionEndsTheRoutine) {
    LogCapture log;
    int calls = 0;
    auto routine = [](int& n) -> Routine {
        // Tested once on the way in, then once a frame by the engine.
        co_await Until([&n]() -> bool {
            // Start makes the first call, frame 1 the second, and frame 2 the third, which throws.
            // The two frames left must not test again, so calls stays at 3.
            if (++n > 2) throw std::runtime_error("bad condition");
            return false;
        });
    };
    const RoutineHandle h = Start(routine(calls));
    eng.Frames(1);
    EXPECT_TRUE(host->IsRoutineRunning(h));
    eng.Frames(3);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Count("routine wait of Recorder on 'Host' threw: bad condition"), 1u);
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumes) {
    int ticks = 0;
    auto routine = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    const RoutineHandle a = Start(routine(ticks));
    eng.Frames(2);
    host->StopRoutine(a);
    host->StopRoutine(a);  // twice is harmless
    host->StopRoutine({});
    eng.Frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(host->IsRoutineRunning(a));

    int others = 0;
    Start(routine(others));
    Start(routine(others));
    eng.Frames(1);
    host->StopAllRoutines();
    eng.Frames(2);
    EXPECT_EQ(others, 2);
}

TEST_F(RoutineFixture, RoutineThatStopsItselfFinishesTheStepThenEnds) {
    RoutineHandle self;
    // The handle exists only once Start has returned, so it is taken by reference and read after
    // the first wait; by then self has been assigned.
    auto routine = [](Journal& j, Recorder& h, RoutineHandle& me) -> Routine {
        co_await NextFrame();
        h.StopRoutine(me);
        j.Add("rest of the step");
        co_await NextFrame();
        j.Add("never");
    };
    self = Start(routine(j, *host, self));
    eng.Frames(3);
    EXPECT_TRUE(j.Has("rest of the step"));
    EXPECT_FALSE(j.Has("never"));
    EXPECT_FALSE(host->IsRoutineRunning(self));
}

struct SelfEndCase {
    const char* name;
    std::function<void(Recorder&)> end;
};

class RoutineEndsItsOwnerTest : public RoutineFixture, public ::testing::WithParamInterface<SelfEndCase> {};

TEST_P(RoutineEndsItsOwnerTest, FinishesTheCurrentStepThenEnds) {
    auto routine = [](Journal& j, Recorder& h, const std::function<void(Recorder&)>& end) -> Routine {
        co_await NextFrame();
        // The host may be on its way out after this call, so the rest of the routine uses the
        // journal and not h.
        end(h);
        j.Add("rest of the step");
        co_await NextFrame();
        j.Add("never");
    };
    const RoutineHandle h = Start(routine(j, *host, GetParam().end));
    eng.Frames(3);
    EXPECT_TRUE(j.Has("rest of the step"));
    EXPECT_FALSE(j.Has("never"));
    // The engine is asked and not the host, which two of the three cases have destroyed by now.
    EXPECT_FALSE(eng->Routines().IsRunning(h));
    eng.Frames(1);
    EXPECT_EQ(eng->Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineEndsItsOwnerTest,
    ::testing::Values(SelfEndCase{"DeactivatesItsObject", [](Recorder& h) { h.gameObject().SetActive(false); }},
                      SelfEndCase{"DestroysItsObject", [](Recorder& h) { h.engine().Destroy(h.gameObject()); }},
                      SelfEndCase{"DestroysItsComponent", [](Recorder& h) { h.engine().Destroy(h); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Until and While refuse a temporary with anything to destroy (g++ 12 destroys it twice inside a
// co_await operand); a named predicate or an object with its member is the way.
template <class F>
concept UntilTakes = requires(F&& f) {
    // The concept asks whether the call compiles. F decides the kind of argument: a plain type
    // stands for a temporary, a type with & for a named object.
    Until(std::forward<F>(f));
};
template <class F>
concept WhileTakes = requires(F&& f) {
    While(std::forward<F>(f));
};
// The Ref member gives this a destructor with work to do, so it is accepted by name and refused as
// a temporary; HoldsAPointer has nothing to destroy and passes as a temporary too.
struct HoldsARef {
    Ref<GameObject> target;
    bool operator()() const { return !target; }
};
struct HoldsAPointer {
    const int* n;
    bool operator()() const { return *n > 0; }
};
static_assert(!UntilTakes<HoldsARef> && !WhileTakes<HoldsARef>);
static_assert(!UntilTakes<std::function<bool()>>);
static_assert(UntilTakes<HoldsARef&> && UntilTakes<const HoldsARef&> && WhileTakes<HoldsARef&>);
static_assert(UntilTakes<HoldsAPointer> && UntilTakes<std::function<bool()>&>);

TEST_F(RoutineFixture, NamedPredicatesAndMemberWaitsKeepTheirCapturesWhole) {
    GameObject& target = eng->CreateObject("Target");
    const LifeToken block = target.Life();
    const long before = block.use_count();
    struct Gate {
        bool open = false;
        bool IsOpen() const { return open; }
    } gate;
    auto routine = [](Journal& jj, Ref<GameObject> watched, const Gate* g) -> Routine {
        auto gone = [watched] { return !watched; };
        co_await Until(gone);
        jj.Add("gone");
        co_await Until(g, &Gate::IsOpen);
        // shut is first tested right after the gate was seen open, so it is false and While lets
        // the routine through without another frame.
        auto shut = [watched, g] { return !g->open && !watched; };
        co_await While(shut);
        jj.Add("open");
    };
    Start(routine(j, Ref<GameObject>(&target), &gate));
    eng.Frames(2);
    EXPECT_GT(block.use_count(), before);  // the routine's copies hold the block
    eng->Destroy(target);
    eng.Frames(2);
    EXPECT_EQ(Said(), Lines{"gone"});
    gate.open = true;
    eng.Frames(2);
    EXPECT_EQ(Said(), (Lines{"gone", "open"}));
    eng.Frames(1);
    EXPECT_EQ(eng->Routines().Count(), 0u);
    // The last owner is block itself. A copy never released would leave the count above 1, and one
    // released twice would take it too low.
    EXPECT_EQ(block.use_count(), 1);  // every copy released once, no more
}

class RoutineEndedByItsWaitTest : public RoutineFixture, public ::testing::WithParamInterface<SelfEndCase> {};

// The engine's test of the wait ends the routine itself: its frame is gone and never resumes.
TEST_P(RoutineEndedByItsWaitTest, NeverResumes) {
    struct EndOnSecondTest {
        Recorder* host;
        const std::function<void(Recorder&)>* end;
        int calls = 0;
        bool operator()() {
            // The first call comes from co_await inside Start and returns false so that the
            // routine suspends; the second is the engine's in frame 1 and ends the owner or its
            // routines.
            if (++calls < 2) return false;
            (*end)(*host);
            // The condition holds, yet the routine must not go on, since it was ended during the
            // call.
            return true;
        }
    };
    auto routine = [](Journal& j, EndOnSecondTest test) -> Routine {
        co_await Until(test);
        j.Add("never");
    };
    const RoutineHandle h = Start(routine(j, EndOnSecondTest{host, &GetParam().end}));
    eng.Frames(3);
    EXPECT_FALSE(j.Has("never"));
    EXPECT_FALSE(eng->Routines().IsRunning(h));
    EXPECT_EQ(eng->Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineEndedByItsWaitTest,
    ::testing::Values(SelfEndCase{"DeactivatesItsObject", [](Recorder& h) { h.gameObject().SetActive(false); }},
                      SelfEndCase{"DestroysItsObject", [](Recorder& h) { h.engine().Destroy(h.gameObject()); }},
                      SelfEndCase{"DestroysItsComponent", [](Recorder& h) { h.engine().Destroy(h); }},
                      SelfEndCase{"StopsAllItsRoutines", [](Recorder& h) { h.StopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A local whose destructor starts routines elsewhere, as the frames being stopped unwind.
TEST_F(RoutineFixture, StoppingRoutinesWhoseDestructorsStartNewOnesIsSafe) {
    Recorder& other = eng->CreateObject("Other").AddComponent<Recorder>(j, "Other");
    struct StartsOnUnwind {
        Recorder* at;
        // Runs while a holder's frame is being destroyed, so eight routines are added to the
        // engine in the middle of a stop. They belong to another component, which the stop does
        // not concern.
        ~StartsOnUnwind() {
            if (!at) return;
            auto tick = [](Journal& jj) -> Routine {
                co_await NextFrame();
                jj.Add("tick");
            };
            for (int i = 0; i < 8; ++i) at->StartRoutine(tick(*jj));
        }
        Journal* jj;
    };
    auto holder = [](StartsOnUnwind* guard) -> Routine {
        // Copied from the seed, so each holder keeps its own pointer when the seed's is cleared
        // later. Start runs a holder up to its first wait, so all 16 copies exist by then.
        StartsOnUnwind local{guard->at, guard->jj};
        for (;;) co_await NextFrame();
    };
    struct Case {
        const char* name;
        std::function<void(Recorder&, const std::vector<RoutineHandle>&)> stop;
    };
    const Case cases[] = {
        {"StopOwnedBy", [](Recorder& h, const auto&) { h.StopAllRoutines(); }},
        {"Stop",
         [](Recorder& h, const auto& handles) {
             for (auto x : handles) h.StopRoutine(x);
         }},
        {"deactivation", [](Recorder& h, const auto&) { h.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deactivation case leaves the host inactive; switching it on first keeps the cases
        // independent of their order.
        host->gameObject().SetActive(true);
        j.Clear();
        StartsOnUnwind seed{&other, &j};
        std::vector<RoutineHandle> handles;
        for (int i = 0; i < 16; ++i) handles.push_back(Start(holder(&seed)));
        seed.at = nullptr;  // the seed itself starts nothing
        eng.Frames(1);
        c.stop(*host, handles);
        for (auto x : handles) EXPECT_FALSE(host->IsRoutineRunning(x));
        eng.Frames(2);
        // 16 holders with 8 routines each give 128 ticks. Fewer would mean that a started routine
        // was lost, more that a local was destroyed twice.
        EXPECT_EQ(j.Count("tick"), 16u * 8u);
    }
}

TEST_F(RoutineFixture, RoutineStartedByARoutineWaitsForItsOwnTurn) {
    auto inner = [](Journal& j) -> Routine {
        j.Add("inner begins");
        co_await NextFrame();
        j.Add("inner resumes");
    };
    auto outer = [inner](Journal& j, Recorder& h) -> Routine {
        co_await NextFrame();
        // inner runs up to its wait within this call, while the engine is still resuming routines
        // in frame 1. Its NextFrame must not be met in that same pass, so "inner resumes" belongs
        // to frame 2.
        h.StartRoutine(inner(j));
        j.Add("outer goes on");
    };
    Start(outer(j, *host));
    eng.Frames(1);
    EXPECT_EQ(j.lines, (Lines{"Host.Update", "inner begins", "outer goes on", "Host.LateUpdate"}));
    eng.Frames(1);
    EXPECT_TRUE(j.Has("inner resumes"));
}

}  // namespace
}  // namespace engine::tests
