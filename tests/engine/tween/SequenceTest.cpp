/*
 * Runs tween sequences update by update and compares the tweened values, the order of callbacks
 * and the state of the handles with what the timeline predicts. Tests build a sequence from the
 * fixture's tweens, drive the manager by Step, Run or Update, and read the results from value,
 * other, sets and the event list. One step is a sixteenth of a second, so a 0.25 s tween takes
 * four frames and timings come out exact in floats. Sequences can be laid out only until their
 * first update, so building comes before stepping.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween::tests {
namespace {

// Stands in for a game object whose life a tween can be linked to. Destroy marks it dead while the
// C++ object itself stays valid until the end of the test.
struct Thing : Object {
    void Destroy() { MarkDead(); }
};

class TweenSequence : public TweenFixture {
protected:
    // The name is captured by value, because the callback runs long after the argument is gone.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    // The event log as "name@frame".
    std::function<void()> MarkFrame(std::string name) {
        // The frame number is read when the callback runs, not when it is made. Only Run advances
        // it, so tests that use this helper must step with Run and not with Step.
        return [this, name] { events.push_back(name + "@" + std::to_string(frame)); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the step, so callbacks of the first update report frame 1.
            ++frame;
            Step();
        }
    }
    int frame = 0;
};

TEST_F(TweenSequence, AppendedTweensRunOneAfterAnotherAndChain) {
    int reads = 0;
    auto first = Move(1, 0.25f);
    // The getter counts its calls to show when the start value is read. Read at creation it would
    // be 0; read when its turn comes it is 1, so two frames into the second tween the value is
    // halfway from 1 to 3.
    auto second =
        manager.To<float>([&] { return ++reads, value; }, [&](float v) { value = v; }, 3, 0.25f).SetEase(Ease::Linear);
    auto sequence = manager.Sequence().Append(first).Append(second).OnComplete(MarkFrame("done"));
    Run(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(reads, 0);
    Run(2);
    EXPECT_FLOAT_EQ(value, 1);
    Run(2);
    EXPECT_EQ(reads, 1);  // read when its turn came, after the first ended
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_TRUE(sequence.IsActive());
    Run(2);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_TRUE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"done@8"}));
}

// Once appended, the child is no longer counted or stepped by the manager itself, otherwise it
// would advance twice a frame. The delay takes four frames, so after six the child has run for two
// and is at 0.5.
TEST_F(TweenSequence, ChildrenAreDrivenByTheSequenceOnly) {
    auto child = Move(1, 0.25f);
    manager.Sequence().SetDelay(0.25f).Append(child);
    EXPECT_EQ(manager.ActiveCount(), 1);
    Run(3);
    EXPECT_EQ(sets, 0);  // the sequence is still waiting, so the child is too
    Run(3);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(manager.ActiveCount(), 1);
    EXPECT_TRUE(child.IsActive());
}

TEST_F(TweenSequence, JoinRunsWithTheLastAppended) {
    auto sequence = manager.Sequence()
                        .Append(Move(1, 0.25f))
                        .AppendCallback(MarkFrame("a"))
                        .Append(MoveOther(1, 0.5f))
                        .Join(manager.DelayedCall(0.125f, MarkFrame("joined")))
                        .AppendCallback(MarkFrame("end"));
    Run(12);
    EXPECT_EQ(events, (std::vector<std::string>{"a@4", "joined@6", "end@12"}));
    EXPECT_FALSE(sequence.IsActive());
}

// The inserted tween runs from 0.125 s to 0.375 s and so stretches the sequence past the appended
// one, moving the end callback to frame 6. A Join after an Insert lines up with the inserted
// tween, at frame 2.
TEST_F(TweenSequence, InsertPlacesATweenAtATime) {
    manager.Sequence()
        .Append(Move(1, 0.25f))
        .Insert(0.125f, MoveOther(1, 0.25f))
        .Join(manager.DelayedCall(0, MarkFrame("with insert")))
        .AppendCallback(MarkFrame("end"));
    Run(3);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(other, 0.25f);
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"with insert@2", "end@6"}));
    EXPECT_EQ(other, 1);
}

// The prepended interval shifts everything already laid out by two frames, inserted callbacks
// included: "inserted" moves from 0.0625 s to 0.1875 s, frame 3. The tween then starts at frame 4,
// which is why nothing has been set after three.
TEST_F(TweenSequence, CallbacksAndIntervals) {
    manager.Sequence()
        .AppendCallback(MarkFrame("start"))
        .AppendInterval(0.125f)
        .AppendCallback(MarkFrame("after interval"))
        .Append(Move(1, 0.125f))
        .InsertCallback(0.0625f, MarkFrame("inserted"))
        .AppendCallback(MarkFrame("end"))
        .PrependInterval(0.125f);
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@2", "inserted@3"}));
    EXPECT_EQ(sets, 0);
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@2", "inserted@3", "after interval@4", "end@6"}));
    EXPECT_EQ(value, 1);
}

// A callback at time 0 waits for the first update and does not run while the sequence is being
// built.
TEST_F(TweenSequence, CallbackAtTimeZeroRunsAtTheFirstUpdate) {
    manager.Sequence().AppendCallback(MarkFrame("first")).Append(Move(1, 0.25f));
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first@1"}));
}

TEST_F(TweenSequence, EmptySequenceCompletesAtItsFirstUpdate) {
    auto sequence = manager.Sequence().OnComplete(Mark("done"));
    Run(1);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

// One loop lasts two frames. The second step runs "end" of the first loop and "begin" of the next,
// and resets the value to 0 in the same update.
TEST_F(TweenSequence, RestartLoopsReplayChildrenAndCallbacks) {
    auto sequence = manager.Sequence()
                        .AppendCallback(Mark("begin"))
                        .Append(Move(1, 0.125f))
                        .AppendCallback(Mark("end"))
                        .SetLoops(2);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        Step();
        seen.push_back(value);
    }
    // Like a plain tween, the frame on the loop boundary shows the start of the next loop.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0, 0.5f, 1, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenSequence, AFrameSpanningSeveralLoopsRunsEachLoopsCallbacks) {
    int childCompletions = 0;
    auto sequence = manager.Sequence()
                        .AppendCallback(Mark("begin"))
                        .Append(Move(1, 0.125f).OnComplete([&] { ++childCompletions; }))
                        .AppendCallback(Mark("end"))
                        .SetLoops(3);
    // The length is 0.125 s, so one second would cover eight loops, but the count stops it at
    // three. Each loop must still finish its child and run both callbacks.
    manager.Update(1, 1);  // eight loops' worth in one frame
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
    EXPECT_EQ(childCompletions, 3);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(sequence.IsComplete());

    events.clear();
    // With no length, dividing time by the loop length is impossible, yet all four loops have to
    // run, here in a single update.
    manager.Sequence().AppendCallback(Mark("tick")).SetLoops(4);  // zero length
    Step();
    EXPECT_EQ(events, (std::vector<std::string>(4, "tick")));

    events.clear();
    // Loops 1, 3 and 5 run forwards and each reaches "b". The callback at time 0 runs in the first
    // loop only, which gives one "a" and three "b".
    manager.Sequence().AppendCallback(Mark("a")).AppendInterval(0.125f).AppendCallback(Mark("b")).SetLoops(
        5, LoopType::Yoyo);
    manager.Update(1, 1);  // forward loops run their callbacks, backward ones none
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "b", "b"}));
}

// Going back, the children are rewound in reverse order: other returns to 0 first while value
// keeps its end, and then value follows.
TEST_F(TweenSequence, YoyoLoopsPlayBackwards) {
    manager.Sequence().Append(Move(1, 0.125f)).Append(MoveOther(1, 0.125f)).SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 1);
    Step(2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 0);
    Step(2);
    EXPECT_EQ(value, 0);
}

TEST_F(TweenSequence, UnscaledSequenceIgnoresItsChildrensClock) {
    manager.Sequence().Append(Move(1, 0.25f)).SetUnscaled();
    // Scaled time stands still and only the unscaled delta moves. The child was not made unscaled
    // itself, so it reaches its end by taking its time from the sequence.
    for (int i = 0; i < 4; ++i) manager.Update(0, kStep);
    EXPECT_EQ(value, 1);
}

// A plain Kill leaves values where they are, halfway here, runs neither callbacks nor OnComplete,
// and takes the children down as not complete.
TEST_F(TweenSequence, KillWithoutCompletionStopsEverything) {
    auto child = Move(1, 0.25f);
    auto sequence = manager.Sequence().Append(child).AppendCallback(Mark("callback")).OnComplete(Mark("done"));
    Step(2);
    sequence.Kill();
    Step(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child.IsActive());
    EXPECT_FALSE(child.IsComplete());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// Kill(true) jumps to the end in timeline order. MoveOther has not started yet but still lands on
// its target, and OnComplete runs after the last callback.
TEST_F(TweenSequence, KillWithCompletionRunsToTheEnd) {
    auto child = Move(1, 0.25f);
    auto sequence = manager.Sequence()
                        .Append(child)
                        .AppendCallback(Mark("callback"))
                        .Append(MoveOther(2, 1))
                        .OnComplete(Mark("done"));
    Step();
    sequence.Kill(true);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
    EXPECT_TRUE(child.IsComplete());
}

TEST_F(TweenSequence, CallbackThatCompletesItsOwnSequenceRunsOnce) {
    // Declared before the callback is added, because the lambda captures the handle by reference.
    SequenceHandle sequence = manager.Sequence();
    sequence.AppendCallback([&] {
        events.push_back("first");
        // Completing from inside a callback re-enters the sequence while it is running. The
        // callback must already count as done, or it would call itself again.
        sequence.Kill(true);
    });
    sequence.Append(Move(1, 1)).AppendCallback(Mark("last"));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenSequence, CallbackThatKillsItsOwnSequenceStopsIt) {
    SequenceHandle sequence = manager.Sequence();
    // The zero-length tween and the last callback are due at the same time as the kill, so the
    // sequence has to check that it is still alive between steps of one update.
    sequence.AppendCallback([&] { sequence.Kill(); }).Append(Move(1, 0)).AppendCallback(Mark("never"));
    Step(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sets, 0);
}

TEST_F(TweenSequence, ExceptionInACallbackIsLoggedAndTheSequenceGoesOn) {
    LogCapture log;
    auto sequence = manager.Sequence()
                        .AppendCallback([] { throw std::runtime_error("broken step"); })
                        .Append(Move(1, 0.125f))
                        .AppendCallback(Mark("after"));
    Step(2);
    EXPECT_TRUE(log.Contains("tween callback: sequence callback threw: broken step"));
    EXPECT_EQ(events, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(sequence.IsComplete());
}

// The link belongs to the child, so its death stops just that child. Its place on the timeline
// remains, and the end callback comes at frame 4 as planned.
TEST_F(TweenSequence, ChildWhoseLinkDiesStopsWhileTheSequenceKeepsTime) {
    Thing thing;
    auto child = Move(1, 0.25f).SetLink(thing.Life());
    auto sequence = manager.Sequence().Append(child).AppendCallback(MarkFrame("end"));
    Run(2);
    thing.Destroy();
    const int before = sets;
    Run(2);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"end@4"}));
    EXPECT_TRUE(sequence.IsComplete());
}

// Here the link belongs to the sequence, and the object dies inside one of its callbacks. The
// tween due at that same moment must not start, and OnComplete is not run.
TEST_F(TweenSequence, LinkedSequenceDiesWithItsObject) {
    Thing thing;
    auto sequence = manager.Sequence()
                        .Append(Move(1, 0.25f))
                        .AppendCallback([&] { thing.Destroy(); })
                        .Append(MoveOther(1, 0.25f))
                        .SetLink(thing.Life())
                        .OnComplete(Mark("done"));
    Step(8);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(events.empty());
}

// The search for a target includes tweens owned by a sequence. The child stops after one of its 16
// frames, at 1/16 = 0.0625, and the sequence still completes after the full 16 steps.
TEST_F(TweenSequence, KillTargetReachesIntoSequences) {
    int target = 0;
    auto child = MoveOther(1, 1).SetTarget(&target);
    auto sequence = manager.Sequence().Append(Move(1, 0.25f)).Join(child);
    Step();
    EXPECT_EQ(manager.KillTarget(&target), 1);
    Step(4);
    EXPECT_FLOAT_EQ(other, 0.0625f);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(sequence.IsActive());  // its timeline stays as it was laid out
    Step(11);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_FLOAT_EQ(other, 0.0625f);
}

TEST_F(TweenSequence, HopsInARow) {
    // Three shrinking hops, as the currency pickups do.
    Vec3 point{};
    auto sequence = manager.Sequence();
    const float durations[] = {0.25f, 0.125f, 0.125f};
    // Heights are 2, 1 and 0.5, reached halfway through each hop. Every hop must read its start
    // when its turn comes: frame 5 is halfway through the second hop, at x = 1.5 between 1 and 2.
    for (int k = 0; k < 3; ++k)
        sequence.Append(manager
                            .Jump([&] { return point; }, [&](Vec3 p) { point = p; }, Vec3{float(k + 1), 0, 0},
                                  2.0f / float(1 << k), 1, durations[k])
                            .SetEase(Ease::Linear));
    Step(2);
    EXPECT_EQ(point, (Vec3{0.5f, 2, 0}));
    Step(2);
    EXPECT_EQ(point, (Vec3{1, 0, 0}));
    Step();
    EXPECT_EQ(point, (Vec3{1.5f, 1, 0}));
    Step(3);
    EXPECT_EQ(point, (Vec3{3, 0, 0}));
    EXPECT_TRUE(sequence.IsComplete());
}

// Times inside the inner sequence count from its place in the outer one, so its callback at 0 runs
// at 0.125 s, frame 2.
TEST_F(TweenSequence, NestedSequenceRunsInsideItsParent) {
    auto inner = manager.Sequence().AppendCallback(MarkFrame("inner start")).Append(Move(1, 0.125f));
    manager.Sequence().AppendInterval(0.125f).Append(inner).AppendCallback(MarkFrame("outer end"));
    Run(4);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"inner start@2", "outer end@4"}));
}

// Two additions are refused: a tween the manager has already started, and a sequence that already
// contains the one it is added to. After its first update a sequence accepts no further changes;
// the attempt is logged and does not throw.
TEST_F(TweenSequence, RefusesTweensItCannotOwn) {
    LogCapture log;
    auto started = Move(1, 1);
    Step();
    auto sequence = manager.Sequence().Append(started);
    auto outer = manager.Sequence().Append(sequence);
    sequence.Append(outer);  // would contain itself
    EXPECT_EQ(log.Count("cannot add"), 2u);
    Step();
    EXPECT_EQ(log.Count("cannot change once it has started"), 0u);
    sequence.AppendInterval(1);
    EXPECT_EQ(log.Count("cannot change once it has started"), 1u);
    EXPECT_TRUE(started.IsActive());  // still driven by the manager
}

// An endless child would leave the sequence without an end, so its loop count is overridden to a
// single pass and a message is logged. The callback behind it is therefore reached after two
// frames.
TEST_F(TweenSequence, EndlessChildPlaysOnce) {
    LogCapture log;
    auto sequence = manager.Sequence().Append(Move(1, 0.125f).SetLoops(-1)).AppendCallback(Mark("end"));
    Step(2);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_TRUE(log.Contains("endless"));
}

}  // namespace
}  // namespace engine::tween::tests
