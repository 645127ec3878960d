// Screen layout helpers: safe-area insets on panels, the scaler's width-or-height choice and
// screen-to-world distances.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/services/AdEvents.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/IAdBanner.h"
#include "game/core/utilities/RectUtils.h"
#include "game/core/utilities/SafeArea.h"
#include "game/core/utilities/UIScaler.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tessarin::Corvantine::Core;
using engine::Vec2;
using Utilities::SafeArea;
using Utilities::UIScaler;

// A headless engine with a phone-sized screen.
struct Phone {
    // Owns everything a test builds; references to objects and components taken from its scene are
    // valid only while it lives.
    std::unique_ptr<engine::Engine> eng;
    Phone(int width, int height) {
        engine::Log::SetEcho(false);
        engine::EngineConfig config;
        config.width = width;
        config.height = height;
        // Every stepped frame advances by the same fixed time as in TestEngine, so results do not
        // depend on the speed of the machine.
        config.fixedDelta = testing_support::TestEngine::Frame;
        config.dataDir = testing_support::FreshDir("data");
        eng = std::make_unique<engine::Engine>(config);
    }
    ~Phone() {
        // The engine goes first, while the echo is still off, so that whatever it logs during
        // shutdown stays out of the test output.
        eng.reset();
        engine::Log::SetEcho(true);
    }
    engine::Scene& Scene() { return eng->Scenes().PersistentScene(); }
};

// Stands in for the ad service: never reports ready, so the application context never routes.
class FakeAdService : public System::BaseService, public Utilities::IAdBanner {
public:
    // Together with the next flag this decides whether the banner takes room: the panel makes way
    // only while both are true, and tests flip one at a time.
    bool initialised = true;
    bool wanted = true;
    void EndService() override {}
    bool SdkInitSucceeded() const override { return initialised; }
    bool BannerRequestedVisible() const override { return wanted; }
};

// Distances of the panel's corners from its anchors, in canvas units. For a stretched panel two
// zero vectors mean that it fills its parent, and an inset at the top or right shows as a negative
// upperRight.
struct Offsets {
    Vec2 lowerLeft;
    Vec2 upperRight;
};

// Turns the pivot-based position and size back into corner offsets. With a centred pivot, a top
// inset of 80 is stored as sizeDelta.y = -80 and anchoredPosition.y = -40: the lower edge is -40 +
// 80 * 0.5 = 0 and the upper edge -40 - 80 * 0.5 = -80.
Offsets OffsetsOf(const engine::ui::RectTransform& r) {
    const Vec2 size = r.sizeDelta;
    return {{r.anchoredPosition.x - size.x * r.pivot.x, r.anchoredPosition.y - size.y * r.pivot.y},
            {r.anchoredPosition.x + size.x * (1 - r.pivot.x), r.anchoredPosition.y + size.y * (1 - r.pivot.y)}};
}

// Builds one panel with a SafeArea and reads its offsets after stepped frames. The raw pointers
// belong to the phone's scene and are null until Build has run.
struct SafeAreaTest : ::testing::Test {
    std::unique_ptr<Phone> phone;
    SafeArea* area = nullptr;
    engine::ui::RectTransform* panel = nullptr;

