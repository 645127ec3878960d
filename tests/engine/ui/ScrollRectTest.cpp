// Scroll views: dragging the content, the glide after a flick, the edges, the normalized
// position, and the mouse wheel.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

constexpr Vec2 ScreenCentre{270, 480};

// Screen 540 x 960, canvas 1080 x 1920 units: one pixel is two units. The view is 800 x 1000
// units around the screen centre; the content is a 3000-unit list hanging from its top-left.
struct ScrollFixture : ::testing::Test {
    TestEngine eng;
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int begins = 0, ends = 0;

    void SetUp() override {
        canvas = &eng->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject& view = eng->CreateObject("Scroll", canvas);
        view.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0}, {800, 1000});
        view.AddComponent<Image>();
        view.AddComponent<Mask>();
        GameObject& list = eng->CreateObject("Content", &view);
        content = &list.AddComponent<RectTransform>();
        content->Anchor({0, 1}, {0, 0}, {800, 3000}, {0, 1});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onBeginDrag.push_back([this] { ++begins; });
        scroll->onEndDrag.push_back([this] { ++ends; });
        eng.Frames(1);
    }
    // Press, move `frames` equal steps to `to` (one step a frame), optionally release there.
    void Drag(Vec2 from, Vec2 to, int frames, bool release = true) {
        eng->Input().PressAt(from);
        eng.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            eng->Input().MoveTo(Lerp(from, to, static_cast<float>(i) / frames));
            eng.Frames(1);
        }
        if (!release) return;
        eng->Input().ReleaseAt(to);
        eng.Frames(1);
    }
    float Y() const { return content->anchoredPosition.y; }
    // A horizontal row of 3000 units inside the list, 500 units below its top.
    struct Row {
        GameObject* object;
        ScrollRect* scroll;
        RectTransform* strip;
    };
    Row AddRow() {
        GameObject& row = eng->CreateObject("Row", &content->gameObject());
        row.AddComponent<RectTransform>().Anchor({0, 1}, {400, -500}, {800, 300});
        row.AddComponent<Image>();
        GameObject& strip = eng->CreateObject("Strip", &row);
        auto& stripContent = strip.AddComponent<RectTransform>();
        stripContent.Anchor({0, 1}, {0, 0}, {3000, 300}, {0, 1});
        auto& rowScroll = row.AddComponent<ScrollRect>();
        rowScroll.content = &stripContent;
        rowScroll.vertical = false;
        rowScroll.inertia = false;
        eng.Frames(1);
        return {&row, &rowScroll, &stripContent};
    }
    void Wheel(Vec2 at, Vec2 notches) {
        eng->Input().ScrollAt(at, notches);
        eng.Frames(1);
    }
};

TEST_F(ScrollFixture, DragMovesTheContentWithTheFinger) {
    scroll->inertia = false;
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -100}, 10, false);  // finger up 100 px
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(Y(), 200);  // 200 units up: the list follows the finger from the press point
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);
    eng->Input().ReleaseAt(ScreenCentre + Vec2{0, -100});
    eng.Frames(3);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(Y(), 200);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "horizontal scrolling is off";
}

TEST_F(ScrollFixture, AMoveBelowTheThresholdIsNoDrag) {
    scroll->inertia = false;
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -5}, 2);
    EXPECT_EQ(begins, 0);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollFixture, ATapClicksAButtonInTheListButADragScrollsInstead) {
    GameObject& cell = eng->CreateObject("Cell", &content->gameObject());
    cell.AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -500}, {600, 400});
    cell.AddComponent<Image>();
    int clicks = 0;
    cell.AddComponent<Button>().AddListener([&clicks] { ++clicks; });
    Vec2 onCell;
    ASSERT_TRUE(UILayout::ScreenCenter(cell, onCell));
    ASSERT_EQ(eng->UIEvents().Raycast(onCell), &cell);

    eng.TapScreen(onCell);
    EXPECT_EQ(clicks, 1);

    Drag(onCell, onCell + Vec2{0, -60}, 6);
    EXPECT_EQ(clicks, 1) << "a drag that began on the button is no click";
    EXPECT_FALSE(cell.GetComponent<Button>()->IsPressed());
    EXPECT_GT(Y(), 100);
    EXPECT_EQ(begins, 1);
}

