// Scene loads (replacing, additive, unload, synchronous), scene queries, kept-alive objects and
// routines that await loads.
#include "engine/tween/Shortcuts.h"
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::tests {
namespace {

using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// Drives the scene manager through three registered scenes, "A", "B" and "C", and reads the
// outcome from operation handles, the manager's queries and a journal of hook calls. A test
// requests a load or unload, steps frames by hand and compares state before and after, since the
// asynchronous requests take effect inside a frame while LoadNow acts during the call. Recorder
// components write lines such as "A.Awake" to the shared journal, which shows both whether a hook
// ran and in what order. Keeper and Opener add routines and a tween that must outlive a load or
// end with their scene.
struct SceneFixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it: recorders still alive at teardown
    // have a journal to write to.
    Journal j;
    TestEngine eng;

    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            // The builder runs at load time, after this loop has ended, so it carries its own copy
            // of the tag. For "A" it makes the roots A1, A2 and A3 in that order, puts A2.child
            // under A2, and gives the one Recorder to A1.
            eng->Scenes().Register(name, [this, tag = std::string(name)](Scene& s) {
                s.CreateObject(tag + "1").AddComponent<Recorder>(j, tag);
                GameObject& second = s.CreateObject(tag + "2");
                s.CreateObject(tag + "2.child", &second);
                s.CreateObject(tag + "3");
            });
        }
    }
    SceneManager& Scenes() { return eng->Scenes(); }
    std::vector<std::string> RootNames(const Scene& s) const {
        std::vector<std::string> out;
        for (auto* r : s.RootObjects()) out.push_back(r->name());
        return out;
    }
};

TEST_F(SceneFixture, ReplacingLoadCompletesOnALaterFrameThanTheOneThatAskedForIt) {
    Scenes().LoadNow("A");
    // Uses up frame 1, so that the next step is the frame in which the clock reads 2.
    eng.Frames(1);
    LoadOperation op;
    Batch(*eng, [&] {
        auto& asker = eng->CreateObject("Asker").AddComponent<Recorder>(j, "Asker");
        asker.onUpdate = [&](Recorder& r) {
            // The frame check makes this a single request; without it, each Update of the asker
            // would start another load of "B".
            if (r.engine().Clock().frameCount == 2) op = r.engine().Scenes().LoadAsync("B");
        };
    });
    eng.Frames(1);  // asked for during this frame's Update
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(Scenes().ActiveSceneName(), "A");
    EXPECT_FALSE(j.Has("B.Awake"));
    eng.Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Failed());
    EXPECT_EQ(Scenes().ActiveSceneName(), "B");
    EXPECT_EQ(op.GetScene(), Scenes().ActiveScene());
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    EXPECT_TRUE(j.Has("A.OnDestroy"));
    EXPECT_TRUE(j.Has("B.Awake"));
    EXPECT_FALSE(j.Has("B.Start"));  // starts with the next frame
    eng.Frames(1);
    EXPECT_TRUE(j.Has("B.Start"));
}

TEST_F(SceneFixture, LoadAskedForBetweenFramesCompletesInTheNextFrame) {
    Scenes().LoadNow("A");
    auto op = Scenes().LoadAsync("B");
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(Scenes().ActiveSceneName(), "A");
    // One frame is enough here, whereas a request made inside Update has to wait for the frame
    // after its own.
    eng.Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(Scenes().ActiveSceneName(), "B");
}

TEST_F(SceneFixture, AdditiveLoadKeepsTheActiveSceneAndBothRun) {
    Scenes().LoadNow("A");
    auto op = Scenes().LoadAsync("B", LoadMode::Additive);
    eng.Frames(2);
    ASSERT_TRUE(op.IsDone());
    EXPECT_EQ(Scenes().ActiveSceneName(), "A");
    EXPECT_EQ(Scenes().LoadedCount(), 2);
    EXPECT_EQ(op.GetScene(), Scenes().Find("B"));
    // "B" finishes loading in the first of the two frames, too late for that frame's Update, so it
    // counts 1 where "A" counts 2.
    EXPECT_EQ(j.Count("A.Update"), 2u);
    EXPECT_EQ(j.Count("B.Update"), 1u);
    EXPECT_FALSE(j.Has("A.OnDestroy"));
}

