// Update redraws only what changed; its pixels must equal a whole redraw, byte for byte, for
// every kind of change: moved, recoloured, rotated, re-labelled, added, removed, faded out.
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Label;
using engine::render::testing::Shape;

const Color kClear{0.1f, 0.1f, 0.15f, 1};

// The whole input of a frame. Tests change one of these fields and call List again, so two lists
// differ only by that change, just as a caller that rebuilds its frame from scratch would hand
// them over.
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
        // The command keeps the address of title, not a copy, so the scene must outlive the list
        // and the text must not change until the list has been drawn. The caption below is
        // borrowed in the same way.
        l.Add(Label(title, 10, 10, 180, 30, 18));
        DrawCommand limb = Shape(ShapeKind::RoundedRect, 0, 0, 14, 60, tint);
        limb.radius = 7;
        // Read from right to left: the 14 by 60 limb is shifted by half its size so that its
        // centre sits on the origin, turned there, then placed. With x = 20 the centre lands on
        // (80, 150) whatever the angle is, over the gradient.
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
    // The bounds are half-open, so x1 - x0 is the width without a + 1. Rectangles that overlap
    // would be counted twice, which makes the sum an upper bound of the redrawn area.
    for (const PixelBounds& r : raster.Update(scene.List(), kClear)) area += long{r.x1 - r.x0} * (r.y1 - r.y0);
    EXPECT_GT(area, 0);
    // The title's box is 180 by 30, or 5400 pixels. The limit of 8000 leaves room for a margin
    // around it, yet is far below the 60000 of the full target.
    EXPECT_LT(area, 200 * 40);  // the label's line, not the screen
}

TEST(PartialRedrawTest, DrawingOutsideAFrameOrANewClearRedrawsEverything) {
    SoftwareRasterizer raster(50, 50);
    Scene scene;
    raster.Update(scene.List(), kClear);
    // This shape is in the pixels but in no list given to Update. Comparing the next list with the
    // previous one would find no difference and leave the red square standing, so a whole redraw
    // is expected.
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
    // Running from -0.5 to 64.5, the backdrop covers the first and last columns fully; a partly
    // covered edge would let the clear shine through.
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

// A solid button pulsing (scaled about its centre) redraws its rim and its label, not its face,
// and the pixels still match a whole redraw: over a gradient, under a translucent badge reaching
// its edge, beside a pulsing box crossing it, with a clip, and while fading (then redrawn whole).
TEST(PartialRedrawTest, APulsingButtonRedrawsItsRimAndLabelNotItsFace) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const std::string label = "Start";
    const auto list = [&](float scale, float alpha) {
        DrawList l;
        l.Add(Shape(ShapeKind::Gradient, 0, 0, 800, 600, Color{0.3f, 0.2f, 0.5f, 1}));
        const auto pulsed = [&](DrawCommand c, float cx, float cy) {
            c.toScreen = Affine2::Translate(cx, cy) * Affine2::Scale(scale, scale) *
                         Affine2::Translate(-c.size.x * 0.5f, -c.size.y * 0.5f);
            return c;
        };
        DrawCommand button = Shape(ShapeKind::RoundedRect, 0, 0, 501, 180.6f, Color{0.95f, 0.36f, 0.62f, alpha});
        button.radius = 60;
        l.Add(pulsed(button, 400.4f, 241.4f));
        DrawCommand box = Shape(ShapeKind::Rect, 0, 0, 220.8f, 340.2f, Color{0.2f, 0.8f, 0.5f, 1});
        l.Add(pulsed(box, 141.2f, 300.6f));  // crosses the button's left end
        DrawCommand clipped = Shape(ShapeKind::Rect, 0, 0, 160, 160, Color{0.9f, 0.9f, 0.2f, 1});
        clipped.clip = Rect{600, 400, 81, 200};
        l.Add(pulsed(clipped, 640.6f, 480.4f));
        DrawCommand text = Label(label, 0, 0, 501, 180.6f, 80);
        l.Add(pulsed(text, 400.4f, 241.4f));
        l.Add(Shape(ShapeKind::Circle, 600.4f, 120.2f, 80, 80, Color{1, 1, 1, 0.4f}));  // over the rim, unchanged
        return l;
    };
    SoftwareRasterizer partial(800, 600), whole(800, 600);
    partial.Update(list(1, 1), clear);
    int64_t largest = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        const float scale = 1 + 0.06f * (0.5f - 0.5f * std::cos(static_cast<float>(frame) * 0.37f));
        const DrawList l = list(scale, 1);
        largest = std::max(largest, AreaOf(partial.Update(l, clear)));
        whole.Render(l, clear);
        ASSERT_EQ(partial.Pixels(), whole.Pixels()) << "frame " << frame << ", scale " << scale;
    }
    // Their boxes come to about 180,000 pixels.
    EXPECT_LT(largest, 90000);
    for (const float alpha : {0.8f, 1.0f}) {  // the face changes too
        const DrawList l = list(1.03f, alpha);
        partial.Update(l, clear);
        whole.Render(l, clear);
        EXPECT_EQ(partial.Pixels(), whole.Pixels()) << "alpha " << alpha;
    }
}