    // A full-screen panel on a canvas that scales the 1080-wide reference to the screen width.
    void Build(int width, int height, bool top = true, bool bottom = false) {
        phone = std::make_unique<Phone>(width, height);
        auto& canvasObject = phone->Scene().CreateObject("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        // Zero makes the scale depend on the width alone, so a 540-wide screen has scale 540 /
        // 1080 = 0.5 whatever its height.
        canvasObject.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0;
        auto& panelObject = phone->Scene().CreateObject("Panel", &canvasObject);
        panel = &panelObject.AddComponent<engine::ui::RectTransform>().Stretch();
        area = &panelObject.AddComponent<SafeArea>();
        // The switches are set before the first frame is stepped, so the first fit already uses
        // them.
        area->enableTop = top;
        area->enableBottom = bottom;
    }
    void Frames(int n) { phone->eng->StepFrames(n); }
    void TearDown() override {
        // The safe area is set without naming an engine, so it outlives the phone and would leak
        // into the next test if it were not reset here.
        engine::ui::Screen::ResetSafeArea();
        Services::DBG::Dgb.Reset();
    }
};

TEST_F(SafeAreaTest, TheTopInsetFollowsTheSafeAreaAndTheBottomStaysByDefault) {
    // Safe area from 80 px below the top down to 60 px above the bottom edge.
    engine::ui::Screen::SetSafeArea({0, 80, 1080, 2200});
    Build(1080, 2340);
    // Build steps no frame, so a capture opened here still sees the first fit.
    engine::LogCapture capture;
    Frames(1);
    const Offsets o = OffsetsOf(*panel);
    // The safe area leaves 2340 - 80 - 2200 = 60 px free at the bottom, yet this edge stays at 0
    // because Build leaves enableBottom off. The logged rectangle has y = 60 because it measures
    // from the bottom, while SetSafeArea measures from the top.
    EXPECT_EQ(o.lowerLeft, (Vec2{0, 0}));
    EXPECT_EQ(o.upperRight, (Vec2{0, -80}));
    EXPECT_TRUE(
        capture.Contains("apply safe area (x:0.00, y:60.00, width:1080.00, height:2200.00) vs canvas 1080 x 2340"));
    EXPECT_TRUE(capture.Contains("top=80, bottom=0"));
}

TEST_F(SafeAreaTest, InsetsArePixelsDividedByTheCanvasScale) {
    // Half the reference width: one canvas unit is half a pixel.
    engine::ui::Screen::SetSafeArea({20, 40, 500, 1070});
    Build(540, 1170, true, true);
    Frames(1);
    // The scale is 0.5, so every pixel inset doubles. On the right 540 - 20 - 500 = 20 px become
    // 40 units, and at the bottom 1170 - 40 - 1070 = 60 px become 120.
    const Offsets o = OffsetsOf(*panel);
    EXPECT_EQ(o.lowerLeft, (Vec2{40, 120}));    // 20 px left, 60 px bottom
    EXPECT_EQ(o.upperRight, (Vec2{-40, -80}));  // 20 px right, 40 px top
    engine::ui::Canvas* canvas = panel->gameObject().Parent()->GetComponent<engine::ui::Canvas>();
    // Goes the other way as a cross-check: the computed rectangle is mapped back to pixels, where
    // the top edge must lie at 40 and the right edge at 20 + 500 = 520.
    const engine::Rect inner = panel->ComputeRect(canvas->RootRect());
    // The panel's edges land on the safe area's pixels.
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen({inner.x, inner.y + inner.h}).y, 40);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen({inner.x + inner.w, inner.y}).x, 520);
}

TEST_F(SafeAreaTest, SwitchedOffThePanelFillsItsParent) {
    engine::ui::Screen::SetSafeArea({30, 80, 1020, 2200});
    Build(1080, 2340, true, true);
    area->enableSafeArea = false;
    // Moves the panel off its place first, so the zeros below prove that the switched-off
    // component puts the panel back instead of merely leaving it alone.
    panel->anchoredPosition = {5, 5};
    Frames(1);
    const Offsets o = OffsetsOf(*panel);
    EXPECT_EQ(o.lowerLeft, (Vec2{0, 0}));
    EXPECT_EQ(o.upperRight, (Vec2{0, 0}));
}

TEST_F(SafeAreaTest, SidesAlwaysFollowWhileTopAndBottomCanBeSwitchedOff) {
    engine::ui::Screen::SetSafeArea({30, 80, 1020, 2200});
    Build(1080, 2340, false, false);
    Frames(1);
    const Offsets o = OffsetsOf(*panel);
    // Only the sides are left: 30 px on the left and 1080 - 30 - 1020 = 30 px on the right. The 80
    // px at the top and the 60 px at the bottom are ignored.
    EXPECT_EQ(o.lowerLeft, (Vec2{30, 0}));
    EXPECT_EQ(o.upperRight, (Vec2{-30, 0}));
}

TEST_F(SafeAreaTest, RefitsWhenTheSafeAreaChangesAndOnlyThen) {
    engine::ui::Screen::SetSafeArea({0, 80, 1080, 2260});
    Build(1080, 2340);
    // The first fit happens before the capture is opened, so any line captured during the next ten
    // frames would be an unneeded refit.
    Frames(1);
    engine::LogCapture capture;
    Frames(10);
    EXPECT_FALSE(capture.Contains("apply safe area"));
    engine::ui::Screen::SetSafeArea({0, 120, 1080, 2220});  // rotated, say
    Frames(1);
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -120}));
    EXPECT_EQ(capture.Count("apply safe area"), 1u);
}

