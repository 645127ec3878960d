// The district's camera under the finger: the tap rule, pans and glides inside the bounds, and
// the gates (scene not Active, pointer over the UI) with the gesture faults mended.
#include "engine/physics/Collider2D.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/contexts/Harlem.h"
#include "game/gameplay/services/CameraController.h"
#include "tests/game/places/PlacesFixture.h"

namespace places_support {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::System::ClickType;
using TC::Core::System::InputClick;

class CameraTest : public PlacesFixture {
protected:
    // Every door shown and no introductory pan.
    void SetUp() override {
        ASSERT_TRUE(Open("Harlem", [](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
        }));
        E().Seconds(0.5f);
        ASSERT_EQ(Context()->SceneState(), SceneState::Active);
    }
    CameraController& Cam() { return *Context()->Get<CameraController>(); }
    engine::Vec3 CamPos() { return Cam().kamera->transform().Position(); }
    void Send(engine::Vec2 p, ClickType type) { GameInstance::Instance()->Trigger(InputClick(p, type)); }
    // A target the district does not answer (no door), so that a tap changes no scene.
    void AddProbe(engine::Vec2 at) {
        engine::GameObject& probe = Context()->gameObject().scene().CreateObject("Probe");
        probe.transform().SetLocalPosition({at.x, at.y, 0});
        probe.AddComponent<engine::physics::BoxCollider2D>();
        probe.AddComponent<TC::Gameplay::Components::ClickTarget>().identifier = "probe";
    }
    // The probe kept in front of the camera wherever it has gone.
    void ProbeInView() {
        Here("Probe")->transform().SetPosition(CamPos() + engine::Vec3{0, ProbeY, 0} - engine::Vec3{0, 0, CamPos().z});
    }
    // Below the story banner, moved down under the ad banner at this step, and above the
    // doors: a probe under the banner would be a tap on the UI.
    static constexpr float ProbeY = 1.5f;
};

TEST_F(CameraTest, ATapIsAReleaseSoonerThanPointTwoSecondsAndNearerThanThreePixels) {
    auto clicks = Record<ObjectClick>();
    AddProbe({0, ProbeY});
    const engine::Vec2 probe = ScreenOf("Probe");
    E()->Input().MoveTo(probe);  // the pointer rests over the world, not the UI
    E().Frames(1);
    struct Case {
        double held;
        float moved;
        bool tap;
    };
    for (const Case c : {Case{0.19, 0, true}, Case{0.2, 0, false}, Case{0.1, 2.9f, true}, Case{0.1, 3.0f, false}}) {
        clicks->clear();
        Send(probe, ClickType::ClickDown);
        E()->Clock().time += c.held;
        Send(probe + engine::Vec2{c.moved, 0}, ClickType::ClickUp);
        ASSERT_EQ(clicks->size(), c.tap ? 1u : 0u) << c.held << " s, " << c.moved << " px";
        if (c.tap) {
            EXPECT_EQ((*clicks)[0].Target->Identifier(), "probe");
        }
    }
    // The sky, or a clickable object without a ClickTarget: nothing.
    clicks->clear();
    E().TapScreen({270, 120});
    EXPECT_TRUE(clicks->empty());
}

TEST_F(CameraTest, DragsPanInsideTheBoundsAndBoundsNarrowerThanTheViewHoldItsCentre) {
    const float maxX = Cam().cameraBounds.extents.x - Cam().CameraSize().x / 2;
    ASSERT_GT(maxX, 5.0f);
    E().Swipe({400, 500}, {-40, 0}, 60);  // the finger moves left: the camera goes right
    E().Seconds(1);
    EXPECT_NEAR(CamPos().x, maxX, 1e-4f);
    EXPECT_NEAR(CamPos().y, 0, 1e-4f);  // the bounds are exactly as tall as the view
    E().Swipe({100, 500}, {40, 0}, 90);
    E().Seconds(1);
    EXPECT_NEAR(CamPos().x, -maxX, 1e-4f);

    Cam().cameraBounds = {{1.5f, 0, 0}, {2, 2, 5}};  // narrower and lower than the view
    Cam().ClampToBounds();
    EXPECT_NEAR(CamPos().x, 1.5f, 1e-5f);
    EXPECT_NEAR(CamPos().y, 0, 1e-5f);
    EXPECT_EQ(Cam().ClampedLocation({-9, 9, -10}).x, 1.5f);
}

TEST_F(CameraTest, AFlickGlidesAndBrakesWhileATapAfterItDoesNotGlide) {
    AddProbe({0, ProbeY});
    E().Swipe({300, 500}, {-12, 0}, 5);
    const float released = CamPos().x;
    EXPECT_GT(Cam().CurrentSpeed(), 0);
    E().Seconds(0.1f);
    EXPECT_GT(CamPos().x, released);  // glides on the way it was going
    E().Seconds(0.5f);
    EXPECT_LE(Cam().CurrentSpeed(), 0);  // stopped within timeToStop
    const float stopped = CamPos().x;

    auto clicks = Record<ObjectClick>();
    ProbeInView();
    Tap("Probe");  // a press and a release: the old drag deltas are gone
    EXPECT_EQ(clicks->size(), 1u);
    EXPECT_LE(Cam().CurrentSpeed(), 0);
    E().Seconds(0.3f);
    EXPECT_FLOAT_EQ(CamPos().x, stopped);
}

TEST_F(CameraTest, InputIsIgnoredWhileTheSceneIsNotActiveOrAGestureBeganOverTheUI) {
    AddProbe({0, ProbeY});
    auto clicks = Record<ObjectClick>();
    const engine::Vec3 start = CamPos();
    Context()->ActivateScene(false);
    E().Swipe({400, 500}, {-30, 0}, 10);
    Tap("Probe");
    EXPECT_EQ(CamPos().x, start.x);
    EXPECT_TRUE(clicks->empty());
    Context()->ActivateScene(true);

    // A swipe that starts on the HUD's back button and runs into the world moves nothing, not even by
    // a delta measured from the gesture before it.
    E().Swipe({400, 500}, {-5, 0}, 2);  // an earlier gesture ends far from the button (a door's tap would zoom)
    E().Seconds(0.5f);
    const engine::Vec3 before = CamPos();
    const engine::Vec2 back = ScreenOf("HudBack");
    E()->Input().MoveTo(back);
    E().Frames(1);  // the camera samples the pointer over the UI
    E().Swipe(back, {15, -15}, 12);
    E().Seconds(0.5f);
    EXPECT_EQ(CamPos().x, before.x);
    EXPECT_EQ(CamPos().y, before.y);
    EXPECT_LE(Cam().CurrentSpeed(), 0);
}

// The press itself decides whether it began on the UI, not where the pointer was the frame before.
TEST_F(CameraTest, APressIsJudgedWhereItLandsNotWhereThePointerWas) {
    AddProbe({0, ProbeY});
    auto clicks = Record<ObjectClick>();
    const engine::Vec3 before = CamPos();
    E()->Input().MoveTo({400, 500});
    E().Frames(1);
    E().Swipe(ScreenOf("HudBack"), {15, -15}, 12);  // lands on the button straight from the world
    E().Seconds(0.5f);
    EXPECT_EQ(CamPos().x, before.x);
    EXPECT_EQ(CamPos().y, before.y);

    E()->Input().MoveTo(ScreenOf("HudBack"));
    E().Frames(1);
    E().TapScreen(ScreenOf("Probe"));  // straight from the button onto a target
    EXPECT_EQ(clicks->size(), 1u);
}

}  // namespace
}  // namespace places_support
