// Small general tools the game's scenes lean on: inclusive draws, grouped numbers, reparenting
// that keeps the world place, and looking components up by type, through the parents too.
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using testing_support::TestEngine;

TEST(RandomTest, InclusiveDrawsReachBothEndsAndTheHalfOpenOneNeverItsMaximum) {
    engine::Random rnd(7);
    std::set<int> inclusive, halfOpen;
    // Each draw goes into a set, so the comparisons below check two things at once: that every
    // expected value turned up in 400 draws, and that no value outside the range ever did.
    for (int i = 0; i < 400; ++i) {
        inclusive.insert(rnd.RangeInclusive(1, 3));
        halfOpen.insert(rnd.Range(1, 3));
    }
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(halfOpen, (std::set<int>{1, 2}));
    // A range of one value can only give that value, and an upper bound below the lower one gives
    // the lower: (5, 2) yields 5.
    EXPECT_EQ(rnd.RangeInclusive(5, 5), 5);
    EXPECT_EQ(rnd.RangeInclusive(5, 2), 5);
}

TEST(NumberFormatTest, GroupsThousands) {
    // 999 and 1000 sit on either side of the first separator, and the negative row shows that the
    // sign is not counted as a digit of the first group. INT64_MIN has no positive counterpart in
    // int64_t, so its row fails for a formatter that simply negates the value before splitting it.
    const struct {
        int64_t value;
        const char* sep;
        const char* text;
    } cases[] = {
        {0, ",", "0"},          {999, ",", "999"},
        {1000, ",", "1,000"},   {-1234567, ",", "-1,234,567"},
        {10000, " ", "10 000"}, {INT64_MIN, ",", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatGrouped(c.value, c.sep), c.text) << c.value;
}

TEST(ReparentTest, WorldPositionStaysOrLocalTransformIsKept) {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    engine::GameObject& holder = scene.CreateObject("Holder");
    // The holder moves, turns and scales at once, so a child at local (1, 0, 0) is first stretched
    // to (2, 0, 0), then turned to (0, 2, 0), and ends up at (3, 6, 1) in the world.
    holder.transform().SetLocalPosition({3, 4, 1});
    holder.transform().SetLocalRotation(90);
    holder.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& a = scene.CreateObject("A", &holder);
    a.transform().SetLocalPosition({1, 0, 0});
    engine::GameObject& b = scene.CreateObject("B", &holder);
    b.transform().SetLocalPosition({1, 0, 0});
    // Taken while A still hangs under the holder, because the call below rewrites A's local values
    // and the old world place could not be read afterwards.
    const engine::Vec3 before = a.transform().Position();

    a.SetParent(nullptr, true);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_NEAR(a.transform().Position().x, before.x, 1e-4f);
    EXPECT_NEAR(a.transform().Position().y, before.y, 1e-4f);
    EXPECT_NEAR(a.transform().Position().z, before.z, 1e-4f);
    // With no parent left, the holder's quarter turn and double scale must now be held by A itself
    // for its world look to stay the same.
    EXPECT_NEAR(a.transform().Rotation(), 90, 1e-4f);
    EXPECT_NEAR(a.transform().LossyScale().x, 2, 1e-4f);

    b.SetParent(nullptr);  // the plain form keeps the local values
    // Compared exactly, unlike A's values, since nothing is recomputed here: B keeps its local
    // numbers and so moves in the world.
    EXPECT_EQ(b.transform().LocalPosition(), (engine::Vec3{1, 0, 0}));

    engine::GameObject& other = scene.CreateObject("Other");
    other.transform().SetLocalPosition({-2, 0, 0});
    a.SetParent(&other, true);
    EXPECT_NEAR(a.transform().Position().x, before.x, 1e-4f);
    // Other is neither turned nor scaled and stands at x = -2, so the local x is the world x plus
    // 2: 3 becomes 5.
    EXPECT_NEAR(a.transform().LocalPosition().x, before.x + 2, 1e-4f);
}

TEST(ReparentTest, ComponentInParentsFindsTheNearestActiveOne) {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    engine::GameObject& top = scene.CreateObject("Top");
    auto& topSprite = top.AddComponent<engine::render::SpriteRenderer>();
    engine::GameObject& mid = scene.CreateObject("Mid", &top);
    engine::GameObject& leaf = scene.CreateObject("Leaf", &mid);
    // Neither Leaf nor Mid has a sprite yet, so the search has to climb two levels.
    EXPECT_EQ(leaf.GetComponentInParent<engine::render::SpriteRenderer>(), &topSprite);
    auto& midSprite = mid.AddComponent<engine::render::SpriteRenderer>();
    EXPECT_EQ(leaf.GetComponentInParent<engine::render::SpriteRenderer>(), &midSprite);
    EXPECT_EQ(top.GetComponentInParent<engine::render::WorldText>(), nullptr);
    top.SetActive(false);
    // Only Top was switched off, yet Mid's sprite is passed over too: an object counts as inactive
    // when anything above it is. Passing true lifts that condition and still returns the nearest
    // one.
    EXPECT_EQ(leaf.GetComponentInParent<engine::render::SpriteRenderer>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<engine::render::SpriteRenderer>(true), &midSprite);
}

// Lookups by type keep each component type's answer: a base, a derived class, an interface
// beside the class (its pointer moves in the cast) and a miss must each come back as
// dynamic_cast gives them, whichever is asked first, and still after many other types are kept.
struct Talker {
    virtual ~Talker() = default;
    virtual int Line() const = 0;
};
struct Walker : engine::Component {};
struct Runner : Walker {};
struct TalkingRunner : Runner, Talker {
    int Line() const override { return 7; }
};
// Each N makes a separate component type, which is a cheap way to get many types into the lookup.
template <int N>
struct Filler : engine::Component {};

template <int... N>
void AddFillers(engine::GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Filler<N>>(), ...);
}

TEST(ComponentLookupTest, KeptAnswersAreThoseOfDynamicCast) {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    engine::GameObject& runner = scene.CreateObject("Runner");
    engine::GameObject& talker = scene.CreateObject("Talker");
    AddFillers(runner, std::make_integer_sequence<int, 80>{});  // more types than the table first holds
    auto& run = runner.AddComponent<Runner>();
    auto& talk = talker.AddComponent<TalkingRunner>();
    // The second round asks the same questions again, so answers kept from the first are checked
    // as well as fresh ones.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The static_cast supplies the expected address, already moved to the Talker part of the
        // object; a lookup that returned the component's own address unadjusted would not match.
        EXPECT_EQ(talker.GetComponent<Talker>(), static_cast<Talker*>(&talk));
        EXPECT_EQ(talker.GetComponent<Talker>()->Line(), 7);
        EXPECT_EQ(runner.GetComponent<Talker>(), nullptr);
        EXPECT_EQ(runner.GetComponent<Walker>(), static_cast<Walker*>(&run));
        EXPECT_EQ(talker.GetComponent<Runner>(), static_cast<Runner*>(&talk));
        EXPECT_EQ(runner.GetComponent<TalkingRunner>(), nullptr);
        EXPECT_NE(runner.GetComponent<Filler<79>>(), nullptr);
        EXPECT_EQ(talker.GetComponent<Filler<3>>(), nullptr);
        int walkers = 0;
        eng->ForEachObjectOfType<Walker>([&walkers](Walker*) { ++walkers; });
        // Runner and TalkingRunner both derive from Walker, while the 80 fillers derive straight
        // from Component and must not be counted.
        EXPECT_EQ(walkers, 2);
    }
}

}  // namespace
