// Masks: what is below one draws clipped to it and is hit only inside it.
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Screen 540 x 960, canvas 1080 x 1920 units: one pixel is two units.
struct MaskFixture : ::testing::Test {
    TestEngine eng;
    GameObject* canvas = nullptr;
    // Stepped by 0.01 for each panel, so the red channel alone tells panels apart: the first is
    // 0.01, the second about 0.02.
    float nextShade = 0.01f;

    void SetUp() override {
        canvas = &eng->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    // An image centred `pos` units from its parent's centre; each gets its own colour so that
    // its draw command can be found.
    GameObject& Panel(const char* name, Vec2 pos, Vec2 size, GameObject* parent) {
        GameObject& o = eng->CreateObject(name, parent);
        o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, pos, size);
        o.AddComponent<Image>().color = Color{nextShade, 0, 0, 1};
        nextShade += 0.01f;
        return o;
    }
    // Finds a panel's draw command by collecting the whole frame afresh and matching the image's
    // colour; null means the panel was not drawn at all. Each call clears the list, so a pointer
    // from an earlier call must not be kept across a later one.
    const render::DrawCommand* CommandOf(GameObject& o) {
        list.Clear();
        eng->Renderer().Collect(list);
        const Color c = o.GetComponent<Image>()->color;
        for (const auto& cmd : list.Commands())
            if (cmd.color == c) return &cmd;
        return nullptr;
    }
    // A member rather than a local, so that the command returned by CommandOf outlives the call
    // and a test can go through the last collected frame itself.
    render::DrawList list;
};

void ExpectRect(const Rect& r, const Rect& expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(r.w, expected.w, 1e-3f) << what;
    EXPECT_NEAR(r.h, expected.h, 1e-3f) << what;
}

TEST_F(MaskFixture, EverythingBelowAMaskIsClippedToIt) {
    // 400 x 200 units at the centre: pixels (170, 430) to (370, 530).
    GameObject& window = Panel("Window", {0, 0}, {400, 200}, canvas);
    window.AddComponent<Mask>();
    // 1000 units wide is 500 pixels, x 20 to 520, so a clip taken from the row's own rectangle
    // would not match the mask's 170 to 370.
    GameObject& row = Panel("Row", {0, 0}, {1000, 100}, &window);
    GameObject& label = eng->CreateObject("Label", &row);
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().text = "clipped too";
    // Created after the window, so a mask clip that was not undone after the window's children
    // would show up here.
    GameObject& outside = Panel("Outside", {0, 600}, {100, 100}, canvas);

    const Rect maskPixels{170, 430, 200, 100};
    ASSERT_NE(CommandOf(row), nullptr);
    ExpectRect(CommandOf(row)->clip, maskPixels, "child");
    // A clip with no positive width stands for "not clipped".
    EXPECT_LE(CommandOf(window)->clip.w, 0) << "the mask's own image is not clipped by itself";
    EXPECT_LE(CommandOf(outside)->clip.w, 0) << "a sibling after the mask is not clipped";
    bool textClipped = false;
    // Reads the frame left in the list by the last CommandOf call. The label has no Image, so it
    // is looked up by shape kind and clip instead of by colour.
    for (const auto& cmd : list.Commands())
        if (cmd.kind == render::ShapeKind::Text && cmd.clip == maskPixels) textClipped = true;
    EXPECT_TRUE(textClipped);

    window.GetComponent<Mask>()->SetEnabled(false);
    EXPECT_LE(CommandOf(row)->clip.w, 0) << "a disabled mask clips nothing";
}

TEST_F(MaskFixture, NestedMasksIntersectAndAnEmptyOneDrawsNothing) {
    GameObject& outer = Panel("Outer", {0, 0}, {400, 200}, canvas);
    outer.AddComponent<Mask>();
    GameObject& inner = Panel("Inner", {200, 0}, {400, 400}, &outer);  // units 0..400 right of centre
    inner.AddComponent<Mask>();
    GameObject& deep = Panel("Deep", {0, 0}, {50, 50}, &inner);
    // Spans 650 to 750 units right of centre, while the outer mask ends at 200, so the two share
    // no area.
    GameObject& hidden = Panel("Hidden", {700, 0}, {100, 100}, &outer);
    hidden.AddComponent<Mask>();
    GameObject& beyond = Panel("Beyond", {0, 0}, {50, 50}, &hidden);

    // In pixels the outer mask covers x 170 to 370 and the inner one x 270 to 470, y 380 to 580.
    // The overlap is x 270 to 370, y 430 to 530.
    ExpectRect(CommandOf(deep)->clip, Rect{270, 430, 100, 100}, "inside both masks");
    // Expects no command at all: an empty clip would have zero width, which reads as unclipped.
    EXPECT_EQ(CommandOf(beyond), nullptr) << "a mask wholly outside its own mask shows nothing";

    outer.GetComponent<Mask>()->showMaskGraphic = false;
    EXPECT_EQ(CommandOf(outer), nullptr);
    ASSERT_NE(CommandOf(inner), nullptr);
    ExpectRect(CommandOf(inner)->clip, Rect{170, 430, 200, 100}, "still clips when its image is hidden");
}

TEST_F(MaskFixture, HitsOutsideTheMaskPassThrough) {
    Panel("Background", {0, 0}, {1000, 1000}, canvas);
    GameObject& window = Panel("Window", {0, 0}, {400, 200}, canvas);
    window.AddComponent<Mask>();
    int clicks = 0;
    // Covers x 70 to 470 in pixels, but the mask leaves only 170 to 370 open to hits. So x 400 is
    // on the button yet outside the mask, and x 360 is inside both.
    GameObject& wide = Panel("Wide", {0, 0}, {800, 100}, &window);
    wide.AddComponent<Button>().AddListener([&clicks] { ++clicks; });

    EXPECT_EQ(eng->UIEvents().Raycast({270, 480}), &wide);
    EXPECT_EQ(eng->UIEvents().Raycast({400, 480})->name(), "Background") << "right of the mask, on the button";
    eng.TapScreen({400, 480});
    EXPECT_EQ(clicks, 0);
    eng.TapScreen({360, 480});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