TEST_F(SceneFixture, UnloadRemovesOnlyThatScene) {
    Scenes().LoadNow("A");
    Scenes().LoadAsync("B", LoadMode::Additive);
    eng.Frames(1);
    auto unload = Scenes().UnloadAsync("B");
    EXPECT_FALSE(unload.IsDone());
    eng.Frames(1);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    EXPECT_EQ(Scenes().Find("B"), nullptr);
    EXPECT_TRUE(j.Has("B.OnDestroy"));
    EXPECT_FALSE(j.Has("A.OnDestroy"));
    EXPECT_EQ(Scenes().ActiveSceneName(), "A");

    // Unloading the active scene makes the remaining one active.
    Scenes().LoadAsync("C", LoadMode::Additive);
    // "C" has to be in place before "A" is unloaded, so that a scene is left to become the active
    // one.
    eng.Frames(1);
    Scenes().UnloadAsync(*Scenes().Find("A"));
    eng.Frames(1);
    EXPECT_EQ(Scenes().ActiveSceneName(), "C");
}

TEST_F(SceneFixture, UnloadingASceneThatIsNotLoadedWarnsAndChangesNothing) {
    LogCapture log;
    Scenes().LoadNow("A");
    // "B" is registered but was never loaded, so the warning concerns the loaded state and not an
    // unknown name.
    Scenes().UnloadAsync("B");
    eng.Frames(1);
    EXPECT_TRUE(log.Contains("'B' is not loaded"));
    EXPECT_EQ(Scenes().LoadedCount(), 1);
}

TEST_F(SceneFixture, LoadNowReplacesEverySceneAtOnce) {
    Scenes().LoadNow("A");
    Scenes().LoadAsync("B", LoadMode::Additive);
    eng.Frames(1);
    // No frame is stepped after this call: the old scenes' OnDestroy and the new scene's Awake
    // must already be in the journal when it returns.
    Scene* c = Scenes().LoadNow("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Scenes().ActiveScene(), c);
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    EXPECT_TRUE(j.Has("A.OnDestroy"));
    EXPECT_TRUE(j.Has("B.OnDestroy"));
    EXPECT_TRUE(j.Has("C.Awake"));
}

TEST_F(SceneFixture, RootObjectsKeepTheirAuthoredOrder) {
    Scene* a = Scenes().LoadNow("A");
    // A2.child is absent because only parentless objects are listed.
    EXPECT_EQ(RootNames(*a), (Lines{"A1", "A2", "A3"}));
    GameObject& late = a->CreateObject("Late");
    EXPECT_EQ(RootNames(*a), (Lines{"A1", "A2", "A3", "Late"}));
    // The root list drops the object at once, without a frame in between, and the later siblings
    // close up: "Late" goes from index 3 to index 2.
    eng->Destroy(*a->FindRoot("A2"));
    EXPECT_EQ(RootNames(*a), (Lines{"A1", "A3", "Late"}));
    EXPECT_EQ(late.SiblingIndex(), 2);
}

TEST_F(SceneFixture, LoadedCountLeavesOutKeptAliveObjects) {
    Scenes().LoadNow("A");
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    // The object leaves the root list of "A" immediately. Wherever it is kept, that place must not
    // count as a loaded scene, so the count stays 1.
    eng->DontDestroyOnLoad(*Scenes().Find("A")->FindRoot("A1"));
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    EXPECT_EQ(Scenes().ActiveSceneName(), "A");
    EXPECT_EQ(RootNames(*Scenes().Find("A")), (Lines{"A2", "A3"}));
}

struct UnknownSceneCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    LoadMode mode;
};

class UnknownSceneTest : public ::testing::TestWithParam<UnknownSceneCase> {};

TEST_P(UnknownSceneTest, IsAnErrorThatNamesItAndChangesNothing) {
    TestEngine eng;
    LogCapture log;
    eng->Scenes().Register("Home", [](Scene& s) { s.CreateObject("H"); });
    eng->Scenes().LoadNow("Home");
    auto op = eng->Scenes().LoadAsync("Nowhere", GetParam().mode);
    // An unknown name fails within the call, so the handle is already done before any frame has
    // run.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_NE(op.Error().find("'Nowhere'"), std::string::npos) << op.Error();
    EXPECT_EQ(op.GetScene(), nullptr);
    // Gives a wrongly queued load time to happen before the state is compared again.
    eng.Frames(2);
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "Home");
    EXPECT_EQ(eng->Scenes().LoadedCount(), 1);
    // The synchronous form has no handle to carry an error; it returns null and leaves "Home"
    // loaded.
    EXPECT_EQ(eng->Scenes().LoadNow("Elsewhere"), nullptr);
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "Home");
    EXPECT_TRUE(log.Contains("'Nowhere'"));
    EXPECT_TRUE(log.Contains("'Elsewhere'"));
}