// A label scaled about its centre by less than changes its rendered size (the wrap width may
// change) draws the same pixels in the same place: nothing is redrawn. Scaled more, it is.
TEST(PartialRedrawTest, ALabelScaledWithoutChangingItsPixelsIsNotRedrawn) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const std::string text = "Start";
    const auto list = [&](float scale) {
        DrawList l;
        l.Add(Shape(ShapeKind::Rect, 0, 0, 300, 120, Color{0.3f, 0.2f, 0.5f, 1}));
        DrawCommand label = Label(text, 0, 0, 240, 80, 40);
        label.toScreen =
            Affine2::Translate(150.3f, 60.2f) * Affine2::Scale(scale, scale) * Affine2::Translate(-120, -40);
        l.Add(label);
        return l;
    };
    SoftwareRasterizer partial(300, 120), whole(300, 120);
    partial.Update(list(1), clear);
    for (const float scale : {1.001f, 1.004f, 1.0f}) {  // 240 px wide, then 241: the same pixels
        EXPECT_TRUE(partial.Update(list(scale), clear).empty()) << "scale " << scale;
        whole.Render(list(scale), clear);
        EXPECT_EQ(partial.Pixels(), whole.Pixels()) << "scale " << scale;
    }
    const DrawList bigger = list(1.05f);  // 42 px type
    EXPECT_FALSE(partial.Update(bigger, clear).empty());
    whole.Render(bigger, clear);
    EXPECT_EQ(partial.Pixels(), whole.Pixels());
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

namespace {

bool Overlap(const PixelBounds& a, const PixelBounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// How often each pixel of a w x h screen lies in one of the rectangles.
std::vector<int> Coverage(const std::vector<PixelBounds>& rects, int w, int h) {
    std::vector<int> times(static_cast<size_t>(w) * h, 0);
    for (const PixelBounds& r : rects)
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, h); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, w); ++x) ++times[static_cast<size_t>(y) * w + x];
    return times;
}

