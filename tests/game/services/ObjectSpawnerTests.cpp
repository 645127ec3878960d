// The object pool: copies made at start, handed out by name, reused once switched off, made
// anew only by expandable entries; and the star burst copy that switches itself off.
#include "engine/render/ParticleSystem.h"
#include "game/core/services/ObjectSpawner.h"
#include "game/core/services/StarExplosion.h"
#include "tests/game/services/ServiceSceneFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Tessarin::Corvantine::Core::ObjectPoolItem;
using Tessarin::Corvantine::Core::ObjectSpawner;
using Tessarin::Corvantine::Core::ObjectTemplate;
using Tessarin::Corvantine::Core::StarExplosionTemplate;

// Remembers which builder made each copy.
class MadeBy : public engine::Component {
public:
    int builder = 0;
};

// Fixture for an application whose only service is the spawner under test. Each test calls Start
// once with its own entries, then takes copies through Take or straight from the spawner.
class ObjectSpawnerTest : public testing_support::ServiceScene {
protected:
    // The entries are stored on the spawner before it is handed back as a service, so the pool is
    // already filled when the test looks at it. They are captured by value because the callback
    // belongs to StartApp.
    void Start(std::vector<ObjectPoolItem> items) {
        StartApp([this, items](GameObject& app) -> std::vector<BaseService*> {
            spawner = &AddService<ObjectSpawner>(app, "ObjectSpawner");
            spawner->ItemsToPool = items;
            return {spawner};
        });
    }
    // A template named `name` whose copies say which builder made them.
    ObjectTemplate Counted(const std::string& name, int builder) {
        // The builder captures the fixture to count builds, so a template must not be used after
        // its test has ended. The object gets a different name from the template's, so a later
        // check for the plain name proves that the spawner renamed the copy.
        return {name, [this, name, builder](engine::Scene& scene) -> GameObject& {
                    ++built[builder];
                    GameObject& object = scene.CreateObject(name + " (building)");
                    object.AddComponent<MadeBy>().builder = builder;
                    return object;
                }};
    }
    // Gives -1 for a refused request, a number no test gives a builder, so the comparison fails
    // instead of reading through null. Use it only on copies made by Counted, since MadeBy is read
    // unchecked.
    static int Builder(const GameObject* copy) { return copy ? copy->GetComponent<MadeBy>()->builder : -1; }
    // GetPooledObject returns a copy that is still switched off, and being switched on is what
    // marks it as taken. Without SetActive the next request would get the same copy again.
    GameObject* Take(const std::string& tag) {
        GameObject* copy = spawner->GetPooledObject(tag);
        if (copy) copy->SetActive(true);
        return copy;
    }
    size_t PoolSize() const { return spawner->PooledObjects.size(); }

    ObjectSpawner* spawner = nullptr;
    std::map<int, int> built;
};

// Two Spark and one Ring give three copies, kept in the order of the entries.
TEST_F(ObjectSpawnerTest, StartMakesInactiveNamedChildCopiesOfEachEntry) {
    Start({ObjectPoolItem::Of(Counted("Spark", 1), 2, false), ObjectPoolItem::Of(Counted("Ring", 2), 1, false)});
    ASSERT_EQ(PoolSize(), 3u);
    const std::vector<std::string> names = {"Spark", "Spark", "Ring"};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* copy = spawner->PooledObjects[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), names[i]);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->Parent(), &spawner->gameObject());
    }
    EXPECT_EQ(spawner->ItemsToPool[0].Name, "Spark");
}