TEST_F(ScrollFixture, ASliderInTheListKeepsItsOwnDrag) {
    GameObject& bar = eng->CreateObject("Bar", &content->gameObject());
    bar.AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -500}, {600, 100});
    bar.AddComponent<Image>();
    auto& slider = bar.AddComponent<Slider>();
    Vec2 centre;
    ASSERT_TRUE(UILayout::ScreenCenter(bar, centre));
    const Vec2 left = centre + Vec2{-140, 0};  // the bar is 300 px wide
    Drag(left, left + Vec2{300, -40}, 6);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_EQ(begins, 0);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollFixture, AFlickGlidesOnAndSlowsToAStop) {
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -200}, 10);  // 40 units a frame
    const float released = Y();
    float speed = scroll->velocity().y;
    ASSERT_GT(speed, 1000) << "the drag's speed is kept";
    float last = released;
    for (int i = 0; i < 30; ++i) {
        eng.Frames(1);
        EXPECT_GT(Y(), last) << "frame " << i;
        EXPECT_LT(scroll->velocity().y, speed) << "frame " << i;
        last = Y();
        speed = scroll->velocity().y;
    }
    EXPECT_TRUE(eng.Until([&] { return scroll->velocity() == Vec2{}; }, 600));
    const float rest = Y();
    eng.Frames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_LE(rest, 2000) << "the glide stays inside the content";

    // A touch catches a gliding list.
    Drag(ScreenCentre, ScreenCentre + Vec2{0, 200}, 10);
    ASSERT_LT(scroll->velocity().y, -1000);
    eng->Input().PressAt(ScreenCentre);
    eng.Frames(1);
    EXPECT_EQ(scroll->velocity(), Vec2{});
}

TEST_F(ScrollFixture, WithoutInertiaTheListStopsOnRelease) {
    scroll->inertia = false;
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -200}, 10);
    const float released = Y();
    eng.Frames(5);
    EXPECT_FLOAT_EQ(Y(), released);
}

TEST_F(ScrollFixture, ElasticEdgeStretchesLessThanTheFingerAndSpringsBack) {
    Drag(ScreenCentre, ScreenCentre + Vec2{0, 150}, 10, false);  // pull the top down 300 units
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300) << "past the edge the list lags behind the finger";
    eng->Input().ReleaseAt(ScreenCentre + Vec2{0, 150});
    eng.Seconds(2);
    EXPECT_NEAR(Y(), 0, 0.5f);

    // The far end: pushing the list past its bottom springs back to the last full view.
    scroll->SetVerticalNormalizedPosition(0);
    eng.Frames(1);
    ASSERT_FLOAT_EQ(Y(), 2000);
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -150}, 10);
    EXPECT_GT(Y(), 2000);
    eng.Seconds(2);
    EXPECT_NEAR(Y(), 2000, 0.5f);
}

TEST_F(ScrollFixture, ClampedEdgeNeverPassesTheContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(ScreenCentre, ScreenCentre + Vec2{0, 150}, 10, false);
    EXPECT_FLOAT_EQ(Y(), 0);
    eng->Input().ReleaseAt(ScreenCentre + Vec2{0, 150});
    eng.Frames(1);
    // A hard flick towards the far end stops exactly there.
    for (int i = 0; i < 3; ++i) Drag(ScreenCentre, ScreenCentre + Vec2{0, -400}, 4);
    eng.Seconds(3);
    EXPECT_FLOAT_EQ(Y(), 2000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollFixture, NormalizedPositionRoundTrips) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "a list starts at its top";
    for (float v : {0.0f, 0.25f, 0.5f, 1.0f, 0.8f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-5f) << v;
        EXPECT_NEAR(Y(), (1 - v) * 2000, 1e-2f) << v;
    }
    scroll->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-5f) << "a bad value is ignored";

    // Horizontally, 0 is the left end.
    scroll->horizontal = true;
    content->sizeDelta = {2400, 3000};
    scroll->SetNormalizedPosition({0.5f, 1});
    EXPECT_NEAR(content->anchoredPosition.x, -800, 1e-2f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Y(), 0, 1e-2f);
}