// Splitting overlapping rectangles keeps every pixel they cover and covers none twice, also
// when the cuts grow too many and what overlaps is merged instead.
TEST(PartialRedrawTest, OverlappingDamageIsSplitSoNoPixelIsCoveredTwice) {
    std::vector<PixelBounds> lattice;  // bars crossing bars: the cuts outgrow the cap
    for (int i = 0; i < 20; ++i) {
        lattice.push_back({0, i * 10, 200, i * 10 + 4});
        lattice.push_back({i * 10, 0, i * 10 + 4, 200});
    }
    const std::vector<std::pair<const char*, std::vector<PixelBounds>>> cases = {
        {"apart", {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {"crossing", {{0, 40, 200, 60}, {90, 0, 110, 200}}},
        {"one inside another", {{10, 10, 190, 190}, {50, 50, 60, 60}}},
        {"corners over corners", {{0, 0, 100, 100}, {50, 50, 150, 150}, {120, 20, 180, 130}, {40, 90, 130, 199}}},
        {"same twice", {{5, 5, 50, 50}, {5, 5, 50, 50}}},
        {"lattice", lattice},
    };
    for (const auto& [name, rects] : cases) {
        FrameDamage damage;
        std::vector<PixelBounds> split = rects;
        damage.MakeDisjoint(split);
        EXPECT_LE(split.size(), FrameDamage::kMaxPieces) << name;
        for (size_t i = 0; i < split.size(); ++i)
            for (size_t j = i + 1; j < split.size(); ++j)
                EXPECT_FALSE(Overlap(split[i], split[j])) << name << ": pieces " << i << " and " << j;
        const std::vector<int> before = Coverage(rects, 200, 200), after = Coverage(split, 200, 200);
        for (size_t p = 0; p < before.size(); ++p)
            if (before[p] > 0) {
                ASSERT_EQ(after[p], 1) << name << ": pixel " << p;
            }
        if (std::string(name) == "lattice") continue;  // merged: its bounding box is all damage
        for (size_t p = 0; p < before.size(); ++p)
            if (before[p] == 0) {
                ASSERT_EQ(after[p], 0) << name << ": pixel " << p;
            }
    }
}

// A figure of overlapping parts, breathing: parts turn and shift by fractions of a pixel, one
// slides under a translucent veil, and many small ones all move at once (more than the damage
// keeps apart). Frame after frame the partial redraw equals a whole one, byte for byte, and no
// damaged pixel is drawn twice.
TEST(PartialRedrawTest, MovingOverlappingPartsMatchAWholeRedrawFrameAfterFrame) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    using Scene = DrawList (*)(float t);
    const std::vector<std::pair<const char*, Scene>> scenes = {
        {"breathing figure",
         [](float t) {
             DrawList l;
             l.Add(Shape(ShapeKind::Gradient, 0, 0, 320, 400, Color{0.3f, 0.2f, 0.5f, 1}));
             const float breath = 0.35f * std::sin(t * 0.7f);
             DrawCommand hair = Shape(ShapeKind::Gradient, 0, 0, 90, 110, Color{0.4f, 0.2f, 0.1f, 1});
             hair.color2 = Color{0.2f, 0.1f, 0.05f, 1};
             hair.toScreen = Affine2::Translate(115.3f, 60.2f + breath) * Affine2::Rotate(0.008f);
             l.Add(hair);
             for (int i = 0; i < 8; ++i) {
                 DrawCommand limb = Shape(ShapeKind::RoundedRect, 0, 0, 27, 88, Color{0.9f, 0.7f, 0.6f, 1});
                 limb.radius = 13.5f;
                 const float angle = (i % 3 == 0 ? 0.0f : 0.2f * static_cast<float>(i - 4)) + breath * 0.01f;
                 limb.toScreen = Affine2::Translate(110.0f + static_cast<float>(i) * 12.3f, 150.0f + breath * 1.3f) *
                                 Affine2::Rotate(angle);
                 l.Add(limb);
             }
             DrawCommand head = Shape(ShapeKind::Circle, 0, 0, 70, 75, Color{0.95f, 0.8f, 0.7f, 1});
             head.toScreen = Affine2::Translate(125.5f, 70.1f + breath) * Affine2::Rotate(0.01f);
             l.Add(head);
             l.Add(Shape(ShapeKind::RoundedRect, 100, 120 + breath, 110, 40, Color{1, 1, 1, 0.35f}));
             return l;
         }},
        {"under a translucent veil",
         [](float t) {
             DrawList l;
             l.Add(Shape(ShapeKind::Rect, 0, 0, 320, 400, Color{0.2f, 0.25f, 0.3f, 1}));
             l.Add(Shape(ShapeKind::Circle, 40.2f + t * 7.3f, 150.7f, 60, 60, Color{1, 0.4f, 0.3f, 1}));
             DrawCommand veil = Shape(ShapeKind::RoundedRect, 60, 120, 200, 120, Color{1, 1, 1, 0.4f});
             veil.radius = 20;
             l.Add(veil);
             l.Add(Shape(ShapeKind::Rect, 80.5f, 170 + t * 0.4f, 160, 12, Color{0.1f, 0.1f, 0.1f, 0.5f}));
             return l;
         }},
        {"many moved parts",  // more far apart than the damage keeps
         [](float t) {
             DrawList l;
             l.Add(Shape(ShapeKind::Gradient, 0, 0, 1300, 1300, Color{0.3f, 0.2f, 0.5f, 1}));
             for (int i = 0; i < 100; ++i) {
                 const float x = static_cast<float>(i % 10) * 128.5f + 2, y = static_cast<float>(i / 10) * 129.5f + 2;
                 DrawCommand dot = Shape(ShapeKind::Circle, 0, 0, 9, 9, Color{0.9f, 0.8f, 0.2f, i % 2 ? 1 : 0.6f});
                 dot.toScreen = Affine2::Translate(x + std::sin(t + static_cast<float>(i)) * 3, y + t * 0.9f);
                 l.Add(dot);
             }
             return l;
         }},
    };
    for (const auto& [name, scene] : scenes) {
        const bool large = std::string(name) == "many moved parts";
        SoftwareRasterizer partial(large ? 1300 : 320, large ? 1300 : 400), whole(partial.Width(), partial.Height());
        partial.Update(scene(0), clear);
        for (int frame = 1; frame <= 24; ++frame) {
            const DrawList l = scene(static_cast<float>(frame) * 0.25f);
            const std::vector<PixelBounds> rects = partial.Update(l, clear);
            whole.Render(l, clear);
            ASSERT_EQ(partial.Pixels(), whole.Pixels()) << name << ", frame " << frame;
            ASSERT_FALSE(rects.empty()) << name << ", frame " << frame;
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j)
                    ASSERT_FALSE(Overlap(rects[i], rects[j])) << name << ", frame " << frame;
        }
    }
}

}  // namespace

