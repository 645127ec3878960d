// Point picks against 2D colliders: shapes under the world transform, layers, and which
// collider is on top.
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::physics {
namespace {

using testing_support::TestEngine;

TEST(LayerMaskTest, MasksFromNumbersAndNames) {
    EXPECT_EQ(LayerMask::GetMask(7), 128);
    EXPECT_EQ(LayerMask::GetMask(0, 5, 7), 1 | 32 | 128);
    EXPECT_EQ(LayerMask::GetMask(31), static_cast<int>(0x80000000u));
    EXPECT_EQ(LayerMask::GetMask("Clickable"), 128);
    EXPECT_EQ(LayerMask::GetMask("UI", "Clickable"), 32 | 128);
    // Nothing outside the 32 layers and no unknown name sneaks bits in (or shifts out of range).
    EXPECT_EQ(LayerMask::GetMask(-1, 32, 40), 0);
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Clickable"), LayerMask::Clickable);
    EXPECT_EQ(LayerMask::NameToLayer("clickable"), -1);
    EXPECT_EQ(LayerMask::LayerToName(7), "Clickable");
    EXPECT_EQ(LayerMask::LayerToName(12), "");
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
}

struct PhysicsFixture : ::testing::Test {
    TestEngine eng;

    GameObject& Object(const char* name, Vec3 pos, int layer = 0, GameObject* parent = nullptr) {
        GameObject& o = eng->CreateObject(name, parent);
        o.transform().SetLocalPosition(pos);
        o.layer = layer;
        return o;
    }
    BoxCollider2D& Box(const char* name, Vec3 pos, Vec2 size, int layer = 0) {
        auto& b = Object(name, pos, layer).AddComponent<BoxCollider2D>();
        b.size = size;
        return b;
    }
    std::string Hit(Vec2 p, int mask = LayerMask::Everything) {
        Collider2D* c = Physics2D::OverlapPoint(*eng, p, mask);
        return c ? c->gameObject().name() : "nothing";
    }
};

struct ShapeCase {
    const char* name;
    Vec2 point;
    bool inside;
};

// A 2 x 1 box, offset (1, 0), on an object at (10, 5) turned 90 degrees and scaled (2, 3):
// in the world it is 3 wide and 4 tall, centred on (10, 7).
TEST_F(PhysicsFixture, BoxFollowsPositionRotationScaleAndOffset) {
    GameObject& parent = Object("Parent", {10, 5, 0});
    parent.transform().SetLocalRotation(90);
    GameObject& o = Object("Box", {0, 0, 0}, 0, &parent);
    o.transform().SetLocalScale({2, 3, 1});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = {2, 1};
    box.offset = {1, 0};
    const ShapeCase cases[] = {
        {"centre", {10, 7}, true},
        {"near top edge", {10, 8.95f}, true},
        {"past top edge", {10, 9.05f}, false},
        {"near right edge", {11.45f, 7}, true},
        {"past right edge", {11.55f, 7}, false},
        {"object origin (box is offset away)", {10, 5.1f}, true},
        {"below the offset box", {10, 4.9f}, false},
        {"where the unturned box would be", {12, 5}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(box.Contains(c.point), c.inside) << c.name;
}

TEST_F(PhysicsFixture, CircleScalesByItsLargerAxis) {
    GameObject& o = Object("Circle", {-3, 2, 0});
    o.transform().SetLocalScale({1, -4, 1});  // a mirrored axis still scales the radius
    auto& circle = o.AddComponent<CircleCollider2D>();
    circle.radius = 0.5f;
    circle.offset = {0, 0.25f};  // scaled with the object: one unit down in the world
    const ShapeCase cases[] = {
        {"centre", {-3, 1}, true},
        {"inside the world radius along x", {-1.1f, 1}, true},
        {"outside the world radius", {-3, 3.1f}, false},
        {"object origin", {-3, 2}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(circle.Contains(c.point), c.inside) << c.name;

    o.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(circle.Contains({-3, 2})) << "a collider scaled to nothing";
}

TEST_F(PhysicsFixture, LayerMaskSelectsTheLayersSearched) {
    Box("Ground", {0, 0, 0}, {10, 10}, 0);
    Box("Door", {0, 0, 1}, {2, 2}, LayerMask::Clickable);
    EXPECT_EQ(Hit({0, 0}, LayerMask::GetMask(7)), "Door");
    EXPECT_EQ(Hit({0, 0}, LayerMask::GetMask(0)), "Ground");
    EXPECT_EQ(Hit({4, 4}, LayerMask::GetMask(7)), "nothing");
    EXPECT_EQ(Hit({0, 0}, LayerMask::Nothing), "nothing");
    // The layer is read at query time, as the game moves objects onto "Clickable" at start.
    eng.Find("Ground")->layer = 7;
    EXPECT_EQ(Hit({4, 4}, 128), "Ground");
}

TEST_F(PhysicsFixture, NearestTheCameraWinsThenTheLatestCreated) {
    Box("Far", {0, 0, 5}, {4, 4});
    Box("Near", {0, 0, -1}, {4, 4});
    Box("NearToo", {0, 0, -1}, {4, 4});
    Box("Middle", {0, 0, 0}, {4, 4});
    EXPECT_EQ(Hit({0, 0}), "NearToo");

    std::vector<Collider2D*> all;
    ASSERT_EQ(Physics2D::OverlapPointAll(*eng, {0, 0}, LayerMask::Everything, all), 4);
    std::string order;
    for (auto* c : all) order += c->gameObject().name() + " ";
    EXPECT_EQ(order, "NearToo Near Middle Far ");

    // The list is the caller's: a second query reuses its storage.
    const auto* storage = all.data();
    Physics2D::OverlapPointAll(*eng, {0, 0}, LayerMask::GetMask(0), all);
    EXPECT_EQ(all.data(), storage);
    EXPECT_EQ(Physics2D::OverlapPointAll(*eng, {9, 9}).size(), 0u);
}

TEST_F(PhysicsFixture, InactiveDisabledAndDestroyedAreNotHit) {
    Box("Back", {0, 0, 1}, {4, 4});
    BoxCollider2D& disabled = Box("Disabled", {0, 0, 0}, {4, 4});
    GameObject& parent = Object("Parent", {0, 0, 0});
    auto& child = Object("Child", {0, 0, -1}, 0, &parent).AddComponent<CircleCollider2D>();
    child.radius = 2;
    BoxCollider2D& doomed = Box("Doomed", {0, 0, -2}, {4, 4});

    disabled.SetEnabled(false);
    parent.SetActive(false);
    eng->Destroy(doomed.gameObject());
    EXPECT_EQ(Hit({0, 0}), "Back");
    EXPECT_EQ(Physics2D::OverlapPointAll(*eng, {0, 0}).size(), 1u);

    parent.SetActive(true);
    EXPECT_EQ(Hit({0, 0}), "Child");
    eng.Frames(1);  // the destroyed object is freed; the query must not see it
    EXPECT_EQ(Hit({0, 0}), "Child");
}

}  // namespace
}  // namespace engine::physics