// The amount 0 is raised to 1 in the entry itself, while -3 is left to mean no copies at start.
// The pool therefore begins with one copy and grows to two when Late is requested.
TEST_F(ObjectSpawnerTest, AmountZeroMakesOneCopyAndANegativeAmountNone) {
    Start({ObjectPoolItem::Of(Counted("Zero", 1), 0, false), ObjectPoolItem::Of(Counted("Late", 2), -3, true)});
    EXPECT_EQ(spawner->ItemsToPool[0].AmountToPool, 1);
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(built[2], 0);
    ASSERT_EQ(PoolSize(), 1u);
    // The negative entry still hands out copies, since it may expand.
    GameObject* late = Take("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(Builder(late), 2);
    EXPECT_EQ(PoolSize(), 2u);
}

// The parameter is the entry's expand flag.
class ObjectSpawnerRequests : public ObjectSpawnerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ObjectSpawnerRequests, HandOutFreeCopiesInOrderThenExpandOnlyWhenAllowed) {
    const bool expand = GetParam();
    Start({ObjectPoolItem::Of(StarExplosionTemplate(), 3, expand)});
    ASSERT_EQ(PoolSize(), 3u);
    // Each copy taken becomes active, so the next request has to move on to the following slot.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Take("StarExplosion"), spawner->PooledObjects[i].Get()) << i;
    GameObject* fourth = Take("StarExplosion");
    if (expand) {
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(PoolSize(), 4u);
        // A copy made on demand is appended to the pool, so it can be reused later like the ones
        // made at start.
        EXPECT_EQ(fourth, spawner->PooledObjects[3].Get());
        EXPECT_EQ(fourth->name(), "StarExplosion");
    } else {
        EXPECT_EQ(fourth, nullptr);
        EXPECT_EQ(PoolSize(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(ObjectSpawner, ObjectSpawnerRequests, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Expanding" : "Fixed"; });

// Only the second copy is freed, so the search has to pass the first, which is still active. The
// entry may expand, yet the builder count stays at the two copies made at start.
TEST_F(ObjectSpawnerTest, ACopySwitchedOffIsHandedOutAgainBeforeAnyNewOne) {
    Start({ObjectPoolItem::Of(Counted("Spark", 1), 2, true)});
    GameObject* first = Take("Spark");
    GameObject* second = Take("Spark");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    second->SetActive(false);
    EXPECT_EQ(Take("Spark"), second);
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(built[1], 2);
}

// Only the first entry fills the pool, since -1 makes no copies. The first request takes that
// copy. The second finds it active and its entry fixed, so builder 2 runs, and the third request
// goes to builder 2 again, never to 3.
TEST_F(ObjectSpawnerTest, TheFirstExpandableEntryOfANameSuppliesNewCopies) {
    Start({ObjectPoolItem::Of(Counted("Spark", 1), 1, false), ObjectPoolItem::Of(Counted("Spark", 2), -1, true),
           ObjectPoolItem::Of(Counted("Spark", 3), -1, true)});
    EXPECT_EQ(Builder(Take("Spark")), 1);
    EXPECT_EQ(Builder(Take("Spark")), 2);
    EXPECT_EQ(Builder(Take("Spark")), 2);
    EXPECT_EQ(built[3], 0);
}

// Spark may expand, so the refusal comes from the name alone and not from an exhausted pool.
TEST_F(ObjectSpawnerTest, ANameNoEntryHasGivesNothing) {
    Start({ObjectPoolItem::Of(Counted("Spark", 1), 1, true)});
    EXPECT_EQ(spawner->GetPooledObject("Smoke"), nullptr);
    EXPECT_EQ(spawner->GetPooledObject(""), nullptr);
    EXPECT_EQ(PoolSize(), 1u);
}

TEST_F(ObjectSpawnerTest, ABrokenTemplateIsReportedAndLeavesTheRestOfThePool) {
    // The capture has to exist before Start, because the messages are logged while the pool is
    // being filled.
    engine::LogCapture log;
    const ObjectTemplate throws{"Throws", [](engine::Scene&) -> GameObject& { throw std::runtime_error("no sprite"); }};
    Start({ObjectPoolItem::Of(ObjectTemplate{"Broken", {}}, 2, true), ObjectPoolItem::Of(throws, 1, true),
           ObjectPoolItem::Of(Counted("Spark", 1), 1, false)});
    EXPECT_TRUE(log.Contains("template 'Broken' has no builder"));
    EXPECT_TRUE(log.Contains("template 'Throws' failed to build: no sprite"));
    // Of the four copies asked for, only Spark's single one exists; failed builds leave no empty
    // slots behind.
    ASSERT_EQ(PoolSize(), 1u);
    // Throws may expand, so this request can try its builder again. The failure still has to end
    // in null and not in an exception.
    EXPECT_EQ(spawner->GetPooledObject("Throws"), nullptr);
    EXPECT_NE(Take("Spark"), nullptr);
    // Later objects awaken as usual: no build batch was left open.
    EXPECT_FALSE(eng->Building());
}

TEST_F(ObjectSpawnerTest, AStarBurstPlaysWhereItIsPutAndReturnsItselfToThePool) {
    Start({ObjectPoolItem::Of(StarExplosionTemplate(), 1, false)});
    GameObject* copy = spawner->GetPooledObject("StarExplosion");
    ASSERT_NE(copy, nullptr);
    auto* stars = copy->GetComponent<engine::render::ParticleSystem>();
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->IsPlaying());  // nothing plays while pooled

    // The second round shows that a copy which went back to the pool plays again when it is
    // switched on.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        // The position is set while the copy is still switched off, so the burst starts in the
        // right place.
        copy->transform().SetPosition({2, -1, 0});
        copy->SetActive(true);
        EXPECT_TRUE(stars->IsPlaying());
        EXPECT_EQ(spawner->GetPooledObject("StarExplosion"), nullptr);  // in use
        eng.Frames(2);
        EXPECT_GT(stars->ParticleCount(), 0);
        std::vector<engine::render::DrawCommand> drawn;
        stars->Draw({}, drawn);
        ASSERT_FALSE(drawn.empty());
        // Half the size is the middle of the first star's quad, which must lie within 0.5 of the
        // copy's position on each axis.
        const engine::Vec2 centre = drawn[0].toScreen.Apply(drawn[0].size / 2);
        EXPECT_NEAR(centre.x, 2, 0.5f);
        EXPECT_NEAR(centre.y, -1, 0.5f);
        ASSERT_TRUE(eng.Until([&] { return !copy->activeSelf(); }, 120));
        EXPECT_EQ(spawner->GetPooledObject("StarExplosion"), copy);
    }
}

TEST_F(ObjectSpawnerTest, CopiesLiveOnTheApplicationObjectAcrossSceneLoads) {
    Start({ObjectPoolItem::Of(Counted("Spark", 1), 1, false)});
    // The reference tests false once its object is destroyed, so it can be checked after the load
    // where a plain pointer could not.
    engine::Ref<GameObject> copy = spawner->PooledObjects[0];
    eng->Scenes().Register("Elsewhere", [](engine::Scene& s) { s.CreateObject("Thing"); });
    ASSERT_NE(eng->Scenes().LoadNow("Elsewhere"), nullptr);
    eng.Frames(2);
    EXPECT_TRUE(copy);
    EXPECT_EQ(spawner->GetPooledObject("Spark"), copy.Get());
}

}  // namespace