INSTANTIATE_TEST_SUITE_P(Modes, UnknownSceneTest,
                         ::testing::Values(UnknownSceneCase{"Single", LoadMode::Single},
                                           UnknownSceneCase{"Additive", LoadMode::Additive}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts frames in a routine and moves its child with a tween.
class Keeper : public Component {
public:
    int ticks = 0;
    Ref<GameObject> moved;

protected:
    void Start() override {
        StartRoutine(Count());
        // Reads the target in Start, so it must be assigned before the component's first frame.
        // Linear easing makes the position proportional to elapsed time, which lets the test
        // predict it midway.
        tween::Move(*moved, {10, 0, 0}, 1.0f).SetEase(tween::Ease::Linear);
    }

private:
    Routine Count() {
        for (;;) {
            // The wait comes before the count, so the frame that starts the routine adds nothing:
            // 21 frames give 20 ticks.
            co_await NextFrame();
            ++ticks;
        }
    }
};

TEST_F(SceneFixture, KeptAliveRootSurvivesReplacingLoadsWithItsSubtreeRoutinesAndTweens) {
    Scenes().LoadNow("A");
    GameObject& root = eng->CreateObject("Keeper");
    GameObject& child = eng->CreateObject("Moved", &root);
    child.AddComponent<Recorder>(j, "Kept");
    auto& keeper = root.AddComponent<Keeper>();
    keeper.moved = &child;
    // Only the root is marked; the child has to be carried along as part of its subtree.
    eng->DontDestroyOnLoad(root);
    Ref<GameObject> childRef = &child;
    // Lets Start run while "A" is still loaded, so the routine and the tween are already under way
    // when the first replacing load arrives.
    eng.Frames(1);
    Scenes().LoadAsync("B");
    eng.Frames(10);
    Scenes().LoadAsync("C");
    eng.Frames(10);
    // Checked before the plain references are used again, because those would dangle if the load
    // had destroyed the objects.
    ASSERT_TRUE(childRef);
    EXPECT_EQ(root.Find("Moved"), &child);
    EXPECT_FALSE(j.Has("Kept.OnDestroy"));
    EXPECT_EQ(keeper.ticks, 20);
    // About 20 of the tween's 60 frames have passed.
    EXPECT_GT(child.transform().Position().x, 3.0f);
    // At 10/60 of a unit per frame, 20 frames give about 3.33; the bounds leave roughly a frame or
    // two of slack on either side.
    EXPECT_LT(child.transform().Position().x, 3.7f);
    EXPECT_EQ(j.Count("Kept.Update"), 21u);
    // Another second goes well past the end of the one-second tween, so the child must rest
    // exactly on the target.
    eng.Seconds(1);
    EXPECT_FLOAT_EQ(child.transform().Position().x, 10);
}

// Awaits a load and notes where in the hook order it resumed.
class Opener : public Component {
public:
    // Must be set before Open is called; the routine uses it after the await without a check.
    Journal* journal = nullptr;
    // Also decides which root is looked up after the load: for "B" the new scene must have a root
    // named "B1".
    std::string target;
    LoadMode mode = LoadMode::Single;

    void Open() { StartRoutine(OpenScene()); }

private:
    Routine OpenScene() {
        auto op = engine().Scenes().LoadAsync(target, mode);
        // Suspends until the load has finished. If the owner is destroyed first, nothing below
        // this line runs.
        co_await op;
        journal->Add("resumed");
        // Hand the new scene something before it starts.
        if (Scene* s = op.GetScene())
            if (auto* r = s->FindRoot(target + "1")->GetComponent<Recorder>()) r->value = 7;
    }
};

class AwaitLoadTest : public SceneFixture, public ::testing::WithParamInterface<LoadMode> {};

TEST_P(AwaitLoadTest, RoutineResumesAfterTheNewScenesAwakeAndBeforeItsStart) {
    Scenes().LoadNow("A");
    GameObject& host = eng->CreateObject("Host");  // in "A"
    // A replacing load destroys "A" and would take the host and its waiting routine with it. An
    // additive load leaves "A" alone, so no protection is needed.
    if (GetParam() == LoadMode::Single) eng->DontDestroyOnLoad(host);
    auto& opener = host.AddComponent<Opener>();
    opener.journal = &j;
    opener.target = "B";
    opener.mode = GetParam();
    int valueAtStart = 0;
    // Takes the place of the "B" registered in SetUp, so that its recorder can capture the value
    // it sees in Start.
    eng->Scenes().Register("B", [&](Scene& s) {
        auto& r = s.CreateObject("B1").AddComponent<Recorder>(j, "B");
        r.onStart = [&](Recorder& self) { valueAtStart = self.value; };
    });
    eng.Frames(1);
    opener.Open();
    // The first frame completes the load and resumes the routine; the second runs Start in the new
    // scene.
    eng.Frames(2);
    ASSERT_TRUE(j.Has("resumed"));
    EXPECT_LT(j.IndexOf("B.Awake"), j.IndexOf("resumed"));
    EXPECT_LT(j.IndexOf("resumed"), j.IndexOf("B.Start"));
    // The variable begins at 0, so 7 proves both that Start ran and that the routine had handed
    // over the value by then.
    EXPECT_EQ(valueAtStart, 7);
}

INSTANTIATE_TEST_SUITE_P(Modes, AwaitLoadTest, ::testing::Values(LoadMode::Single, LoadMode::Additive),
                         [](const auto& info) { return info.param == LoadMode::Single ? "Replacing" : "Additive"; });

TEST_F(SceneFixture, RoutineAwaitingAReplacingLoadDiesWithItsScene) {
    Scenes().LoadNow("A");
    // The host belongs to "A" and is not kept alive, so the load it waits for is also what
    // destroys it.
    auto& opener = Scenes().Find("A")->CreateObject("Host").AddComponent<Opener>();
    opener.journal = &j;
    opener.target = "B";
    eng.Frames(1);
    opener.Open();
    EXPECT_EQ(eng->Routines().Count(), 1u);
    // More frames than the load needs, so a routine that had wrongly survived would have had time
    // to resume.
    eng.Frames(3);
    EXPECT_EQ(Scenes().ActiveSceneName(), "B");
    EXPECT_FALSE(j.Has("resumed"));
    EXPECT_EQ(eng->Routines().Count(), 0u);
}

TEST_F(SceneFixture, DestructionHookMayAskForAnotherLoad) {
    Scenes().LoadNow("A");
    auto& r = *Scenes().Find("A")->FindRoot("A1")->GetComponent<Recorder>();
    // Runs while "A" is being torn down, which makes the request arrive in the middle of another
    // load.
    r.onDestroy = [](Recorder& self) { self.engine().Scenes().LoadAsync("C", LoadMode::Additive); };
    eng.Frames(1);
    Scenes().LoadAsync("B");
    // Loading "B" destroys "A", whose hook queues "C". The nested request waits for the following
    // frame, so the count is 1 here and 2 after the next step.
    eng.Frames(1);
    EXPECT_EQ(Scenes().ActiveSceneName(), "B");
    EXPECT_EQ(Scenes().LoadedCount(), 1);
    eng.Frames(1);
    EXPECT_EQ(Scenes().LoadedCount(), 2);
    EXPECT_NE(Scenes().Find("C"), nullptr);
    EXPECT_EQ(Scenes().ActiveSceneName(), "B");
}

TEST_F(SceneFixture, TeardownOfOneSceneMayReactivateAnother) {
    Scenes().LoadNow("A");
    GameObject& parentRoot = *Scenes().Find("A")->FindRoot("A1");
    Scenes().LoadAsync("B", LoadMode::Additive);
    eng.Frames(1);
    parentRoot.SetActive(false);  // suspended while the child scene runs
    auto& child = *Scenes().Find("B")->FindRoot("B1")->GetComponent<Recorder>();
    // The captured root lives in "A", which stays loaded, so the reference is still valid when "B"
    // is torn down.
    child.onDestroy = [&parentRoot](Recorder&) { parentRoot.SetActive(true); };
    eng.Frames(1);
    // Drops the lines from the first load and the deactivation, so the checks below see only what
    // the unload causes.
    j.Clear();
    Scenes().UnloadAsync("B");
    eng.Frames(2);
    EXPECT_LT(j.IndexOf("B.OnDestroy"), j.IndexOf("A.OnEnable"));
    EXPECT_EQ(j.Count("A.Update"), 1u);  // the frame after the unload
    EXPECT_TRUE(parentRoot.activeInHierarchy());
}

}  // namespace
}  // namespace engine::tests
