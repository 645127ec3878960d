// The test set's camera under the finger: the tap rule, pans and glides inside the bounds, and
// the gates (scene not Active, pointer over the UI) with the gesture faults mended.
#include "engine/physics/Collider2D.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/services/CameraController.h"
#include "tests/game/gameplay/TestPlaceFixture.h"

namespace test_place {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::System::ClickType;
using TC::Core::System::InputClick;

class CameraTest : public TestPlaceFixture {
protected:
    CameraController& Cam() { return Service<CameraController>(); }
    engine::Vec3 CamPos() { return Cam().kamera->transform().Position(); }
    void Send(engine::Vec2 p, ClickType type) { GameInstance::Instance()->Trigger(InputClick(p, type)); }
};

TEST_F(CameraTest, ATapIsAReleaseSoonerThanPointTwoSecondsAndNearerThanThreePixels) {
    auto& clicks = Record<ObjectClick>();
    // A target the place does not answer, so that a tap does not start a conversation.
    engine::GameObject& probe = Place()->gameObject().scene().CreateObject("Probe");
    probe.transform().SetLocalPosition({0, 2, 0});
    probe.AddComponent<engine::physics::BoxCollider2D>();
    probe.AddComponent<TC::Gameplay::Components::ClickTarget>().identifier = "probe";
    const engine::Vec2 nova = ScreenOf("Probe");
    eng->Input().MoveTo(nova);  // the pointer rests over the world, not the UI
    eng.Frames(1);
    struct Case {
        double held;
        float moved;
        bool tap;
    };
    for (const Case c : {Case{0.19, 0, true}, Case{0.2, 0, false}, Case{0.1, 2.9f, true}, Case{0.1, 3.0f, false}}) {
        clicks.clear();
        Send(nova, ClickType::ClickDown);
        eng->Clock().time += c.held;
        Send(nova + engine::Vec2{c.moved, 0}, ClickType::ClickUp);
        ASSERT_EQ(clicks.size(), c.tap ? 1u : 0u) << c.held << " s, " << c.moved << " px";
        if (c.tap) {
            EXPECT_EQ(clicks[0].Target->Identifier(), "probe");
        }
    }
    // Empty floor, or a clickable object without a ClickTarget: nothing.
    clicks.clear();
    eng.TapScreen({270, 120});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CameraTest, DragsPanInsideTheBoundsAndBoundsNarrowerThanTheViewHoldItsCentre) {
    const float maxX = 7.5f - Cam().CameraSize().x / 2;
    Swipe({400, 500}, {-40, 0}, 20);  // the finger moves left: the camera goes right
    eng.Seconds(1);
    EXPECT_NEAR(CamPos().x, maxX, 1e-4f);
    EXPECT_NEAR(CamPos().y, 0, 1e-4f);  // the bounds are exactly as tall as the view
    Swipe({100, 500}, {40, 0}, 30);
    eng.Seconds(1);
    EXPECT_NEAR(CamPos().x, -maxX, 1e-4f);

    Cam().cameraBounds = {{1.5f, 0, 0}, {2, 2, 5}};  // narrower and lower than the view
    Cam().ClampToBounds();
    EXPECT_NEAR(CamPos().x, 1.5f, 1e-5f);
    EXPECT_NEAR(CamPos().y, 0, 1e-5f);
    EXPECT_EQ(Cam().ClampedLocation({-9, 9, -10}).x, 1.5f);
}

TEST_F(CameraTest, AFlickGlidesAndBrakesWhileATapAfterItDoesNotGlide) {
    Swipe({300, 500}, {-12, 0}, 5);
    const float released = CamPos().x;
    EXPECT_GT(Cam().CurrentSpeed(), 0);
    eng.Seconds(0.1f);
    EXPECT_GT(CamPos().x, released);  // glides on the way it was going
    eng.Seconds(0.5f);
    EXPECT_LE(Cam().CurrentSpeed(), 0);  // stopped within timeToStop
    const float stopped = CamPos().x;

    auto& clicks = Record<ObjectClick>();
    Tap("Zoe");  // a press and a release: the old drag deltas are gone
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_LE(Cam().CurrentSpeed(), 0);
    eng.Seconds(0.3f);
    EXPECT_FLOAT_EQ(CamPos().x, stopped);
}

TEST_F(CameraTest, InputIsIgnoredWhileTheSceneIsNotActiveOrAGestureBeganOverTheUI) {
    auto& clicks = Record<ObjectClick>();
    const engine::Vec3 start = CamPos();
    Place()->ActivateScene(false);
    Swipe({400, 500}, {-30, 0}, 10);
    Tap("Nova");
    EXPECT_EQ(CamPos().x, start.x);
    EXPECT_TRUE(clicks.empty());
    Place()->ActivateScene(true);

    // A swipe that starts on the HUD's back button and runs into the world moves nothing, not even by
    // a delta measured from the gesture before it.
    Swipe({400, 500}, {0, 0}, 2);  // an earlier gesture ends far from the button
    const engine::Vec3 before = CamPos();
    const engine::Vec2 back = ScreenOf("HudBack");
    eng->Input().MoveTo(back);
    eng.Frames(1);  // the camera samples the pointer over the UI
    Swipe(back, {15, -15}, 12);
    eng.Seconds(0.5f);
    EXPECT_EQ(CamPos().x, before.x);
    EXPECT_EQ(CamPos().y, before.y);
    EXPECT_LE(Cam().CurrentSpeed(), 0);
}

// The press itself decides whether it began on the UI, not where the pointer was the frame before.
TEST_F(CameraTest, APressIsJudgedWhereItLandsNotWhereThePointerWas) {
    auto& clicks = Record<ObjectClick>();
    const engine::Vec3 before = CamPos();
    eng->Input().MoveTo({400, 500});
    eng.Frames(1);
    Swipe(ScreenOf("HudBack"), {15, -15}, 12);  // lands on the button straight from the world
    eng.Seconds(0.5f);
    EXPECT_EQ(CamPos().x, before.x);
    EXPECT_EQ(CamPos().y, before.y);

    eng->Input().MoveTo(ScreenOf("HudBack"));
    eng.Frames(1);
    Tap("Nova");  // straight from the button onto a character
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace test_place