TEST_F(ScrollFixture, ValueChangedOnlyWhenTheContentMoves) {
    std::vector<Vec2> values;
    scroll->onValueChanged.push_back([&values](Vec2 v) { values.push_back(v); });
    scroll->onValueChanged.push_back([](Vec2) { throw std::runtime_error("listener fault"); });
    LogCapture log;
    eng.Frames(5);
    EXPECT_TRUE(values.empty());
    scroll->SetVerticalNormalizedPosition(0.5f);
    eng.Frames(3);
    ASSERT_EQ(values.size(), 1u) << "once, in the frame after the move";
    EXPECT_NEAR(values[0].y, 0.5f, 1e-5f);
    EXPECT_TRUE(log.Contains("onValueChanged")) << "a throwing listener is reported";
}

TEST_F(ScrollFixture, ShortContentRestsAtTheTop) {
    content->sizeDelta = {800, 400};
    scroll->inertia = false;
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -100}, 5);
    eng.Seconds(2);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

// A horizontal row inside the vertical list: each drag goes to the view that scrolls its way.
TEST_F(ScrollFixture, ADragAlongAnAxisTheRowCannotScrollGoesToTheListAroundIt) {
    scroll->inertia = false;
    const Row r = AddRow();
    GameObject& row = *r.object;
    RectTransform& stripContent = *r.strip;
    int rowBegins = 0, rowEnds = 0;
    r.scroll->onBeginDrag.push_back([&] { ++rowBegins; });
    r.scroll->onEndDrag.push_back([&] { ++rowEnds; });
    Vec2 onRow;
    ASSERT_TRUE(UILayout::ScreenCenter(row, onRow));

    Drag(onRow, onRow + Vec2{0, -100}, 10);  // up: the list scrolls, the row stays
    EXPECT_FLOAT_EQ(Y(), 200);
    EXPECT_FLOAT_EQ(stripContent.anchoredPosition.x, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rowBegins, 0);
    EXPECT_FALSE(scroll->IsDragging());

    ASSERT_TRUE(UILayout::ScreenCenter(row, onRow));
    Drag(onRow, onRow + Vec2{-100, 10}, 10);  // mostly left: the row scrolls, the list stays
    EXPECT_FLOAT_EQ(stripContent.anchoredPosition.x, -200);
    EXPECT_FLOAT_EQ(Y(), 200);
    EXPECT_EQ(rowBegins, 1);
    EXPECT_EQ(rowEnds, 1);
    EXPECT_EQ(begins, 1);
}

// The wheel: 160 units a notch, stopping dead at either end even on an elastic list.
TEST_F(ScrollFixture, TheWheelStepsTheListAndStopsAtItsEnds) {
    ASSERT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
    std::vector<Vec2> values;
    scroll->onValueChanged.push_back([&values](Vec2 v) { values.push_back(v); });
    Wheel(ScreenCentre, {0, -1});  // towards the player: further down the list
    EXPECT_FLOAT_EQ(Y(), 160);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 1 - 160.0f / 2000, 1e-5f);
    Wheel(ScreenCentre, {0, -0.5f});  // a smooth wheel's fraction
    EXPECT_FLOAT_EQ(Y(), 240);
    Wheel(ScreenCentre, {0, 1});
    EXPECT_FLOAT_EQ(Y(), 80);

    Wheel(ScreenCentre, {0, -40});
    EXPECT_FLOAT_EQ(Y(), 2000) << "the far end, not past it";
    eng.Seconds(1);
    EXPECT_FLOAT_EQ(Y(), 2000) << "nothing to spring back from";
    values.clear();
    Wheel(ScreenCentre, {0, -1});
    eng.Frames(2);
    EXPECT_TRUE(values.empty()) << "a wheel at the end moves nothing";
    Wheel(ScreenCentre, {0, 40});
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_EQ(begins, 0) << "a wheel is no drag";

    // A wheel catches a gliding list, as a touch does.
    Drag(ScreenCentre, ScreenCentre + Vec2{0, -200}, 10);
    ASSERT_GT(scroll->velocity().y, 1000);
    Wheel(ScreenCentre, {0, 1});
    const float caught = Y();
    eng.Frames(5);
    EXPECT_FLOAT_EQ(Y(), caught);
}

