// Update redraws only what changed; its pixels must equal a whole redraw, byte for byte, for
// every kind of change: moved, recoloured, rotated, re-labelled, added, removed, faded out.
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Label;
using engine::render::testing::Shape;

const Color kClear{0.1f, 0.1f, 0.15f, 1};

struct Scene {
    std::string title = "Score 10";
    std::string caption = "Tap to start";
    float x = 20;
    float angle = 0.3f;
    Color tint{0.9f, 0.3f, 0.5f, 0.6f};
    bool badge = false;
    float fill = 0.4f;

    DrawList List() const {
        DrawList l;
        l.Add(Shape(ShapeKind::Gradient, 0, 100, 200, 140, Color{0.3f, 0.2f, 0.5f, 1}));
        DrawCommand card = Shape(ShapeKind::RoundedRect, 10, 10, 180, 60, Color{1, 1, 1, 0.12f});
        card.radius = 12;
        l.Add(card);
        l.Add(Label(title, 10, 10, 180, 30, 18));
        DrawCommand limb = Shape(ShapeKind::RoundedRect, 0, 0, 14, 60, tint);
        limb.radius = 7;
        limb.toScreen = Affine2::Translate(x + 60, 150) * Affine2::Rotate(angle) * Affine2::Translate(-7, -30);
        l.Add(limb);
        if (badge) l.Add(Shape(ShapeKind::Circle, 160, 120, 24, 24, Color{1, 0.8f, 0.2f, 1}));
        DrawCommand bar = Shape(ShapeKind::Rect, 20, 80, 160, 10, Color{0.2f, 0.9f, 0.4f, 0.8f});
        bar.fill = FillMethod::Horizontal;
        bar.fillAmount = fill;
        l.Add(bar);
        l.Add(Label(caption, 0, 250, 200, 40, 16));
        return l;
    }
};

TEST(PartialRedrawTest, EveryChangeMatchesAWholeRedraw) {
    using Change = void (*)(Scene&);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [](Scene&) {}},
        {"moved", [](Scene& s) { s.x += 3.3f; }},
        {"rotated", [](Scene& s) { s.angle += 0.21f; }},
        {"recoloured",
         [](Scene& s) {
             s.tint = {0.2f, 0.6f, 0.9f, 0.9f};
         }},
        {"relabelled", [](Scene& s) { s.title = "Score 11"; }},
        {"longer label", [](Scene& s) { s.caption = "Tap anywhere to start the day"; }},
        {"added", [](Scene& s) { s.badge = true; }},
        {"removed", [](Scene& s) { s.badge = false; }},
        {"filled", [](Scene& s) { s.fill = 0.85f; }},
        {"faded out", [](Scene& s) { s.tint.a = 0; }},
        {"two far apart", [](Scene& s) { s.fill = 0.1f, s.caption = "Again"; }},
    };
    SoftwareRasterizer partial(200, 300), whole(200, 300);
    Scene scene;
    partial.Update(scene.List(), kClear);
    for (const auto& [name, change] : changes) {
        change(scene);
        const DrawList list = scene.List();
        const auto& rects = partial.Update(list, kClear);
        whole.Render(list, kClear);
        EXPECT_EQ(partial.Pixels(), whole.Pixels()) << name;
        if (std::string(name) == "nothing") EXPECT_TRUE(rects.empty());
        else EXPECT_FALSE(rects.empty()) << name;
    }
}

TEST(PartialRedrawTest, ASmallChangeRedrawsASmallArea) {
    SoftwareRasterizer raster(200, 300);
    Scene scene;
    raster.Update(scene.List(), kClear);
    scene.title = "Score 12";
    long area = 0;
    for (const PixelBounds& r : raster.Update(scene.List(), kClear)) area += long{r.x1 - r.x0} * (r.y1 - r.y0);
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 200 * 40);  // the label's line, not the screen
}

TEST(PartialRedrawTest, DrawingOutsideAFrameOrANewClearRedrawsEverything) {
    SoftwareRasterizer raster(50, 50);
    Scene scene;
    raster.Update(scene.List(), kClear);
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 10, 10, Color{1, 0, 0, 1}));
    EXPECT_EQ(raster.Update(scene.List(), kClear).size(), 1u);
    const auto& rects = raster.Update(scene.List(), Color{0, 0, 0, 1});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1 - rects[0].x0, 50);
}

// A full-screen opaque backdrop hides the clear and what lies below it; the result is the same.
TEST(PartialRedrawTest, AnOpaqueBackdropGivesTheSamePixelsWithoutTheClear) {
    SoftwareRasterizer a(64, 64), b(64, 64);
    DrawList list;
    list.Add(Shape(ShapeKind::Circle, 5, 5, 30, 30, Color{1, 0, 0, 1}));
    list.Add(Shape(ShapeKind::Rect, -0.5f, 0, 65, 64, Color{0.2f, 0.3f, 0.4f, 1}));
    list.Add(Shape(ShapeKind::RoundedRect, 10, 10, 40, 20, Color{1, 1, 1, 0.5f}));
    a.Render(list, Color{0, 0, 0, 0});
    b.Clear(Color{0, 0, 0, 0});
    b.Draw(list);
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

}  // namespace

