// The kits' answers arrive on a later frame step, in order, and a bad callback harms nobody.
#include "kits/KitDispatcher.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kits::KitDispatcher;
using testing_support::TestEngine;

// Adds nothing to engine::Component. The dead-owner test attaches one to an object just to have a
// Life() to hand over with a callback.
class Probe : public engine::Component {};

TEST(KitDispatcherTest, FrameDelaysRunAtTheirFrameStepInPostingOrder) {
    TestEngine eng;
    auto& dispatcher = KitDispatcher::For(*eng);
    EXPECT_EQ(&KitDispatcher::For(*eng), &dispatcher);
    std::vector<std::string> ran;
    // Posted out of due order on purpose. A delay of 0 counts as 1, so the first step runs "one"
    // and then "zero means next", in posting order, and "two" waits for the second step.
    dispatcher.PostFrames(2, [&] { ran.push_back("two"); });
    dispatcher.PostFrames(1, [&] { ran.push_back("one"); });
    dispatcher.PostFrames(0, [&] { ran.push_back("zero means next"); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dispatcher.Pending(), 3u);
    eng.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "zero means next"}));
    eng.Frames(1);
    EXPECT_EQ(ran.back(), "two");
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(KitDispatcherTest, SecondDelaysWaitForUnscaledTime) {
    TestEngine eng;
    auto& dispatcher = KitDispatcher::For(*eng);
    eng->Clock().timeScale = 0;  // a paused game still gets its answers
    bool ran = false;
    dispatcher.PostSeconds(0.5, [&] { ran = true; });
    // 28 steps must stay short of half a second and 28 + 4 = 32 must reach it. That fits a step of
    // about 1/60 s (0.467 s, then 0.533 s), so these counts depend on the step length TestEngine
    // uses.
    eng.Frames(28);
    EXPECT_FALSE(ran);
    eng.Frames(4);
    EXPECT_TRUE(ran);
}

TEST(KitDispatcherTest, ACallbackPostedByACallbackWaitsForALaterFrame) {
    TestEngine eng;
    auto& dispatcher = KitDispatcher::For(*eng);
    std::vector<uint64_t> frames;
    dispatcher.PostFrames(1, [&] {
        frames.push_back(eng->Clock().frameCount);
        // Posted while its own batch is running. With a delay of 1 it must run exactly one frame
        // after the outer callback, not in the same step.
        dispatcher.PostFrames(1, [&] { frames.push_back(eng->Clock().frameCount); });
    });
    eng.Frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(KitDispatcherTest, ADeadOwnerDropsItsCallback) {
    TestEngine eng;
    auto& dispatcher = KitDispatcher::For(*eng);
    auto& owner = eng->Scenes().PersistentScene().CreateObject("Owner").AddComponent<Probe>();
    bool ran = false;
    dispatcher.PostFrames(
        1, [&] { ran = true; }, owner.Life());
    // The life was handed over while the owner still existed. The callback is already queued when
    // the owner goes, so the check has to happen when it falls due.
    eng->Destroy(owner.gameObject());
    eng.Frames(2);
    EXPECT_FALSE(ran);
}

TEST(KitDispatcherTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    TestEngine eng;
    engine::LogCapture capture;
    auto& dispatcher = KitDispatcher::For(*eng);
    bool after = false;
    dispatcher.PostFrames(1, [] { throw std::runtime_error("boom"); });
    dispatcher.PostFrames(1, [&] { after = true; });
    EXPECT_NO_THROW(eng.Frames(1));
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains("Kit callback threw: boom"));
}

TEST(KitDispatcherTest, ClearInsideABatchStopsTheRestOfIt) {
    TestEngine eng;
    auto& dispatcher = KitDispatcher::For(*eng);
    bool later = false;
    // Clears the queue from inside the running batch. That must drop the neighbour due in the same
    // step as well as the one due at step 5, and six steps go past both.
    dispatcher.PostFrames(1, [&] { dispatcher.Clear(); });
    dispatcher.PostFrames(1, [&] { later = true; });
    dispatcher.PostFrames(5, [&] { later = true; });
    eng.Frames(6);
    EXPECT_FALSE(later);
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(KitDispatcherTest, EachEngineHasItsOwn) {
    {
        TestEngine earlier;
        // This engine goes away with a callback still queued, so the next dispatcher must start
        // fresh and belong to the new engine.
        KitDispatcher::For(*earlier).PostFrames(1, [] {});
    }
    TestEngine eng;
    auto& second = KitDispatcher::For(*eng);
    EXPECT_EQ(&second.engine(), &eng.Get());
    bool ran = false;
    second.PostFrames(1, [&] { ran = true; });
    eng.Frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
