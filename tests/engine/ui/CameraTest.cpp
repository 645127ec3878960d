// The orthographic camera's conversions between world, screen pixels (origin top-left) and the
// viewport (origin bottom-left), at several window sizes.
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

struct CameraCase {
    const char* name;
    int width, height;
    // Half the visible height in world units, so a 960-pixel window with size 5 shows 10 units at
    // 96 pixels each.
    float size;
    Vec3 position;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
protected:
    // Builds a fresh engine for each case, because the window size is part of the config it is
    // constructed with. Log echo is switched off before the engine starts.
    void SetUp() override {
        const auto& c = GetParam();
        EngineConfig config;
        config.width = c.width;
        config.height = c.height;
        config.fixedDelta = 1.0f / 60;
        config.dataDir = testing_support::FreshDir("data");
        Log::SetEcho(false);
        eng = std::make_unique<Engine>(config);
        GameObject& o = eng->CreateObject("Camera");
        o.transform().SetPosition(c.position);
        camera = &o.AddComponent<Camera>();
        camera->orthographicSize = c.size;
    }
    void TearDown() override {
        // The engine goes first, so that anything it logs while shutting down is still kept off
        // the console. The camera pointer is invalid from here on.
        eng.reset();
        Log::SetEcho(true);
    }
    static void ExpectNear(Vec2 a, Vec2 b, float tolerance, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, tolerance) << what;
        EXPECT_NEAR(a.y, b.y, tolerance) << what;
    }

    std::unique_ptr<Engine> eng;
    // Not owned: it points to a component on an object inside eng.
    Camera* camera = nullptr;
};

TEST_P(CameraTest, ViewEdgesLandOnTheScreenEdges) {
    const auto& c = GetParam();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The width follows from the window's shape: size 5 at 540 by 960 gives 5 * 540 / 960 = 2.8125
    // units to each side.
    const float halfWidth = c.size * w / h;
    const Vec3 p = c.position;
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), h / (2 * c.size));
    ExpectNear(camera->WorldToScreen(p), {w / 2, h / 2}, 1e-3f, "centre");
    // Screen y grows downwards, so the top-left pixel matches the largest world y. The viewport
    // checks below start from the smallest y instead, since their origin is at the bottom.
    ExpectNear(camera->WorldToScreen({p.x - halfWidth, p.y + c.size, 0}), {0, 0}, 1e-3f, "top-left");
    ExpectNear(camera->WorldToScreen({p.x + halfWidth, p.y - c.size, 0}), {w, h}, 1e-3f, "bottom-right");
    ExpectNear(camera->WorldToViewport({p.x - halfWidth, p.y - c.size, 0}), {0, 0}, 1e-5f, "viewport bottom-left");
    ExpectNear(camera->WorldToViewport({p.x + halfWidth, p.y + c.size, 0}), {1, 1}, 1e-5f, "viewport top-right");
    // Up in the world is up on the screen, which is a smaller pixel row.
    EXPECT_LT(camera->WorldToScreen({p.x, p.y + 1, 0}).y, camera->WorldToScreen(p).y);
}

TEST_P(CameraTest, ConversionsRoundTrip) {
    const auto& c = GetParam();
    for (Vec2 offset : {Vec2{0, 0}, Vec2{1.5f, -2.25f}, Vec2{-3, 4}, Vec2{0.1f, 0.2f}}) {
        const Vec3 world{c.position.x + offset.x, c.position.y + offset.y, 0};
        const Vec2 screen = camera->WorldToScreen(world);
        const Vec3 back = camera->ScreenToWorld(screen);
        ExpectNear(back.xy(), world.xy(), 1e-4f, "world -> screen -> world");
        // The world points above have z 0, but the way back returns the camera's own z. A screen
        // point carries no depth, so only x and y can make the round trip.
        EXPECT_FLOAT_EQ(back.z, c.position.z);
        const Vec2 viewport = camera->WorldToViewport(world);
        ExpectNear(camera->ViewportToWorld(viewport).xy(), world.xy(), 1e-4f, "world -> viewport -> world");
    }
    // Looser than the world checks because the error is in pixels: any error in world units is
    // multiplied by the pixels per unit, which is 960 / (2 * 0.5) = 960 in the zoomed case.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{12, 34}, Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}})
        ExpectNear(camera->WorldToScreen(camera->ScreenToWorld(screen)), screen, 1e-2f, "screen -> world -> screen");
    for (Vec2 viewport : {Vec2{0, 0}, Vec2{0.25f, 0.75f}, Vec2{1, 1}})
        ExpectNear(camera->WorldToViewport(camera->ViewportToWorld(viewport)), viewport, 1e-5f, "viewport round trip");
}

// The cases vary one thing at a time where they can: a moved camera, a larger window, a window
// wider than it is high, and a strong zoom. Off-centre positions catch a conversion that forgets
// the camera's place.
INSTANTIATE_TEST_SUITE_P(Views, CameraTest,
                         ::testing::Values(CameraCase{"Portrait", 540, 960, 5, {0, 0, -10}},
                                           CameraCase{"PortraitMoved", 540, 960, 5, {3, -2, -10}},
                                           CameraCase{"FullHd", 1080, 1920, 7.5f, {-1.5f, 4, 0}},
                                           CameraCase{"Landscape", 800, 600, 3, {10, 10, 5}},
                                           CameraCase{"Zoomed", 540, 960, 0.5f, {0.25f, 0.25f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMainTest, MainIsTheEnabledCameraWithTheLowestDepth) {
    testing_support::TestEngine eng;
    EXPECT_EQ(Camera::Main(*eng), nullptr);
    auto& a = eng->CreateObject("A").AddComponent<Camera>();
    auto& b = eng->CreateObject("B").AddComponent<Camera>();
    // The depths run against the creation order, so picking the first camera found would fail.
    // Disabling the component and deactivating its object must each take a camera out of the
    // choice, and with none left the result is null.
    a.depth = 2;
    b.depth = 1;
    EXPECT_EQ(Camera::Main(*eng), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Main(*eng), &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(*eng), nullptr);
}

}  // namespace
}  // namespace engine::render