// A list that scrolls only sideways (the live show's stages) reads the upright wheel as sideways.
TEST_F(ScrollFixture, ASidewaysListTakesTheUprightWheel) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->sizeDelta = {3000, 1000};
    eng.Frames(1);
    const auto X = [this] { return content->anchoredPosition.x; };
    Wheel(ScreenCentre, {0, -1});  // down reads as on to the right
    EXPECT_FLOAT_EQ(X(), -160);
    Wheel(ScreenCentre, {1, 0});  // a sideways wheel to the right
    EXPECT_FLOAT_EQ(X(), -320);
    Wheel(ScreenCentre, {0, 1});
    EXPECT_FLOAT_EQ(X(), -160);
    Wheel(ScreenCentre, {0, 40});
    EXPECT_FLOAT_EQ(X(), 0);
    Wheel(ScreenCentre, {0, -40});
    EXPECT_FLOAT_EQ(X(), -2200);
    EXPECT_FLOAT_EQ(Y(), 0);
}

// Nested views: each wheel goes to the nearest view around the pointer that moves its way.
TEST_F(ScrollFixture, TheWheelOverARowGoesToTheViewThatMovesItsWay) {
    const Row row = AddRow();
    Vec2 onRow;
    ASSERT_TRUE(UILayout::ScreenCenter(*row.object, onRow));
    Wheel(onRow, {0, -1});  // upright over the row: the list around it scrolls
    EXPECT_FLOAT_EQ(Y(), 160);
    EXPECT_FLOAT_EQ(row.strip->anchoredPosition.x, 0);
    ASSERT_TRUE(UILayout::ScreenCenter(*row.object, onRow));
    Wheel(onRow, {1, 0});  // sideways over the row: the row scrolls
    EXPECT_FLOAT_EQ(row.strip->anchoredPosition.x, -160);
    EXPECT_FLOAT_EQ(Y(), 160);
    Wheel(ScreenCentre + Vec2{0, 200}, {1, 0});  // sideways over the upright list alone
    EXPECT_FLOAT_EQ(Y(), 160);
    EXPECT_FLOAT_EQ(row.strip->anchoredPosition.x, -160);
}

TEST_F(ScrollFixture, AWheelOverNothingScrollableDoesNothing) {
    GameObject& badge = eng->CreateObject("Badge", canvas);
    badge.AddComponent<RectTransform>().Anchor({0, 1}, {100, -100}, {150, 150});
    badge.AddComponent<Image>();
    GameObject& hidden = eng->CreateObject("Hidden", &content->gameObject());  // in the list, below its mask
    hidden.AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -1200}, {600, 200});
    hidden.AddComponent<Image>();
    GameObject& cover = eng->CreateObject("Cover", canvas);  // drawn over the list's lower part
    cover.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, -400}, {800, 200});
    cover.AddComponent<Image>();
    eng.Frames(1);
    const struct {
        const char* where;
        Vec2 at;
    } cases[] = {
        {"empty screen", {20, 900}},
        {"an image outside the list", {50, 50}},
        {"the list's cell below its mask", {270, 830}},
        {"a panel over the list", {270, 680}},
    };
    for (const auto& c : cases) {
        Wheel(c.at, {0, -3});
        EXPECT_FLOAT_EQ(Y(), 0) << c.where;
    }
    scroll->SetEnabled(false);
    Wheel(ScreenCentre, {0, -3});
    EXPECT_FLOAT_EQ(Y(), 0) << "a switched-off view";
}

}  // namespace
}  // namespace engine::ui
