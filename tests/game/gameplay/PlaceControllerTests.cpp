// Markers follow the view of the studio's camera and hide during conversations; the edge arrow
// points at the nearest target off screen; a scene without a camera service still opens.
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::System::ClickType;
using TC::Core::System::InputClick;
using TC::Gameplay::Components::ClickIndicator;

// Studio 12 while exploring: Deon stands left of centre and Lana right of it, both in view.
class MarkerTest : public CityPlaceFixture {
protected:
    explicit MarkerTest(testing_support::TestEngineOptions options = {}) : CityPlaceFixture(std::move(options)) {}
    void SetUp() override {
        Open("Studio12",
             [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    }
    ClickIndicator& Marker(const std::string& owner) { return *Here(owner)->GetComponent<ClickIndicator>(); }
    float Scale(const std::string& owner) { return Marker(owner).indicator->transform().LocalScale().x; }
    engine::render::Camera& Cam() { return *Service<CameraController>().kamera; }
    // A target placed at a viewport point of the camera.
    engine::GameObject& At(const std::string& name, engine::Vec2 viewport) {
        engine::GameObject& o = Place()->gameObject().scene().CreateObject(name);
        o.transform().SetPosition(Cam().ViewportToWorld(viewport));
        return o;
    }
    void PointerEvent() { GameInstance::Instance()->Trigger(InputClick({10, 10}, ClickType::Drag)); }
};

class DrawnMarkerTest : public MarkerTest {
protected:
    DrawnMarkerTest() : MarkerTest(testing_support::DrawingOptions()) {}
};

TEST_F(DrawnMarkerTest, MarkersShowInViewHideOffItAndAllHideDuringAConversation) {
    EXPECT_TRUE(Marker("Deon").IsShown());
    EXPECT_TRUE(Marker("Lana").IsShown());
    EXPECT_FLOAT_EQ(Scale("Deon"), 1);
    eng->Swipe({100, 500}, {40, 0}, 15);  // to the left end of the studio
    eng->Seconds(1);
    EXPECT_TRUE(Marker("Deon").IsShown());
    EXPECT_FALSE(Marker("Lana").IsShown());  // off to the right
    EXPECT_FLOAT_EQ(Scale("Lana"), 0);
    auto& pointer = Service<PointerHandler>();
    pointer.PointAt(*Here("Lana"));
    PointerEvent();
    EXPECT_TRUE(pointer.Shown());
    EXPECT_FALSE(pointer.PointsLeft());
    Shot("marker_and_edge_pointer");

    eng->Swipe({500, 500}, {-40, 0}, 30);  // to the right end
    eng->Seconds(1);
    EXPECT_TRUE(Marker("Lana").IsShown());
    EXPECT_FALSE(Marker("Deon").IsShown());
    PointerEvent();
    EXPECT_FALSE(pointer.Shown());  // Lana is on screen

    ASSERT_TRUE(TapCharacter("Lana"));  // the walk-up, then a conversation: every marker goes
    auto& talk = Service<DialogueController>();
    ASSERT_TRUE(eng->Until([&] { return talk.currentDialogue && talk.State() != ScrollState::idle; }, 600));
    eng->Seconds(0.5f);
    EXPECT_FALSE(Marker("Lana").IsShown());
    EXPECT_FLOAT_EQ(Scale("Lana"), 0);
    // A marker taken out of the service's hands stays hidden when the others come back.
    Service<PlaceController>().AddDisabled(Marker("Lana"));
    Service<PlaceController>().SetAllVisibilityPlaces(true);
    Place()->ActivateScene(true);
    eng->Seconds(0.5f);
    EXPECT_FALSE(Marker("Lana").IsShown());
    EXPECT_TRUE(Marker("Deon").IsShown() ||
                !Service<CameraController>().IsInsideCameraBounds(Here("Deon")->transform().Position()));
}

TEST_F(MarkerTest, TheViewsEdgeCountsAsInsideAndAQuickToggleEndsInTheLastWish) {
    auto& cam = Service<CameraController>();
    EXPECT_TRUE(cam.IsInsideCameraBounds(Cam().ViewportToWorld({1, 0.5f})));
    EXPECT_TRUE(cam.IsInsideCameraBounds(Cam().ViewportToWorld({0, 0})));
    EXPECT_FALSE(cam.IsInsideCameraBounds(Cam().ViewportToWorld({1.01f, 0.5f})));

    Service<PlaceController>().SetAllVisibilityPlaces(false);  // the frame hook keeps its hands off
    auto& deon = Marker("Deon");
    eng->Seconds(0.5f);
    ASSERT_FALSE(deon.IsShown());
    deon.ShowIndicator(true);
    eng->Frames(3);
    deon.ShowIndicator(false);
    eng->Frames(3);
    deon.ShowIndicator(true);
    eng->Seconds(1);
    EXPECT_TRUE(deon.IsShown());
    EXPECT_FLOAT_EQ(Scale("Deon"), deon.OriginalScale());
}

TEST_F(MarkerTest, TheArrowPointsAtTheNearestTargetOffScreenAndHidesForOneOnScreen) {
    auto& pointer = Service<PointerHandler>();
    struct Case {
        std::vector<engine::Vec2> targets;
        bool shown, left;
    };
    for (const Case& c : {Case{{{-0.25f, 0.5f}, {1.25f, 0.5f}}, true, true},  // equally near: the first wins
                          Case{{{1.25f, 0.5f}, {-0.25f, 0.5f}}, true, false},
                          Case{{{-0.5f, 0.5f}, {1.1f, 0.5f}}, true, false},  // the nearer one
                          Case{{{0.5f, 1.4f}}, true, false},                 // straight above: the right side
                          Case{{{0.0f, 0.5f}}, true, false},  // on the edge: not on screen, and not left of it
                          Case{{{1.3f, 0.5f}, {0.5f, 0.5f}}, false, false}}) {
        std::vector<engine::Ref<engine::GameObject>> targets;
        for (size_t i = 0; i < c.targets.size(); ++i)
            targets.emplace_back(&At("Target" + std::to_string(i), c.targets[i]));
        pointer.PointAt(targets);
        PointerEvent();
        EXPECT_EQ(pointer.Shown(), c.shown) << c.targets[0].x;
        if (c.shown) {
            EXPECT_EQ(pointer.PointsLeft(), c.left) << c.targets[0].x;
        }
    }
    pointer.HidePointer();
    PointerEvent();
    EXPECT_FALSE(pointer.Shown());
}

// The arrow kept its last look until the next tap: it covered what it pointed at once the camera
// or the target brought that into view.
TEST_F(MarkerTest, TheArrowFollowsItsTargetEveryFrameWithoutAPointerEvent) {
    auto& pointer = Service<PointerHandler>();
    engine::GameObject& target = At("Target", {1.3f, 0.5f});
    pointer.PointAt(target);
    eng->Frames(1);
    EXPECT_TRUE(pointer.Shown());
    EXPECT_FALSE(pointer.PointsLeft());
    target.transform().SetPosition(Cam().ViewportToWorld({0.5f, 0.5f}));
    eng->Frames(1);
    EXPECT_FALSE(pointer.Shown());  // in view
    target.transform().SetPosition(Cam().ViewportToWorld({-0.4f, 0.5f}));
    eng->Frames(1);
    EXPECT_TRUE(pointer.Shown());
    EXPECT_TRUE(pointer.PointsLeft());
}

TEST_F(MarkerTest, ASceneWithoutACameraServiceWarnsAndStillOpens) {
    (*eng)->Scenes().Register("NoCamera", [](engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("NoCameraContext");
        auto& ctx = root.AddComponent<TC::Core::System::SceneContext>();
        ctx.services = {&scene.CreateObject("Places", &root).AddComponent<PlaceController>()};
    });
    (*eng)->Scenes().LoadAsync("NoCamera", engine::LoadMode::Additive);
    ASSERT_TRUE(eng->Until(
        [&] {
            auto* root = eng->Find("NoCameraContext");
            auto* ctx = root ? root->GetComponent<TC::Core::System::SceneContext>() : nullptr;
            return ctx && ctx->SceneState() == TC::Core::System::SceneState::Active;
        },
        120));
}

}  // namespace
}  // namespace city_places
