// Rectangle layout, the canvas scaler and where an element lands on the screen.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Compares the four numbers separately, so a failure shows which edge or size is off, with the
// case name beside it.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
    EXPECT_FLOAT_EQ(actual.h, expected.h) << what;
}

struct RectCase {
    const char* name;
    // The cases fill these by position, so the order must match the initializers in the list
    // below.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class RectTransformTest : public ::testing::TestWithParam<RectCase> {};

// The parent is offset from the origin so that a rect computed against (0, 0) shows.
constexpr Rect Parent{100, 50, 1000, 2000};

TEST_P(RectTransformTest, ComputesItsRectangleInsideTheParent) {
    const auto& c = GetParam();
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    const Rect r = rt.ComputeRect(Parent);
    ExpectRect(r, c.expected, c.name);
    // RectSize() takes no parent, so it can answer for a stretched element only from the
    // ComputeRect() call before it. Keep that order.
    EXPECT_EQ(rt.RectSize(), (Vec2{c.expected.w, c.expected.h}));
}

// The pivot lands at the anchor point plus anchoredPosition. TopRightCorner: the anchor is (1100,
// 2050), the offset moves it to (1080, 2020), and taking off the whole size gives (780, 1900).
// When stretched, sizeDelta is added to the anchored span: StretchedWithInsetsAndOffset is 1000 -
// 40 = 960 wide, and its pivot at 600 + 10 = 610 less half of that gives x = 130.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformTest,
    ::testing::Values(
        RectCase{
            "CentredOnItsPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {500, 1000, 200, 100}},
        RectCase{
            "PivotAtItsLowerLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {200, 100}, {610, 1070, 200, 100}},
        RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 120}, {780, 1900, 300, 120}},
        RectCase{"BottomEdge", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 100}, {500, 90, 200, 100}},
        RectCase{"StretchedToFill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Parent},
        RectCase{
            "StretchedWithInsetsAndOffset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {-40, -60}, {130, 75, 960, 1940}},
        RectCase{"StretchedAcrossOnly", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-100, 80}, {150, 1060, 900, 80}},
        RectCase{"StretchedPivotOffCentre", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-100, -100}, {100, 150, 900, 1900}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformStretchTest, InsetsAreMeasuredFromEachEdge) {
    RectTransform rt;
    // The expected rect fixes the order as left, bottom, right, top: x = 100 + 10, y = 50 + 20,
    // width = 1000 - 10 - 30, height = 2000 - 20 - 40.
    rt.Stretch(10, 20, 30, 40);
    ExpectRect(rt.ComputeRect(Parent), {110, 70, 960, 1940}, "insets");
    // Without arguments the earlier insets must be cleared, not kept.
    rt.Stretch();
    ExpectRect(rt.ComputeRect(Parent), Parent, "no insets");
}

struct ScalerCase {
    const char* name;
    Vec2 screen;
    float match;
    float expected;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, BlendsWidthAndHeightLogarithmically) {
    const auto& c = GetParam();
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    // The tolerance leaves room for rounding in the logarithms and powers of the blend.
    EXPECT_NEAR(scaler.ComputeScale(c.screen), c.expected, 1e-5f) << c.name;
}

// With the default 1080 x 1920 reference the scale is (w / 1080)^(1 - match) * (h / 1920)^match. A
// 1080 square has the ratios 1 and 0.5625; blended by half that is 0.75, where a plain average
// would give 0.78125. In Landscape the two ratios are reciprocals and cancel to 1. A match of 3
// counts as 1, so height alone decides.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"HalfReferenceByWidth", {540, 960}, 0, 0.5f},
                      ScalerCase{"HalfReferenceByHeight", {540, 960}, 1, 0.5f},
                      ScalerCase{"HalfReferenceBlended", {540, 960}, 0.5f, 0.5f},
                      ScalerCase{"Reference", {1080, 1920}, 0.5f, 1}, ScalerCase{"SquareByWidth", {1080, 1080}, 0, 1},
                      ScalerCase{"SquareByHeight", {1080, 1080}, 1, 0.5625f},
                      ScalerCase{"SquareBlended", {1080, 1080}, 0.5f, 0.75f},  // sqrt(1 * 0.5625)
                      ScalerCase{"WideBlended", {2160, 1920}, 0.5f, std::sqrt(2.0f)},
                      ScalerCase{"QuarterBlend", {1080, 1080}, 0.25f, std::pow(0.5625f, 0.25f)},
                      ScalerCase{"MatchClampedAboveOne", {1080, 1080}, 3, 0.5625f},
                      ScalerCase{"Landscape", {1920, 1080}, 0.5f, std::sqrt(1920.0f / 1080 * 1080.0f / 1920)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, ConstantPixelSizeIgnoresTheScreen) {
    CanvasScaler scaler;
    scaler.constantPixelSize = true;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ComputeScale({540, 960}), 1.5f);
    // scaleFactor is still 1.5 here, so the result of 1 also shows that it plays no part once the
    // scale follows the screen.
    scaler.constantPixelSize = false;
    EXPECT_FLOAT_EQ(scaler.ComputeScale({0, 0}), 1);  // no screen yet: no division by zero
}

// A canvas on the 540 x 960 test screen, with the 1080 x 1920 reference.
struct CanvasFixture : ::testing::Test {
    TestEngine eng;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        canvasObject = &eng->CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }
    GameObject& Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        Vec2 pivot = {0.5f, 0.5f}) {
        // A null parent puts the element directly under the canvas.
        GameObject& o = eng->CreateObject(name, parent ? parent : canvasObject);
        o.AddComponent<RectTransform>().Anchor(anchor, pos, size, pivot);
        return o;
    }
    Vec2 Centre(GameObject& o) {
        // Starts off the screen, so a lookup that fails does not leave a believable position
        // behind.
        Vec2 p{-1, -1};
        EXPECT_TRUE(UILayout::ScreenCenter(o, p)) << o.name();
        return p;
    }
};

