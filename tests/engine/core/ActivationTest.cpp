// Deactivating an object: its subtree, its frame hooks, its routines; what keeps going anyway.
#include "engine/tween/Shortcuts.h"
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::tests {
namespace {

using testing_support::TestEngine;

// Counts the frames its routine lives through and the plain calls it receives, so a test can see
// which of the two inactivity stops.
class Ticker : public Component {
public:
    int ticks = 0;
    int heard = 0;
    RoutineHandle Run() { return StartRoutine(Tick()); }
    // Stands for an event handler: called from outside, whatever the object's state.
    void Hear() { ++heard; }

private:
    // The count rises after the wait, so starting the routine adds nothing and each later frame
    // adds one. It has no end of its own: something outside must stop it.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

// A three-level chain. The pointers do not own the objects, which live in the engine.
struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
};

Tree MakeTree(Engine& e, Journal& j) {
    Tree t;
    t.root = &e.CreateObject("Root");
    t.child = &e.CreateObject("Child", t.root);
    t.grandchild = &e.CreateObject("Grandchild", t.child);
    t.root->AddComponent<Recorder>(j, "Root");
    t.child->AddComponent<Recorder>(j, "Child");
    t.grandchild->AddComponent<Recorder>(j, "Grandchild");
    return t;
}

TEST(ActivationTest, DeactivationDeactivatesTheSubtreeAndStopsItsFrameHooks) {
    // Declared before the engine so that it outlives it: recorders write to the journal from their
    // destructors.
    Journal j;
    TestEngine eng;
    Tree t = MakeTree(*eng, j);
    eng.Frames(1);
    // Drops the lines from creation and the first frame, so that what follows comes from the
    // deactivation alone.
    j.Clear();
    t.child->SetActive(false);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Child.OnDisable", "Grandchild.OnDisable"}));
    EXPECT_FALSE(t.child->activeInHierarchy());
    EXPECT_FALSE(t.grandchild->activeInHierarchy());
    // The grandchild's own flag is still set; it is inactive because its parent is.
    EXPECT_TRUE(t.grandchild->activeSelf());
    EXPECT_FALSE(t.grandchild->GetComponent<Recorder>()->isActiveAndEnabled());
    eng.Frames(3);
    EXPECT_EQ(j.Count("Root.Update"), 3u);
    EXPECT_FALSE(j.Has("Child.Update"));
    EXPECT_FALSE(j.Has("Grandchild.LateUpdate"));
    // The plain search finds just the root's recorder; passing true includes the two on inactive
    // objects.
    EXPECT_EQ(eng->FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(eng->FindObjectsOfType<Recorder>(true).size(), 3u);
}

TEST(ActivationTest, DeactivationEndsTheRoutinesInsideItForGood) {
    TestEngine eng;
    GameObject& root = eng->CreateObject("Root");
    GameObject& leaf = eng->CreateObject("Leaf", &eng->CreateObject("Mid", &root));
    auto& outside = eng->CreateObject("Outside").AddComponent<Ticker>();
    auto& onRoot = root.AddComponent<Ticker>();
    auto& onLeaf = leaf.AddComponent<Ticker>();
    const RoutineHandle a = onRoot.Run(), b = onLeaf.Run(), c = outside.Run();
    eng.Frames(2);
    ASSERT_EQ(onLeaf.ticks, 2);

    // Reaches the leaf through Mid, which has no component of its own.
    root.SetActive(false);
    EXPECT_FALSE(onRoot.IsRoutineRunning(a));
    EXPECT_FALSE(onLeaf.IsRoutineRunning(b));
    EXPECT_TRUE(outside.IsRoutineRunning(c));
    root.SetActive(true);
    eng.Frames(3);
    EXPECT_EQ(onRoot.ticks, 2);  // not resumed by reactivation
    EXPECT_EQ(onLeaf.ticks, 2);
    // The outside routine ran through both stretches: 2 + 3 = 5 frames.
    EXPECT_EQ(outside.ticks, 5);

    // Once active again a component can start new routines; while inactive it cannot.
    const RoutineHandle again = onLeaf.Run();
    eng.Frames(1);
    EXPECT_TRUE(onLeaf.IsRoutineRunning(again));
    EXPECT_EQ(onLeaf.ticks, 3);
    LogCapture log;
    root.SetActive(false);
    // The refused start returns an empty handle and logs the reason instead of throwing.
    EXPECT_FALSE(onLeaf.Run());
    EXPECT_TRUE(log.Contains("routine not started: Ticker on 'Leaf' is inactive"));
}

TEST(ActivationTest, InactiveObjectsStillHearPlainCalls) {
    TestEngine eng;
    GameObject& o = eng->CreateObject("Listener");
    auto& t = o.AddComponent<Ticker>();
    o.SetActive(false);
    // Inactivity stops the engine's hooks and routines, not an ordinary method call.
    t.Hear();
    EXPECT_EQ(t.heard, 1);
    // Callbacks held elsewhere (a tween's, say) reach it as well.
    eng->Tweens().DelayedCall(0.05f, [&t] { t.Hear(); });
    // Well past the 0.05 s delay, so the callback has fired once.
    eng.Seconds(0.2f);
    EXPECT_EQ(t.heard, 2);
}

TEST(ActivationTest, TweensKeepRunningOnInactiveObjects) {
    TestEngine eng;
    GameObject& o = eng->CreateObject("Mover");
    bool completed = false;
    tween::Move(o, {6, 0, 0}, 0.5f).SetEase(tween::Ease::Linear).OnComplete([&] { completed = true; });
    // Lets the tween get under way before the object is switched off.
    eng.Frames(3);
    o.SetActive(false);
    // One second is more than the 0.5 s tween needs, so it must have reached its end value.
    eng.Seconds(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(o.transform().Position().x, 6);
}

TEST(ActivationTest, TweensDieSilentlyWithTheObjectTheyAreLinkedTo) {
    TestEngine eng;
    GameObject& o = eng->CreateObject("Mover");
    float last = 0;
    int writes = 0;
    bool completed = false;
    auto fade =
        eng->Tweens().Value(0.0f, 1.0f, 1.0f, [&](float v) { last = v, ++writes; }).SetLink(o.Life()).OnComplete([&] {
            completed = true;
        });
    auto move = tween::Move(o, {6, 0, 0}, 1.0f);
    eng.Frames(10);
    ASSERT_GT(writes, 0);
    eng->Destroy(o);
    const int writesAtDeath = writes;
    const float valueAtDeath = last;
    eng.Seconds(2);
    EXPECT_EQ(writes, writesAtDeath);
    EXPECT_EQ(last, valueAtDeath);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(eng->Tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tests
