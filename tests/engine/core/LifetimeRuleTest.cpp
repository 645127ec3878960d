// Nothing attaches to what is being destroyed, and the hooks of an object's components survive
// one of them destroying itself.
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::tests {
namespace {

using testing_support::TestEngine;

// Each case makes a recorder tagged "Late" where it cannot live; the log line must say why.
struct RefusalCase {
    const char* name;
    const char* logged;
    std::function<void(TestEngine&, Journal&)> attempt;
};

// AddComponent returns a reference even when it refuses, so a recorder is still constructed. Its
// "Late.~" line is how the test learns that it died.
void AddLate(GameObject& o, Journal& j) { o.AddComponent<Recorder>(j, "Late"); }

// A parent whose child, dying with it, reaches back into it from OnDestroy.
void DestroyParentWhoseChild(TestEngine& eng, Journal& j, std::function<void(GameObject& parent)> reach) {
    GameObject& parent = eng->CreateObject("Parent");
    GameObject& child = eng->CreateObject("Child", &parent);
    // `reach` is copied into the script, while `parent` is captured by reference: it is still in
    // memory when the child's OnDestroy runs, as objects are freed at the end of the frame.
    Batch(*eng,
          [&] { child.AddComponent<Recorder>(j, "Child").onDestroy = [&parent, reach](Recorder&) { reach(parent); }; });
    eng.Frames(1);
    eng->Destroy(parent);
}

const RefusalCase kRefusals[] = {
    {"AddComponentOnADestroyedObject", "AddComponent: Recorder is not added to 'Gone': it is destroyed",
     [](TestEngine& eng, Journal& j) {
         GameObject& gone = eng->CreateObject("Gone");
         eng->Destroy(gone);
         // No frame has run since Destroy, so `gone` is marked destroyed but not yet freed, and
         // the reference can still be used.
         AddLate(gone, j);
     }},
    {"AddComponentFromAChildOnItsDyingParent", "not added to 'Parent': it is destroyed",
     [](TestEngine& eng, Journal& j) { DestroyParentWhoseChild(eng, j, [&j](GameObject& p) { AddLate(p, j); }); }},
    {"CreateObjectUnderADestroyedParent", "CreateObject: 'Orphan' is not created in 'Gone': it is destroyed",
     [](TestEngine& eng, Journal& j) {
         GameObject& gone = eng->CreateObject("Gone");
         eng->Destroy(gone);
         // CreateObject also returns an object when it refuses; the recorder put on it shows that
         // object's fate.
         AddLate(eng->CreateObject("Orphan", &gone), j);
     }},
    {"CreateObjectFromAChildUnderItsDyingParent", "'Orphan' is not created in 'Parent': it is destroyed",
     [](TestEngine& eng, Journal& j) {
         DestroyParentWhoseChild(eng, j, [&eng, &j](GameObject& p) { AddLate(eng->CreateObject("Orphan", &p), j); });
     }},
    {"CreateObjectFromOnDestroyDuringAnUnload", "'Spawned' is not created in 'Old': its scene is being unloaded",
     [](TestEngine& eng, Journal& j) {
         eng->Scenes().Register("Old", [&j, &eng](Scene& s) {
             s.CreateObject("Dying").AddComponent<Recorder>(j, "Dying").onDestroy = [&eng, &j](Recorder&) {
                 // Called without a parent, CreateObject picks Old, which is at that moment being
                 // unloaded by the load of New.
                 AddLate(eng->CreateObject("Spawned"), j);
             };
         });
         eng->Scenes().Register("New", [](Scene& s) { s.CreateObject("Fresh"); });
         eng->Scenes().LoadNow("Old");
         eng->Scenes().LoadAsync("New");
         eng.Frames(2);
     }},
    {"BuildingIntoALoadSupersededInTheSameFrame", "'Late' is not created in 'First': its scene is being unloaded",
     [](TestEngine& eng, Journal& j) {
         eng->Scenes().Register("First", [](Scene&) {});
         eng->Scenes().Register("Second", [](Scene&) {});
         // Host sits in the persistent scene so that the loads replacing scenes do not end its
         // routine.
         auto& host = eng->Scenes().PersistentScene().CreateObject("Host").AddComponent<Plain>();
         // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps
         // its own copy of by-value parameters, but captures would stay in the lambda object,
         // which a routine can outlive.
         auto build = [](LoadOperation op, Journal& jj) -> Routine {
             co_await op;
             AddLate(op.GetScene()->CreateObject("Late"), jj);
         };
         const LoadOperation first = eng->Scenes().LoadAsync("First");
         // The second request arrives before any frame, so First is already being replaced when
         // the routine resumes and creates an object in it.
         eng->Scenes().LoadAsync("Second");
         host.StartRoutine(build(first, j));
         eng.Frames(2);
     }},
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, IsLoggedBornDestroyedAndFreedWithTheFrame) {
    Journal j;
    LogCapture log;
    TestEngine eng;
    GetParam().attempt(eng, j);
    eng.Frames(3);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_FALSE(j.Has("Late.Awake"));
    EXPECT_FALSE(j.Has("Late.Start"));
    // The engine is still alive here, so the one destructor line comes from the frames run, not
    // from the engine's teardown.
    EXPECT_EQ(j.Count("Late.~"), 1u);  // freed at the end of its frame, not left behind
    for (auto* r : eng->FindObjectsOfType<Recorder>(true)) EXPECT_NE(r->Tag(), "Late");
}

INSTANTIATE_TEST_SUITE_P(Lifetime, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifetimeRuleTest, ADestroyedObjectIsNotKeptAlive) {
    LogCapture log;
    TestEngine eng;
    GameObject& gone = eng->CreateObject("Gone");
    eng->Destroy(gone);
    eng->DontDestroyOnLoad(gone);
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad: 'Gone' is not kept: it is destroyed"));
    EXPECT_TRUE(eng->Scenes().PersistentScene().RootObjects().empty());
    eng.Frames(2);
    // Checked again so that a move put off to a later frame would show too.
    EXPECT_TRUE(eng->Scenes().PersistentScene().RootObjects().empty());
}

// A first component destroys itself inside a hook; its sibling still gets that hook.
struct SiblingCase {
    const char* name;
    const char* siblingHears;
    std::function<void(Recorder& first)> arm;
    std::function<void(GameObject&)> act;
};

const SiblingCase kSiblings[] = {
    {"Awake", "B.Awake", [](Recorder& a) { a.onAwake = [](Recorder& r) { r.engine().Destroy(r); }; },
     [](GameObject& o) { o.SetActive(true); }},
    {"OnEnable", "B.OnEnable", [](Recorder& a) { a.onEnable = [](Recorder& r) { r.engine().Destroy(r); }; },
     [](GameObject& o) { o.SetActive(true); }},
    {"OnDisable", "B.OnDisable", [](Recorder& a) { a.onDisable = [](Recorder& r) { r.engine().Destroy(r); }; },
     [](GameObject& o) { o.SetActive(false); }},
};

class SiblingHookTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingHookTest, EverySiblingGetsTheHook) {
    Journal j;
    TestEngine eng;
    GameObject& o = eng->CreateObject("O");
    // OnDisable can fire only from an active object, so that row starts active; the other two
    // start inactive so that Awake and OnEnable wait for `act`. The std::string makes this a
    // comparison of text, not of pointers.
    const bool startsInactive = GetParam().siblingHears != std::string("B.OnDisable");
    if (startsInactive) o.SetActive(false);
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Batch(*eng, [&] {
        a = &o.AddComponent<Recorder>(j, "A");
        b = &o.AddComponent<Recorder>(j, "B");
        o.AddComponent<Recorder>(j, "C");
    });
    eng.Frames(1);
    const auto tick = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            // Counts after the wait, so starting the routine adds nothing, and n rises by one for
            // each frame it lives through.
            ++n;
        }
    };
    int ticks = 0;
    RoutineHandle routine;
    if (!startsInactive) routine = b->StartRoutine(tick(ticks));
    // Armed after the setup frame, so only the hook fired by `act` destroys A.
    GetParam().arm(*a);
    j.Clear();
    GetParam().act(o);
    EXPECT_TRUE(j.Has(GetParam().siblingHears));
    // For "B.OnEnable", substr(1) leaves ".OnEnable", which gives "C.OnEnable".
    EXPECT_TRUE(j.Has("C" + std::string(GetParam().siblingHears).substr(1)));
    // Shows that A really was destroyed by its hook; otherwise the two checks above would pass
    // without testing anything.
    EXPECT_TRUE(j.Has("A.OnDestroy"));
    if (!startsInactive) {
        EXPECT_FALSE(b->IsRoutineRunning(routine));  // deactivation ends every routine
        eng.Frames(2);
        EXPECT_EQ(ticks, 0);
    }
    eng.Frames(1);
    // Destroy was given the component, not its object, so after the frame B and C are left.
    EXPECT_EQ(o.Components().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Lifetime, SiblingHookTest, ::testing::ValuesIn(kSiblings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::tests
