// The hook order of components: creation, start, frame hooks, activation, destruction and quit.
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::tests {
namespace {

using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// Lines logged from `from` on.
Lines Since(const Journal& j, size_t from) {
    // `from` is a journal size noted earlier, so it is at most lines.size(); at exactly that size
    // the result is empty. Iterator arithmetic takes a signed offset, hence the cast.
    return Lines(j.lines.begin() + static_cast<std::ptrdiff_t>(from), j.lines.end());
}

TEST(HookOrderTest, AwakeRunsOnceAfterTheBuilderWiredTheSceneAndBeforeAnyStart) {
    Journal j;
    TestEngine eng;
    bool sawWiredSibling = false;
    eng->Scenes().Register("S", [&](Scene& s) {
        auto& a = s.CreateObject("A").AddComponent<Recorder>(j, "A");
        // The script is set after AddComponent, yet it still runs at Awake, because Awake is held
        // back until the builder returns. Only then can A find B and its child, both created after
        // it.
        a.onAwake = [&](Recorder& r) {
            GameObject* b = r.gameObject().scene().Find("B");
            sawWiredSibling = b && b->GetComponent<Recorder>() && b->Find("Child");
        };
        GameObject& b = s.CreateObject("B");
        b.AddComponent<Recorder>(j, "B");
        s.CreateObject("Child", &b);
    });
    eng->Scenes().LoadNow("S");
    EXPECT_TRUE(sawWiredSibling);
    // Awake and OnEnable run as a pair for each component, A's pair before B's, not as two passes
    // over the scene. There is no Start yet: that waits for the first frame.
    EXPECT_EQ(j.lines, (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    eng.Frames(1);
    EXPECT_EQ(Since(j, 4), (Lines{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    eng.Frames(3);
    EXPECT_EQ(j.Count("A.Awake"), 1u);
    EXPECT_EQ(j.Count("B.Start"), 1u);
    EXPECT_EQ(j.Count("B.Update"), 4u);
}

struct SelfDestroyCase {
    const char* name;
    bool inBuild;
};

class SelfDestroyInAwakeTest : public ::testing::TestWithParam<SelfDestroyCase> {};

TEST_P(SelfDestroyInAwakeTest, GetsNoStartButGetsOnDestroy) {
    Journal j;
    TestEngine eng;
    auto destroySelf = [](Recorder& r) { r.engine().Destroy(r.gameObject()); };
    Ref<GameObject> doomed;
    auto build = [&] {
        GameObject& o = eng->CreateObject("Doomed");
        doomed = &o;
        // The script goes in through the constructor, since without a batch Awake runs inside
        // AddComponent, and setting onAwake on the returned recorder would come too late.
        o.AddComponent<Recorder>(j, "D", 0, destroySelf);
        eng->CreateObject("Other").AddComponent<Recorder>(j, "O");
    };
    if (GetParam().inBuild) Batch(*eng, build);
    else build();

    // No frame has run yet, so the handle must read destroyed as soon as Destroy was called. The
    // "D.~" line is looked for only after the frames, because the memory is released later than
    // that.
    EXPECT_FALSE(doomed);
    eng.Frames(3);
    EXPECT_EQ(j.Count("D.Awake"), 1u);
    EXPECT_EQ(j.Count("D.OnDestroy"), 1u);
    EXPECT_FALSE(j.Has("D.Start"));
    EXPECT_FALSE(j.Has("D.Update"));
    // Awake is normally followed at once by OnEnable; an object destroyed inside its own Awake
    // must drop out between the two.
    EXPECT_FALSE(j.Has("D.OnEnable"));
    EXPECT_TRUE(j.Has("D.~"));
    EXPECT_EQ(j.Count("O.Start"), 1u);
    EXPECT_EQ(j.Count("O.Update"), 3u);
}

INSTANTIATE_TEST_SUITE_P(Creation, SelfDestroyInAwakeTest,
                         ::testing::Values(SelfDestroyCase{"InABuildBatch", true}, SelfDestroyCase{"AtRuntime", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HookOrderTest, ComponentMadeDuringUpdateStartsOnceBeforeItsFirstUpdate) {
    Journal j;
    TestEngine eng;
    Batch(*eng, [&] {
        auto& maker = eng->CreateObject("Maker").AddComponent<Recorder>(j, "M");
        maker.onUpdate = [&](Recorder& r) {
            // Without the frame check M would make another object in every update, and the
            // expected lines would not hold. No batch is open here, so N's Awake and OnEnable run
            // inside M's Update.
            if (r.engine().Clock().frameCount == 1) r.engine().CreateObject("Made").AddComponent<Recorder>(j, "N");
        };
    });
    eng.Frames(1);
    // N gets no LateUpdate in the frame it was made, since it has not started yet; a component's
    // frame hooks wait for its Start.
    EXPECT_EQ(j.lines,
              (Lines{"M.Awake", "M.OnEnable", "M.Start", "M.Update", "N.Awake", "N.OnEnable", "M.LateUpdate"}));
    const size_t mark = j.lines.size();
    eng.Frames(2);
    // N.Start comes before M.Update: pending starts run ahead of the frame's updates, even those
    // of older components.
    EXPECT_EQ(Since(j, mark), (Lines{"N.Start", "M.Update", "N.Update", "M.LateUpdate", "N.LateUpdate", "M.Update",
                                     "N.Update", "M.LateUpdate", "N.LateUpdate"}));
}

TEST(HookOrderTest, FrameHooksRunInExecutionOrderThenCreationOrder) {
    Journal j;
    TestEngine eng;
    Batch(*eng, [&] {
        // Created with orders 5, 0, -1000, 0 and -3, so creation order alone would fail the test;
        // sorted they give -1000, -3, 0, 0, 5.
        eng->CreateObject("a").AddComponent<Recorder>(j, "Late5", 5);
        eng->CreateObject("b").AddComponent<Recorder>(j, "Zero1", 0);
        GameObject& c = eng->CreateObject("c");
        c.AddComponent<Recorder>(j, "App", -1000);
        c.AddComponent<Recorder>(j, "Zero2", 0);  // same object: creation order still decides
        eng->CreateObject("d").AddComponent<Recorder>(j, "Minus3", -3);
    });
    eng.Frames(1);
    const Lines expected{"App", "Minus3", "Zero1", "Zero2", "Late5"};
    auto tags = [&](const std::string& hook) {
        Lines out;
        // "App.Update" is 10 characters and ".Update" is 7, which leaves "App". The leading dot
        // matters: without it Ending would also pick up the ".LateUpdate" lines.
        for (const auto& l : j.Ending(hook)) out.push_back(l.substr(0, l.size() - hook.size()));
        return out;
    };
    EXPECT_EQ(tags(".Start"), expected);
    EXPECT_EQ(tags(".Update"), expected);
    EXPECT_EQ(tags(".LateUpdate"), expected);

    // Made later, an order -1000 component runs before everything but the earlier -1000 one.
    eng->CreateObject("e").AddComponent<Recorder>(j, "First", -1000);
    eng->CreateObject("f").AddComponent<Recorder>(j, "Zero3", 0);
    eng.Frames(1);
    j.Clear();
    eng.Frames(1);
    EXPECT_EQ(tags(".Update"), (Lines{"App", "First", "Minus3", "Zero1", "Zero2", "Zero3", "Late5"}));
}

TEST(HookOrderTest, FrameHooksRunOnlyForActiveAndEnabledComponents) {
    Journal j;
    TestEngine eng;
    Recorder* disabled = nullptr;
    GameObject* inactive = nullptr;
    GameObject* parent = nullptr;
    Batch(*eng, [&] {
        eng->CreateObject("On").AddComponent<Recorder>(j, "On");
        disabled = &eng->CreateObject("Disabled").AddComponent<Recorder>(j, "Disabled");
        // Switched off while the batch is open, so before Awake: the component will be awoken but
        // gets no OnEnable.
        disabled->SetEnabled(false);
        inactive = &eng->CreateObject("Inactive");
        inactive->AddComponent<Recorder>(j, "Inactive");
        inactive->SetActive(false);
        parent = &eng->CreateObject("Parent");
        eng->CreateObject("Child", parent).AddComponent<Recorder>(j, "Child");
        parent->SetActive(false);
    });
    eng.Frames(2);
    // A disabled component is still awoken; an inactive object is not, until activated.
    EXPECT_EQ(j.lines, (Lines{"On.Awake", "On.OnEnable", "Disabled.Awake", "On.Start", "On.Update", "On.LateUpdate",
                              "On.Update", "On.LateUpdate"}));

    j.Clear();
    // No frame runs between these calls and the check, so the hooks run inside the calls
    // themselves. Disabled was awoken earlier and gets OnEnable alone, while the other two first
    // get the Awake they had missed.
    disabled->SetEnabled(true);
    inactive->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(j.lines,
              (Lines{"Disabled.OnEnable", "Inactive.Awake", "Inactive.OnEnable", "Child.Awake", "Child.OnEnable"}));
    j.Clear();
    eng.Frames(1);
    // On started in an earlier frame and is not started again; the other three start now, in
    // creation order since their execution orders are equal.
    EXPECT_EQ(j.Ending(".Start"), (Lines{"Disabled.Start", "Inactive.Start", "Child.Start"}));
    EXPECT_EQ(j.Ending(".Update").size(), 4u);
    EXPECT_EQ(j.Ending(".LateUpdate").size(), 4u);
}

// Frame hooks declared every way a component may declare them; the frame loop leaves out only
// components whose hook is the base's empty one.
struct HookCounts {
    int updates = 0, lateUpdates = 0;
};
// Overrides no hook, so the bare one added under the name "none" never reads `counts`, which stays
// null there.
class CountingComponent : public Component {
public:
    HookCounts* counts = nullptr;
};
// Access control does not affect virtual dispatch, but code outside the class that names
// PrivateUpdate::Update cannot reach it. Detecting an overridden hook must therefore not depend on
// the override being accessible.
class PrivateUpdate : public CountingComponent {
    void Update() override { ++counts->updates; }
};
class ProtectedLateUpdate : public CountingComponent {
protected:
    void LateUpdate() override { ++counts->lateUpdates; }
};
class PublicHooks : public CountingComponent {
public:
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lateUpdates; }
};
// Declares nothing itself: the override to be found is the one in its base class.
class InheritedPrivateUpdate : public PrivateUpdate {};
class InheritedBoth : public PublicHooks {
protected:
    void LateUpdate() override {
        // The base call counts one and the next line another, so a frame gives 2 and the three
        // frames give 6.
        PublicHooks::LateUpdate();
        ++counts->lateUpdates;
    }
};

TEST(HookOrderTest, FrameHooksRunHoweverTheyAreDeclared) {
    TestEngine eng;
    struct Case {
        const char* name;
        HookCounts counts;
        HookCounts expected;  // per frame
    };
    Case cases[] = {
        {"private Update", {}, {1, 0}},    {"protected LateUpdate", {}, {0, 1}},   {"public both", {}, {1, 1}},
        {"inherited private", {}, {1, 0}}, {"inherited and extended", {}, {1, 2}},
    };
    // T appears in no parameter, so it cannot be deduced; the calls below name it through
    // operator(). Each component writes into its own row of `cases`, which is a fixed array, so
    // the addresses hold.
    const auto add = [&]<class T>(Case& c) { eng->CreateObject(c.name).AddComponent<T>().counts = &c.counts; };
    add.operator()<PrivateUpdate>(cases[0]);
    add.operator()<ProtectedLateUpdate>(cases[1]);
    add.operator()<PublicHooks>(cases[2]);
    add.operator()<InheritedPrivateUpdate>(cases[3]);
    add.operator()<InheritedBoth>(cases[4]);
    eng->CreateObject("none").AddComponent<CountingComponent>();
    eng.Frames(3);
    for (const Case& c : cases) {
        EXPECT_EQ(c.counts.updates, 3 * c.expected.updates) << c.name;
        EXPECT_EQ(c.counts.lateUpdates, 3 * c.expected.lateUpdates) << c.name;
    }
}

TEST(HookOrderTest, StartWaitsUntilTheComponentIsActiveAndEnabled) {
    Journal j;
    TestEngine eng;
    auto& r = eng->CreateObject("R").AddComponent<Recorder>(j, "R");
    r.SetEnabled(false);  // after Awake, before the first frame
    eng.Frames(3);
    EXPECT_FALSE(j.Has("R.Start"));
    // The object is switched off before the component is switched on, so at no moment are both on,
    // and Start stays pending.
    r.gameObject().SetActive(false);
    r.SetEnabled(true);  // enabled, but its object is inactive
    eng.Frames(2);
    EXPECT_FALSE(j.Has("R.Start"));
    r.gameObject().SetActive(true);
    eng.Frames(2);
    EXPECT_EQ(j.Count("R.Start"), 1u);
    EXPECT_EQ(j.Count("R.Update"), 2u);
    EXPECT_LT(j.IndexOf("R.Start"), j.IndexOf("R.Update"));
}

TEST(HookOrderTest, OnEnableAndOnDisableFollowActivationChanges) {
    Journal j;
    TestEngine eng;
    GameObject& parent = eng->CreateObject("Parent");
    GameObject& child = eng->CreateObject("Child", &parent);
    auto& r = child.AddComponent<Recorder>(j, "R");
    eng.Frames(1);
    j.Clear();

    struct Change {
        std::function<void()> apply;
        // Empty when the component's effective state, its own flag together with those of its
        // object and the parent, stays the same.
        Lines expected;
    };
    const std::vector<Change> changes{
        {[&] { child.SetActive(false); }, {"R.OnDisable"}},
        {[&] { child.SetActive(false); }, {}},
        {[&] { parent.SetActive(false); }, {}},  // already inactive
        {[&] { child.SetActive(true); }, {}},    // its parent is still inactive
        {[&] { parent.SetActive(true); }, {"R.OnEnable"}},
        {[&] { r.SetEnabled(false); }, {"R.OnDisable"}},
        {[&] { parent.SetActive(false); }, {}},  // the component is disabled
        {[&] { parent.SetActive(true); }, {}},
        {[&] { r.SetEnabled(true); }, {"R.OnEnable"}},
        {[&] { parent.SetActive(false); }, {"R.OnDisable"}},
        {[&] { parent.SetActive(true); }, {"R.OnEnable"}},
    };
    // The rows build on each other: each starts from the state the row before left, so they cannot
    // be reordered or run alone. The journal is cleared per row to show that row's hooks alone.
    for (size_t i = 0; i < changes.size(); ++i) {
        j.Clear();
        changes[i].apply();
        EXPECT_EQ(j.lines, changes[i].expected) << "change " << i;
    }
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST(HookOrderTest, WholeSubtreeReadsItsNewStateBeforeAnyOfItsHooksRuns) {
    Journal j;
    TestEngine eng;
    GameObject& parent = eng->CreateObject("Parent");
    GameObject& child = eng->CreateObject("Child", &parent);
    auto& p = parent.AddComponent<Recorder>(j, "P");
    child.AddComponent<Recorder>(j, "C");
    // Both flags start at the value that fails the test, so a script that never ran cannot pass.
    bool childActiveInOnEnable = false;
    bool childActiveInOnDisable = true;
    // The first OnEnable ran inside AddComponent, before this script was set, so the scripts see
    // only the SetActive calls below. P's hooks come before C's, which is when a half-updated
    // subtree would show.
    p.onEnable = [&](Recorder&) { childActiveInOnEnable = child.activeInHierarchy(); };
    p.onDisable = [&](Recorder&) { childActiveInOnDisable = child.activeInHierarchy(); };
    eng.Frames(1);
    j.Clear();

    parent.SetActive(false);
    EXPECT_FALSE(childActiveInOnDisable);
    EXPECT_EQ(j.lines, (Lines{"P.OnDisable", "C.OnDisable"}));
    j.Clear();
    parent.SetActive(true);
    EXPECT_TRUE(childActiveInOnEnable);
    EXPECT_EQ(j.lines, (Lines{"P.OnEnable", "C.OnEnable"}));
}

TEST(HookOrderTest, HookThatDeactivatesAChildDuringActivationLeavesItInactive) {
    Journal j;
    TestEngine eng;
    GameObject& parent = eng->CreateObject("Parent");
    GameObject& child = eng->CreateObject("Child", &parent);
    auto& p = parent.AddComponent<Recorder>(j, "P");
    child.AddComponent<Recorder>(j, "C");
    eng.Frames(1);
    parent.SetActive(false);
    // Set while the parent is inactive, so it first runs in the activation below. P's hook runs
    // first and turns the child off before C's turn, so C gets neither OnEnable nor OnDisable.
    p.onEnable = [&](Recorder&) { child.SetActive(false); };
    j.Clear();
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"P.OnEnable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    eng.Frames(1);
    EXPECT_FALSE(j.Has("C.Update"));
}

// Every way an object's life ends gives each of its components OnDisable then OnDestroy.
struct EndCase {
    const char* name;
    std::function<void(TestEngine&)> end;
};

class DestructionHookTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(DestructionHookTest, EveryComponentGetsOnDisableThenOnDestroy) {
    Journal j;
    TestEngine eng;
    eng->Scenes().Register("Other", [](Scene& s) { s.CreateObject("Nothing"); });
    eng->Scenes().Register("S", [&](Scene& s) {
        GameObject& root = s.CreateObject("Root");
        root.AddComponent<Recorder>(j, "Root");
        s.CreateObject("Child", &root).AddComponent<Recorder>(j, "Child");
        s.CreateObject("Second").AddComponent<Recorder>(j, "Second");
    });
    eng->Scenes().LoadNow("S");
    eng.Frames(1);
    j.Clear();
    GetParam().end(eng);
    eng.Frames(1);
    for (const char* tag : {"Root", "Child", "Second"}) {
        const std::string t = tag;
        EXPECT_EQ(j.Count(t + ".OnDestroy"), 1u) << tag;
        EXPECT_LT(j.IndexOf(t + ".OnDisable"), j.IndexOf(t + ".OnDestroy")) << tag;
        // IndexOf gives -1 for a missing line, so this also fails when the component was never
        // freed.
        EXPECT_LT(j.IndexOf(t + ".OnDestroy"), j.IndexOf(t + ".~")) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, DestructionHookTest,
                         ::testing::Values(EndCase{"Destroy",
                                                   [](TestEngine& e) {
                                                       Scene* s = e->Scenes().Find("S");
                                                       e->Destroy(*s->FindRoot("Root"));
                                                       e->Destroy(*s->FindRoot("Second"));
                                                   }},
                                           EndCase{"Unload",
                                                   [](TestEngine& e) {
                                                       // Other is loaded beside S and gets a frame to
                                                       // arrive, so a scene is still loaded when S goes.
                                                       e->Scenes().LoadAsync("Other", LoadMode::Additive);
                                                       e.Frames(1);
                                                       e->Scenes().UnloadAsync("S");
                                                   }},
                                           EndCase{"ReplacingLoad",
                                                   [](TestEngine& e) { e->Scenes().LoadAsync("Other"); }},
                                           EndCase{"LoadNow", [](TestEngine& e) { e->Scenes().LoadNow("Other"); }},
                                           EndCase{"Quit", [](TestEngine& e) { e->Shutdown(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HookOrderTest, QuitHooksAllRunBeforeAnyObjectIsDestroyed) {
    Journal j;
    TestEngine eng;
    eng->Scenes().Register("S", [&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(j, "A");
        // Created second but with the lowest order, so finding "B.Quit" at index 0 tells execution
        // order from creation order.
        s.CreateObject("B").AddComponent<Recorder>(j, "B", -1000);
    });
    eng->Scenes().LoadNow("S");
    GameObject& kept = eng->CreateObject("Kept");
    kept.AddComponent<Recorder>(j, "K");
    eng->DontDestroyOnLoad(kept);
    eng.Frames(1);
    j.Clear();
    eng->Shutdown();
    // Asserted, not just expected: with empty lists the loops below would check nothing and pass.
    ASSERT_EQ(j.Ending(".Quit").size(), 3u);
    ASSERT_EQ(j.Ending(".OnDestroy").size(), 3u);
    int lastQuit = -1;
    for (const auto& q : j.Ending(".Quit")) lastQuit = std::max(lastQuit, j.IndexOf(q));
    for (const auto& d : j.Ending(".OnDestroy")) EXPECT_LT(lastQuit, j.IndexOf(d)) << d;
    EXPECT_EQ(j.IndexOf("B.Quit"), 0);  // in execution order
    EXPECT_TRUE(eng->IsShutDown());
    eng.Frames(1);  // a shut-down engine steps no more
    EXPECT_FALSE(j.Has("A.Update"));
}

TEST(HookOrderTest, UnloadRunsEveryDestructionHookBeforeFreeingAnything) {
    Journal j;
    TestEngine eng;
    Recorder* first = nullptr;
    Ref<Recorder> firstRef;
    bool refReadDestroyed = false;
    int readThroughPointer = 0;
    eng->Scenes().Register("Empty", [](Scene&) {});
    eng->Scenes().Register("S", [&](Scene& s) {
        first = &s.CreateObject("First").AddComponent<Recorder>(j, "First");
        firstRef = first;
        auto& second = s.CreateObject("Second").AddComponent<Recorder>(j, "Second");
        second.onDestroy = [&](Recorder&) {
            // The sibling went first: its handle reads destroyed, its memory is still there.
            refReadDestroyed = !firstRef && firstRef.IsDestroyed();
            // This read is valid only because destruction runs in two passes: OnDestroy for all
            // the scene's objects, then the freeing. Freeing each object right after its own hooks
            // would leave `first` dangling here.
            readThroughPointer = first->value;
        };
        for (int i = 0; i < 3; ++i)
            s.CreateObject("Filler" + std::to_string(i)).AddComponent<Recorder>(j, "F" + std::to_string(i));
    });
    eng->Scenes().LoadNow("S");
    eng.Frames(1);
    j.Clear();
    eng->Scenes().LoadAsync("Empty");
    eng.Frames(1);
    EXPECT_TRUE(refReadDestroyed);
    EXPECT_EQ(readThroughPointer, 42);
    const auto destroys = j.Ending(".OnDestroy");
    const auto frees = j.Ending(".~");
    // First, Second and three fillers make five; asserted because back() and front() below need
    // lists that are not empty.
    ASSERT_EQ(destroys.size(), 5u);
    ASSERT_EQ(frees.size(), 5u);
    EXPECT_LT(j.IndexOf(destroys.back()), j.IndexOf(frees.front()));
}

TEST(HookOrderTest, DestroyedObjectIsFreedAtTheEndOfTheFrame) {
    Journal j;
    TestEngine eng;
    Recorder* victim = nullptr;
    Batch(*eng, [&] {
        // Orders -1, 0 and 1 put the victim between killer and witness, so its turn is still to
        // come when it is destroyed. V.Update must be missing from that frame.
        auto& killer = eng->CreateObject("Killer").AddComponent<Recorder>(j, "K", -1);
        victim = &eng->CreateObject("Victim").AddComponent<Recorder>(j, "V");
        eng->CreateObject("Witness").AddComponent<Recorder>(j, "W", 1);
        killer.onUpdate = [&](Recorder& r) {
            if (r.engine().Clock().frameCount == 2) r.engine().Destroy(victim->gameObject());
        };
    });
    eng.Frames(1);
    j.Clear();
    eng.Frames(1);
    // OnDisable and OnDestroy run inside the Destroy call, before W's update, whereas the
    // destructor waits until the LateUpdates are over.
    EXPECT_EQ(j.lines,
              (Lines{"K.Update", "V.OnDisable", "V.OnDestroy", "W.Update", "K.LateUpdate", "W.LateUpdate", "V.~"}));
}

// An exception escaping any hook is logged with its origin and the frame goes on.
class Thrower : public Component {
public:
    explicit Thrower(std::string hook) : hook(std::move(hook)) {}

protected:
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
    void OnApplicationQuit() override { Throw("OnApplicationQuit"); }

private:
    void Throw(const char* name) {
        // Compares text, as `hook` is a std::string. Only the matching hook throws; the others do
        // nothing, so a single origin reaches the log.
        if (hook == name) throw std::runtime_error(std::string("boom in ") + name);
    }
    std::string hook;
};

class HookExceptionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HookExceptionTest, IsLoggedWithItsOriginAndTheFrameGoesOn) {
    const std::string hook = GetParam();
    Journal j;
    TestEngine eng;
    LogCapture log;
    GameObject* thrower = nullptr;
    Batch(*eng, [&] {
        thrower = &eng->CreateObject("Bomb");
        // Added before the recorder, so the throw comes first and the recorder shows whether its
        // sibling still gets the hook.
        thrower->AddComponent<Thrower>(hook);
        thrower->AddComponent<Recorder>(j, "Same");  // a later component of the same object
        eng->CreateObject("After").AddComponent<Recorder>(j, "After", 1);
    });
    eng.Frames(2);
    // Running frames does not bring on these three hooks, so they are triggered here, between the
    // second frame and the third.
    if (hook == "OnDisable") thrower->SetActive(false);
    if (hook == "OnDestroy") eng->Destroy(*thrower);
    if (hook == "OnApplicationQuit") eng->Shutdown();
    eng.Frames(1);

    const std::string origin = hook + " of Thrower on 'Bomb' threw: boom in " + hook;
    const bool everyFrame = hook == "Update" || hook == "LateUpdate";
    // For "Update" the text is "Update of Thrower on 'Bomb' threw: boom in Update", logged in each
    // of the three frames because a throw does not switch the component off. Start is logged once:
    // a Start that threw is not tried again.
    EXPECT_EQ(log.Count(origin), everyFrame ? 3u : 1u) << origin;
    // Shutdown comes before the third frame, which then does nothing, so in that case After would
    // have two updates, not three.
    if (hook != "OnApplicationQuit") {
        EXPECT_EQ(j.Count("After.Update"), 3u);
        EXPECT_EQ(j.Count("After.LateUpdate"), 3u);
    } else {
        EXPECT_TRUE(j.Has("After.OnDestroy"));
    }
    if (hook == "OnDisable") {
        EXPECT_TRUE(j.Has("Same.OnDisable"));
    }
    if (hook == "OnDestroy") {
        EXPECT_TRUE(j.Has("Same.OnDestroy"));
    }
    if (hook == "Update") {
        EXPECT_EQ(j.Count("Same.Update"), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookExceptionTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                           "OnDestroy", "OnApplicationQuit"));

}  // namespace
}  // namespace engine::tests
