// Weak handles, destruction of objects and components, and where objects live.
#include "tests/engine/core/HookJournal.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::tests {
namespace {

using testing_support::TestEngine;

TEST(RefTest, ReadsEmptyAtOnceWhenItsObjectIsDestroyedAndStaysSo) {
    // The journal is declared before the engine because locals are destroyed in reverse order:
    // recorders that go down with the engine can still write their lines to it.
    Journal j;
    TestEngine eng;
    GameObject& root = eng->CreateObject("Root");
    GameObject& child = eng->CreateObject("Child", &root);
    Ref<GameObject> rootRef = &root;
    Ref<GameObject> childRef = &child;
    Ref<Recorder> childComponent = &child.AddComponent<Recorder>(j, "C");
    Ref<Component> asBase = childComponent;
    ASSERT_TRUE(rootRef && childRef && childComponent && asBase);

    // Only the root is passed to Destroy, yet the handles to the child and its component must read
    // empty too, before a frame has run.
    eng->Destroy(root);
    for (const auto* ref : {&rootRef, &childRef}) EXPECT_TRUE(!*ref && ref->Get() == nullptr && ref->IsDestroyed());
    EXPECT_EQ(childComponent.Get(), nullptr);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_TRUE(childComponent.IsDestroyed());
    eng.Frames(2);  // freed now; the handles still answer
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComponent);
    EXPECT_TRUE(j.Has("C.~"));
}

TEST(RefTest, EmptyHandleIsNotDestroyedAndComparesByTarget) {
    TestEngine eng;
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.IsDestroyed());
    GameObject& a = eng->CreateObject("A");
    Ref<GameObject> one = &a, two = &a;
    EXPECT_TRUE(one == two);
    EXPECT_TRUE(one == &a);
    eng->Destroy(a);
    EXPECT_TRUE(one == none);  // both read empty
    // Reset turns a handle whose target was destroyed into one without a target, so IsDestroyed
    // answers false, as it does for none above.
    one.Reset();
    EXPECT_FALSE(one.IsDestroyed());
}

TEST(RefTest, DestroyingAComponentLeavesItsObjectAlive) {
    Journal j;
    TestEngine eng;
    GameObject& o = eng->CreateObject("O");
    auto& doomed = o.AddComponent<Recorder>(j, "Doomed");
    auto& kept = o.AddComponent<Plain>();
    Ref<Recorder> doomedRef = &doomed;
    eng.Frames(1);
    eng->Destroy(doomed);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponent<Plain>(), &kept);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_TRUE(j.Has("Doomed.OnDestroy"));
    // OnDestroy has been called by now, but the destructor's line and the shorter component list
    // are checked only after one more frame.
    eng.Frames(1);
    EXPECT_TRUE(j.Has("Doomed.~"));
    EXPECT_EQ(o.Components().size(), 1u);
}

TEST(RefTest, DestroyedObjectsAreNotFoundAnyMore) {
    Journal j;
    TestEngine eng;
    eng->Scenes().Register("S", [&](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Recorder>(j, "A");
        s.CreateObject("Leaf", &a);
    });
    Scene* s = eng->Scenes().LoadNow("S");
    GameObject* a = s->FindRoot("A");
    // No frame runs between Destroy and the lookups, so each of them must pass over objects that
    // are on their way out, the child Leaf included.
    eng->Destroy(*a);
    EXPECT_EQ(s->Find("A"), nullptr);
    EXPECT_EQ(s->Find("Leaf"), nullptr);
    EXPECT_EQ(s->FindRoot("A"), nullptr);
    EXPECT_TRUE(s->RootObjects().empty());
    EXPECT_TRUE(eng->FindObjectsOfType<Recorder>(true).empty());
}

TEST(ObjectTreeTest, ChildMadeUnderAKeptAliveRootLivesInThatRootsScene) {
    TestEngine eng;
    eng->Scenes().Register("A", [](Scene& s) { s.CreateObject("InA"); });
    eng->Scenes().Register("B", [](Scene&) {});
    Scene* a = eng->Scenes().LoadNow("A");
    GameObject& kept = eng->CreateObject("Kept");
    eng->DontDestroyOnLoad(kept);
    // Made through the loaded scene, under a parent that outlives it.
    GameObject& child = a->CreateObject("Child", &kept);
    Ref<GameObject> childRef = &child;
    EXPECT_EQ(&child.scene(), &eng->Scenes().PersistentScene());
    // Loading B replaces A. A child filed under A would go with it, and childRef would read empty
    // below.
    eng->Scenes().LoadAsync("B");
    eng.Frames(2);
    ASSERT_TRUE(childRef);
    EXPECT_EQ(kept.Find("Child"), &child);
}

TEST(ObjectTreeTest, ParentingIntoItsOwnSubtreeIsRefused) {
    TestEngine eng;
    LogCapture log;
    GameObject& root = eng->CreateObject("Root");
    GameObject& mid = eng->CreateObject("Mid", &root);
    GameObject& leaf = eng->CreateObject("Leaf", &mid);
    // The first call would hang Root under its own grandchild, the second under itself. Each is
    // refused with one log line, hence the count of 2, and the tree keeps its shape.
    root.SetParent(&leaf);
    root.SetParent(&root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(leaf.Parent(), &mid);
    EXPECT_EQ(log.Count("cannot become the parent of 'Root'"), 2u);
    // A legal move still works and keeps the moved subtree.
    GameObject& other = eng->CreateObject("Other");
    mid.SetParent(&other);
    // Find takes a path from the object down, so "Mid/Leaf" passes through the moved child to its
    // own child.
    EXPECT_EQ(other.Find("Mid/Leaf"), &leaf);
    EXPECT_TRUE(root.Children().empty());
}

TEST(ObjectTreeTest, ReparentingUnderAnInactiveParentDeactivates) {
    Journal j;
    TestEngine eng;
    GameObject& off = eng->CreateObject("Off");
    off.SetActive(false);
    GameObject& o = eng->CreateObject("O");
    o.AddComponent<Recorder>(j, "O");
    eng.Frames(1);
    // Off is inactive, so O stops being active in the hierarchy while its own flag, activeSelf,
    // stays true. Nothing calls SetActive on O in this test.
    o.SetParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(j.Has("O.OnDisable"));
    o.SetParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    // One OnEnable dates from O's start, the other from its return to the top level.
    EXPECT_EQ(j.Count("O.OnEnable"), 2u);
}

}  // namespace
}  // namespace engine::tests