namespace {

// Changes that come round again (a breath's loop) are written back from the first time they
// were drawn. The pixels stay a whole redraw's, byte for byte, whatever comes between: the loop
// broken by a blink, the same pose reached from another, a label that never repeats beside it.
TEST(PartialRedrawTest, ChangesThatComeRoundAgainAreWrittenBackExactly) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const auto figure = [](int pose, bool blink, int counter) {
        DrawList l;
        l.Add(Shape(ShapeKind::Gradient, 0, 0, 320, 400, Color{0.3f, 0.2f, 0.5f, 1}));
        const float breath = 0.4f * std::sin(static_cast<float>(pose) * 0.9f);
        for (int i = 0; i < 5; ++i) {
            DrawCommand limb = Shape(ShapeKind::RoundedRect, 0, 0, 27, 88, Color{0.9f, 0.7f, 0.6f, 1});
            limb.radius = 13.5f;
            limb.toScreen = Affine2::Translate(90.0f + static_cast<float>(i) * 25.3f, 150.0f + breath) *
                            Affine2::Rotate(0.05f * static_cast<float>(i - 2) + breath * 0.02f);
            l.Add(limb);
        }
        DrawCommand head = Shape(ShapeKind::Circle, 0, 0, 70, 75, Color{0.95f, 0.8f, 0.7f, 1});
        head.toScreen = Affine2::Translate(125.5f, 70.1f + breath) * Affine2::Rotate(0.01f * breath);
        l.Add(head);
        l.Add(Shape(ShapeKind::Rect, 140, 100 + breath, 12, blink ? 1.5f : 6, Color{0.1f, 0.1f, 0.1f, 1}));
        l.Add(Shape(ShapeKind::RoundedRect, 60, 200 + breath, 200, 40, Color{1, 1, 1, 0.35f}));
        static std::string label;
        label = "Views " + std::to_string(counter);
        l.Add(Label(label, 0, 330, 320, 60, 20));
        return l;
    };
    // A loop of six poses, twice broken: a blink, then poses taken out of their order.
    std::vector<int> poses;
    for (int round = 0; round < 8; ++round)
        for (int p = 0; p < 6; ++p) poses.push_back(p);
    const std::vector<int> shuffled = {3, 0, 4, 1, 5, 2, 0, 3, 1, 4, 2, 5};
    poses.insert(poses.begin() + 30, shuffled.begin(), shuffled.end());
    SoftwareRasterizer partial(320, 400), whole(320, 400);
    partial.Update(figure(0, false, 0), clear);
    for (size_t frame = 1; frame < poses.size(); ++frame) {
        const DrawList l = figure(poses[frame], frame >= 20 && frame < 23, static_cast<int>(frame / 4));
        partial.Update(l, clear);
        whole.Render(l, clear);
        ASSERT_EQ(partial.Pixels(), whole.Pixels()) << "frame " << frame << ", pose " << poses[frame];
    }
    // From the third time round each of the loop's steps is written back.
    EXPECT_GE(partial.Replayed(), 20u);
}

}  // namespace