TEST_F(CanvasFixture, CanvasCoversTheScreenInReferenceUnitsWithYUp) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    const Rect root = canvas->RootRect();
    EXPECT_EQ(root, (Rect{0, 0, 1080, 1920}));
    // Screen y runs down and canvas y runs up, so the screen's top-left is the canvas's top-left
    // at y = 1920.
    EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), (Vec2{0, 1920}));
    EXPECT_EQ(canvas->ScreenToCanvas({540, 960}), (Vec2{1080, 0}));
    for (Vec2 p : {Vec2{0, 0}, Vec2{123, 456}, Vec2{540, 960}})
        EXPECT_EQ(canvas->CanvasToScreen(canvas->ScreenToCanvas(p)), p);
}

TEST_F(CanvasFixture, ScreenCentreOfElements) {
    GameObject& offset = Element("Offset", nullptr, {0.5f, 0.5f}, {100, 200}, {200, 100});
    GameObject& corner = Element("Corner", nullptr, {0, 1}, {20, -40}, {200, 100}, {0, 1});
    GameObject& box = Element("Box", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject& inner = Element("Inner", &box, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    // The offset element is centred at (540 + 100, 960 + 200) = (640, 1160) in canvas units. On
    // the screen that is 640 / 2 = 320 across and (1920 - 1160) / 2 = 380 down.
    EXPECT_EQ(Centre(offset), (Vec2{320, 380}));
    EXPECT_EQ(Centre(corner), (Vec2{60, 45}));
    EXPECT_EQ(Centre(inner), (Vec2{195, 555}));
    // Scale turns about the parent's pivot, and its children move with it.
    box.transform().SetLocalScale({2, 2, 1});
    // Inner's centre lies (-150, -150) from the box's centre. Doubled, that is canvas point (540 -
    // 300, 960 - 300) = (240, 660), which is (120, 630) on the screen.
    const Vec2 scaled = Centre(inner);
    EXPECT_NEAR(scaled.x, 120, 1e-3f);
    EXPECT_NEAR(scaled.y, 630, 1e-3f);
    EXPECT_EQ(Centre(box), (Vec2{270, 480}));
}

// A walk begun inside another walk of the same canvas (a visitor asking where an element is)
// lays everything out as the outer walk does.
TEST_F(CanvasFixture, AWalkInsideAWalkOfTheSameCanvasLaysOutTheSame) {
    GameObject& box = Element("Box", nullptr, {0.5f, 0.5f}, {50, -30}, {400, 400});
    // The rotation gives the nested elements a transform that is more than an offset, so a walk
    // that mixed up its parents' transforms would show.
    box.transform().SetLocalRotation(15);
    GameObject& inner = Element("Inner", &box, {0, 0}, {10, 20}, {100, 100}, {0, 0});
    Element("Deeper", &inner, {1, 1}, {-5, -5}, {30, 30});
    Element("Corner", nullptr, {0, 1}, {20, -40}, {200, 100}, {0, 1});
    int visited = 0;
    UILayout::Walk(*canvas, [&](const ElementInfo& e) {
        ++visited;
        // toScreen takes points measured from the corner of the element's own rect, so half the
        // size is its centre.
        const Vec2 outer = e.toScreen.Apply({e.rect.w * 0.5f, e.rect.h * 0.5f});
        EXPECT_EQ(Centre(*e.object), outer) << e.object->name();
        return true;
    });
    // The canvas itself is visited along with the four elements. The count also catches an inner
    // walk that cuts the outer one short.
    EXPECT_EQ(visited, 5);
}

TEST_F(CanvasFixture, NoScreenCentreWhenHiddenOrOutsideACanvas) {
    GameObject& hidden = Element("Hidden", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.SetActive(false);
    GameObject& loose = eng->CreateObject("Loose");
    Vec2 p;
    EXPECT_FALSE(UILayout::ScreenCenter(hidden, p));
    EXPECT_FALSE(UILayout::ScreenCenter(loose, p));
    hidden.SetActive(true);
    // The element is active again, so this time the inactive canvas above it is what must hide it.
    canvasObject->SetActive(false);
    EXPECT_FALSE(UILayout::ScreenCenter(hidden, p));
}

TEST(CanvasSizeTest, LayoutFollowsTheScreenSize) {
    // A landscape window: matched half by width, half by height.
    engine::EngineConfig config;
    config.width = 1920;
    config.height = 1080;
    config.fixedDelta = 1.0f / 60;
    config.dataDir = testing_support::FreshDir("data");
    Log::SetEcho(false);
    // Builds the engine directly, because this test needs a window size other than the fixture's
    // 540 x 960.
    Engine eng(config);
    GameObject& root = eng.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    GameObject& bar = eng.CreateObject("Bar", &root);
    bar.AddComponent<RectTransform>().Anchor({0.5f, 0}, {0, 0}, {1000, 100}, {0.5f, 0});
    const float f = canvas.ScaleFactor();
    EXPECT_NEAR(f, 1.0f, 1e-5f);
    Vec2 p;
    ASSERT_TRUE(UILayout::ScreenCenter(bar, p));
    EXPECT_NEAR(p.x, 960, 1e-3f);
    // The bar stands on the bottom edge and is 100 high, so its centre is 50 canvas units up, or
    // 50 * f pixels: 1030 from the top at a scale of 1.
    EXPECT_NEAR(p.y, 1080 - 50 * f, 1e-3f);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine::ui