namespace {

int64_t AreaOf(const std::vector<PixelBounds>& rects) {
    int64_t area = 0;
    for (const PixelBounds& r : rects) area += int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
    return area;
}

// A timer's ring ticking on redraws the sliver it swept, not its box, and the pixels still
// match a whole redraw: from empty, through half way, to whole, translucent or not.
TEST(PartialRedrawTest, ATickingRingRedrawsTheWedgeItSwept) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    for (const float alpha : {1.0f, 0.55f}) {
        const auto list = [&](float amount) {
            DrawList l;
            l.Add(Shape(ShapeKind::Circle, 20.3f, 30.6f, 150.2f, 150.2f, Color{1, 1, 1, 0.25f}));
            DrawCommand ring =
                Shape(ShapeKind::Circle, 20.3f, 30.6f, 150.2f, 150.2f, Color{0.95f, 0.36f, 0.62f, alpha});
            ring.fill = FillMethod::Radial360;
            ring.fillAmount = amount;
            l.Add(ring);
            l.Add(Shape(ShapeKind::Circle, 39.1f, 49.4f, 112.6f, 112.6f, Color{1, 1, 1, 1}));
            return l;
        };
        SoftwareRasterizer partial(200, 220), whole(200, 220);
        partial.Update(list(0), clear);
        int64_t largest = 0;
        for (float amount = 0.004f; amount <= 1.0f; amount += 1.0f / 150) {
            const DrawList l = list(amount);
            largest = std::max(largest, AreaOf(partial.Update(l, clear)));
            whole.Render(l, clear);
            ASSERT_EQ(partial.Pixels(), whole.Pixels()) << "amount " << amount << ", alpha " << alpha;
        }
        const DrawList full = list(1);  // the last step: whole, drawn without a partial fill
        partial.Update(full, clear);
        whole.Render(full, clear);
        EXPECT_EQ(partial.Pixels(), whole.Pixels()) << "whole ring, alpha " << alpha;
        EXPECT_LT(largest, 155 * 155 / 3) << "alpha " << alpha;  // a tick redraws well under its box
    }
}

// Many small changes far apart are redrawn each on its own, not merged into a few wide boxes.
TEST(PartialRedrawTest, ManySmallChangesRedrawOnlyThemselves) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const auto list = [&](float shade) {
        DrawList l;
        l.Add(Shape(ShapeKind::Gradient, 0, 0, 400, 400, Color{0.3f, 0.2f, 0.5f, 1}));
        for (int i = 0; i < 16; ++i)
            l.Add(Shape(ShapeKind::Circle, 10.5f + static_cast<float>(i % 4) * 100,
                        10.5f + static_cast<float>(i / 4) * 100, 12, 12, Color{shade, 0.8f, 0.2f, 1}));
        return l;
    };
    SoftwareRasterizer partial(400, 400), whole(400, 400);
    partial.Update(list(0.2f), clear);
    const DrawList next = list(0.9f);
    const int64_t area = AreaOf(partial.Update(next, clear));
    whole.Render(next, clear);
    EXPECT_EQ(partial.Pixels(), whole.Pixels());
    EXPECT_LE(area, 16 * 16 * 16 * 2);  // each badge's box, give or take its edge
}

}  // namespace

namespace {

// A target appearing or going in the middle of the list while the rings after it tick redraws
// the target and the slivers, not everything after it; the pixels match a whole redraw.
TEST(PartialRedrawTest, AnAddedOrRemovedTargetAmongTickingRingsRedrawsItself) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const auto list = [&](float amount, int withTarget) {
        DrawList l;
        l.Add(Shape(ShapeKind::Rect, 0, 0, 400, 400, Color{0.25f, 0.2f, 0.3f, 1}));
        for (int i = 0; i < 12; ++i) {
            if (i == 6 && withTarget) {
                l.Add(Shape(ShapeKind::Circle, 150.5f, 150.5f, 40, 40, Color{1, 1, 1, 0.25f}));
                l.Add(Shape(ShapeKind::Circle, 158.5f, 158.5f, 24, 24, Color{1, 1, 1, 1}));
            }
            DrawCommand ring = Shape(ShapeKind::Circle, 5.5f + static_cast<float>(i % 4) * 100,
                                     5.5f + static_cast<float>(i / 4) * 140, 80, 80, Color{0.95f, 0.36f, 0.62f, 1});
            ring.fill = FillMethod::Radial360;
            ring.fillAmount = amount + static_cast<float>(i) * 0.07f;
            l.Add(ring);
        }
        return l;
    };
    SoftwareRasterizer partial(400, 400), whole(400, 400);
    partial.Update(list(0.1f, 0), clear);
    float amount = 0.1f;
    for (const int withTarget : {1, 1, 0, 1}) {
        amount += 0.004f;
        const DrawList l = list(amount, withTarget);
        const int64_t area = AreaOf(partial.Update(l, clear));
        whole.Render(l, clear);
        EXPECT_EQ(partial.Pixels(), whole.Pixels()) << "target " << withTarget;
        EXPECT_LT(area, 12 * 84 * 84 / 2) << "target " << withTarget;  // under half the rings' boxes
    }
}

}  // namespace