// Adds an application context with a fake ad service, so that the panel can find a banner and hear
// its updates. The reset of the safe area is inherited from the base fixture.
struct BannerSafeAreaTest : SafeAreaTest {
    FakeAdService* ads = nullptr;
    System::GameInstance* app = nullptr;
    // Used in place of Build; it leaves the panel's top and bottom switches at the component's own
    // defaults.
    void BuildWithAds(int width = 1080, int height = 2340) {
        // The notch shrinks with the width, so it is 80 canvas units on every screen: 80 px at
        // 1080 wide, 40 px at 540. The rest of the height is safe, which leaves no inset at the
        // bottom.
        engine::ui::Screen::SetSafeArea(
            {0, 80 * width / 1080.0f, static_cast<float>(width), height - 80 * width / 1080.0f});
        phone = std::make_unique<Phone>(width, height);
        auto& root = phone->Scene().CreateObject("GameInstance");
        app = &root.AddComponent<System::GameInstance>();
        ads = &phone->Scene().CreateObject("AdService", &root).AddComponent<FakeAdService>();
        // The context has its service list before the first frame is stepped, when the panel is
        // first fitted.
        app->services = {ads};
        auto& canvasObject = phone->Scene().CreateObject("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        canvasObject.AddComponent<engine::ui::CanvasScaler>().matchWidthOrHeight = 0;
        auto& panelObject = phone->Scene().CreateObject("Panel", &canvasObject);
        panel = &panelObject.AddComponent<engine::ui::RectTransform>().Stretch();
        area = &panelObject.AddComponent<SafeArea>();
    }
    // As the ad service announces it: queued, delivered in the context's next frame hook.
    void Announce(bool showing) {
        app->QueueTrigger(Services::BannerUpdated(showing));
        Frames(1);
    }
};

TEST_F(BannerSafeAreaTest, TheShownBannerAddsItsHeightAndLeavesWhenHidden) {
    BuildWithAds();
    Frames(1);
    EXPECT_TRUE(area->UseBannerAd());
    // 80 units of notch and 150 of banner make 230.
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -230}));
    ads->wanted = false;
    Announce(false);
    EXPECT_FALSE(area->UseBannerAd());
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -80}));
}

TEST_F(BannerSafeAreaTest, EveryBannerUpdateRefitsAndTheLastPanelGoneUnsubscribes) {
    BuildWithAds();
    // The banner is still wanted, but the kit has not come up, so no room is kept for it and only
    // the notch counts.
    ads->initialised = false;
    Frames(1);
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -80}));
    // The panel subscribes even while no banner shows; otherwise it would miss the later
    // announcement.
    EXPECT_EQ(app->HandlerCount<Services::BannerUpdated>(), 1u);
    ads->initialised = true;  // the kit came up; its show request announces the banner again
    engine::LogCapture capture;
    Announce(true);
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -230}));
    Announce(true);  // no change, but every announcement refits
    EXPECT_EQ(capture.Count("top=230, bottom=0"), 2u);
    phone->eng->Destroy(area->gameObject());
    // Read without stepping another frame, so the panel has to unsubscribe as part of Destroy
    // itself.
    EXPECT_EQ(app->HandlerCount<Services::BannerUpdated>(), 0u);
}

// The banner is drawn at the canvas's scale; its room in pixels used to stay 150 on every screen,
// so on a half-size screen the panels moved twice as far as the banner reached.
TEST_F(BannerSafeAreaTest, TheBannerRoomFollowsTheCanvasScale) {
    BuildWithAds(540, 1170);
    Frames(1);
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -230}));  // canvas units: 75 px of banner, 40 px of notch
}

TEST_F(SafeAreaTest, WithoutAnApplicationContextTheBannerNeverTakesRoom) {
    // 80 + 2260 = 2340, so the notch is the only inset, and nothing but the missing context
    // decides about the banner.
    engine::ui::Screen::SetSafeArea({0, 80, 1080, 2260});
    Build(1080, 2340);
    Frames(1);
    EXPECT_FALSE(area->UseBannerAd());
    EXPECT_EQ(OffsetsOf(*panel).upperRight, (Vec2{0, -80}));
}

TEST(ScreenTest, TheSafeAreaIsTheWholeWindowUnlessSet) {
    Phone phone(720, 1280);
    EXPECT_EQ(engine::ui::Screen::Size(*phone.eng), (Vec2{720, 1280}));
    EXPECT_EQ(engine::ui::Screen::SafeArea(*phone.eng), (engine::Rect{0, 0, 720, 1280}));
    engine::ui::Screen::SetSafeArea({0, 50, 720, 1200});
    EXPECT_EQ(engine::ui::Screen::SafeArea(*phone.eng), (engine::Rect{0, 50, 720, 1200}));
    // Checks the reset and also cleans up, since this test has no fixture to do it afterwards.
    engine::ui::Screen::ResetSafeArea();
    EXPECT_EQ(engine::ui::Screen::SafeArea(*phone.eng), (engine::Rect{0, 0, 720, 1280}));
}

// ---- UIScaler ----

struct ScalerCase {
    // The size handed to RefreshScaler, the match expected from it and the full log line, which
    // also shows the ratio and the size really used.
    int width;
    int height;
    float match;
    const char* line;
};

class UIScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(UIScalerTest, NarrowScreensMatchTheWidthTheRestTheHeight) {
    const ScalerCase& c = GetParam();
    // This real screen size matters only to the case with width 0; the other cases pass a size of
    // their own.
    Phone phone(540, 960);
    auto& object = phone.Scene().CreateObject("Canvas");
    object.AddComponent<engine::ui::Canvas>();
    auto& scaler = object.AddComponent<engine::ui::CanvasScaler>();
    auto& ui = object.AddComponent<UIScaler>();
    // Lets the component make and log its own decision at start first, so the capture below holds
    // just the line of the explicit call.
    phone.eng->StepFrames(1);
    engine::LogCapture capture;
    ui.RefreshScaler(c.width, c.height);
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, c.line);
}

// The ratio is width / height: 1080 / 2340 = 0.46 matches the width, while 600 / 1000 = 0.6 and
// 1536 / 2048 = 0.75 match the height. With width 0 the given size is dropped for the real screen,
// 540 / 960 = 0.5625, which still matches the width.
INSTANTIATE_TEST_SUITE_P(
    Ratios, UIScalerTest,
    ::testing::Values(ScalerCase{1080, 2340, 0, "Screen Ratio: 0.46153846, Match: 0, Width: 1080, Height: 2340"},
                      ScalerCase{1536, 2048, 1, "Screen Ratio: 0.75, Match: 1, Width: 1536, Height: 2048"},
                      ScalerCase{600, 1000, 1, "Screen Ratio: 0.6, Match: 1, Width: 600, Height: 1000"},
                      ScalerCase{0, 100, 0, "Screen Ratio: 0.5625, Match: 0, Width: 540, Height: 960"}));

TEST(UIScalerStartTest, StartDecidesForTheRealScreenWithoutAScalerNothingHappens) {
    Phone phone(1536, 2048);
    auto& withScaler = phone.Scene().CreateObject("Canvas");
    auto& scaler = withScaler.AddComponent<engine::ui::CanvasScaler>();
    // Neither of the two possible results, so the 1 found later must have been written at start;
    // 1536 / 2048 = 0.75 selects the height.
    scaler.matchWidthOrHeight = 0.5f;
    withScaler.AddComponent<UIScaler>();
    auto& bare = phone.Scene().CreateObject("Bare").AddComponent<UIScaler>();
    engine::LogCapture capture;
    phone.eng->StepFrames(1);
    EXPECT_EQ(scaler.matchWidthOrHeight, 1);
    EXPECT_EQ(capture.Count("Screen Ratio"), 1u);  // the bare one logs nothing
    // An explicit call on the object without a CanvasScaler must return quietly too, so the count
    // stays at 1.
    bare.RefreshScaler(1080, 2340);
    EXPECT_EQ(capture.Count("Screen Ratio"), 1u);
}

// ---- RectUtils ----

struct DistanceCase {
    // Half the height the camera shows, in world units; the full height is twice this value.
    float orthographicSize;
    float pixels;
    float world;
};

class RectUtilsTest : public ::testing::TestWithParam<DistanceCase> {};

// The screen is 960 px high and shows 2 * orthographicSize units, so the distance is pixels * 2 *
// size / 960: at size 2.5, 96 px give 96 * 5 / 960 = 0.5. The negative case loses its sign.
TEST_P(RectUtilsTest, ScreenPixelsBecomeWorldUnitsThroughTheMainCamera) {
    const DistanceCase& c = GetParam();
    Phone phone(540, 960);
    auto& cameraObject = phone.Scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({12, -3, -10});  // where the camera looks does not matter
    cameraObject.AddComponent<engine::render::Camera>().orthographicSize = c.orthographicSize;
    EXPECT_NEAR(Utilities::RectUtils::GetDistanceInWorldSpace(*phone.eng, c.pixels), c.world, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Distances, RectUtilsTest,
                         ::testing::Values(DistanceCase{5, 96, 1},  // 960 px show 10 units
                                           DistanceCase{5, 480, 5}, DistanceCase{2.5f, 96, 0.5f},
                                           DistanceCase{5, -96, 1},  // a length, whatever the direction
                                           DistanceCase{5, 0, 0}));

TEST(RectUtilsNoCameraTest, WithoutACameraTheDistanceIsZero) {
    Phone phone(540, 960);
    // Without a camera there is no scale to convert with; the result is exactly 0, hence no
    // tolerance.
    EXPECT_EQ(Utilities::RectUtils::GetDistanceInWorldSpace(*phone.eng, 100), 0);
}

}  // namespace
