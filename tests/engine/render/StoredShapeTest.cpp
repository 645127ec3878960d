// An upright circle drawn again at the same place replays its stored span work instead of
// working its coverage out again. The replay must give the bytes of the first drawing for every
// size, sub-pixel place, opacity and partial fill, on opaque and translucent pixels, whole or in
// part (a partial redraw of a region across it), and a moved circle must not reuse the old one.
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Shape;

constexpr int kW = 180, kH = 140;

struct Case {
    float x, y, w, h, alpha;
    FillMethod fill;
    float amount;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const float sizes[][2] = {{2.3f, 2.3f}, {7.9f, 7.9f}, {31.4f, 31.4f}, {97.3f, 61.7f}, {151.3f, 20.2f}, {120, 120}};
    const float places[][2] = {{0.5f, 0.5f}, {13.37f, 9.81f}, {40.02f, 30.97f}, {-20.4f, 70.3f}, {150.6f, -10.25f}};
    const struct {
        FillMethod fill;
        float amount;
    } fills[] = {{FillMethod::None, 1},
                 {FillMethod::Radial360, 0.2f},
                 {FillMethod::Radial360, 0.62f},
                 {FillMethod::Radial360, 0.97f},
                 {FillMethod::Horizontal, 0.4f},
                 {FillMethod::Vertical, 0.7f},
                 // a radial timer about each quarter, near nothing and near whole
                 {FillMethod::Radial360, 0.002f},
                 {FillMethod::Radial360, 0.2501f},
                 {FillMethod::Radial360, 0.4999f},
                 {FillMethod::Radial360, 0.5001f},
                 {FillMethod::Radial360, 0.75f},
                 {FillMethod::Radial360, 0.998f}};
    const float alphas[] = {1, 0.6f, 0.25f};
    int n = 0;
    for (const auto& s : sizes)
        for (const auto& p : places)
            for (const auto& f : fills) cases.push_back({p[0], p[1], s[0], s[1], alphas[n++ % 3], f.fill, f.amount});
    return cases;
}

DrawCommand CircleOf(const Case& c) {
    DrawCommand cmd = Shape(ShapeKind::Circle, c.x, c.y, c.w, c.h, Color{0.9f, 0.35f, 0.6f, c.alpha});
    cmd.fill = c.fill;
    cmd.fillAmount = c.amount;
    return cmd;
}

TEST(StoredShapeTest, ReplayGivesTheBytesOfTheFirstDrawing) {
    for (const Color clear : {Color{0.1f, 0.12f, 0.2f, 1}, Color{0.2f, 0.3f, 0.1f, 0.4f}}) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(::testing::Message()
                         << "circle " << c.w << "x" << c.h << " at " << c.x << "," << c.y << " alpha " << c.alpha
                         << " fill " << static_cast<int>(c.fill) << " " << c.amount << " clear alpha " << clear.a);
            const DrawCommand cmd = CircleOf(c);
            SoftwareRasterizer first(kW, kH);
            first.Clear(clear);
            first.Draw(cmd);
            SoftwareRasterizer again(kW, kH);
            for (int time = 0; time < 4; ++time) {  // seen, stored, then replayed twice
                again.Clear(clear);
                again.Draw(cmd);
                ASSERT_EQ(again.Pixels(), first.Pixels()) << "drawing " << time + 1;
            }
        }
    }
}

// A region redrawn across stored circles (a label changed between them) matches a whole redraw
// by a rasterizer that never stored them; moving one by a fraction of a pixel redraws it anew.
TEST(StoredShapeTest, PartialRedrawsAndMovesMatchAFreshDrawing) {
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    const std::string before = "12", after = "13";
    const auto list = [&](const std::string& label, float shift) {
        DrawList l;
        for (const Case& c : Cases())
            if (c.w > 5 && c.fill != FillMethod::Horizontal)
                l.Add(CircleOf({c.x + shift, c.y, c.w, c.h, c.alpha, c.fill, c.amount}));
        l.Add(engine::render::testing::Label(label, 20, 20, 140, 100, 60));
        return l;
    };
    SoftwareRasterizer stored(kW, kH);
    stored.Render(list(before, 0), clear);  // seen
    stored.Render(list(before, 0), clear);  // stored
    stored.Update(list(before, 0), clear);
    const struct {
        const std::string* label;
        float shift;
    } frames[] = {{&after, 0}, {&before, 0}, {&before, 0.37f}, {&after, 0.37f}};
    for (const auto& f : frames) {
        const DrawList l = list(*f.label, f.shift);
        stored.Update(l, clear);
        SoftwareRasterizer fresh(kW, kH);
        fresh.Render(l, clear);
        EXPECT_EQ(stored.Pixels(), fresh.Pixels()) << *f.label << " shifted by " << f.shift;
    }
}

// A stored circle keeps the alphas of the opacities it is drawn at: one circle drawn at several
// (a ring and its timer, a fading one) and, past the most stored, circles stored over others'
// places must give the bytes of a rasterizer that stores nothing.
TEST(StoredShapeTest, OpacitiesAndReplacedCirclesMatchAFreshDrawing) {
    const Color clear{0.1f, 0.12f, 0.2f, 1};
    const Case circle{40.37f, 20.81f, 61.3f, 61.3f, 1, FillMethod::None, 1};
    const float opacities[] = {0.25f, 1, 0.6f};
    const auto rings = [&](int frame) {
        DrawList l;
        for (int i = 0; i < 3; ++i) {
            Case c = circle;
            c.alpha = opacities[(i + frame) % 3];
            if (i == 1) c.fill = FillMethod::Radial360, c.amount = 0.7f;
            l.Add(CircleOf(c));
        }
        Case fading = circle;
        fading.alpha = 0.1f + 0.13f * static_cast<float>(frame);
        l.Add(CircleOf(fading));
        return l;
    };
    const auto crowd = [](float shift) {
        DrawList l;
        for (int i = 0; i < 200; ++i)
            l.Add(CircleOf({static_cast<float>(i % 20) * 8.3f + shift, static_cast<float>(i / 20) * 13.1f + shift, 9.7f,
                            9.7f, 0.8f, FillMethod::None, 1}));
        return l;
    };
    SoftwareRasterizer stored(kW, kH);
    for (int frame = 0; frame < 6; ++frame) {
        const DrawList l = rings(frame);
        stored.Render(l, clear);
        SoftwareRasterizer fresh(kW, kH);
        fresh.Render(l, clear);
        ASSERT_EQ(stored.Pixels(), fresh.Pixels()) << "opacities, frame " << frame;
    }
    for (const float shift : {0.0f, 0.41f}) {
        const DrawList l = crowd(shift);
        SoftwareRasterizer fresh(kW, kH);
        fresh.Render(l, clear);
        for (int frame = 0; frame < 3; ++frame) {
            stored.Render(l, clear);
            ASSERT_EQ(stored.Pixels(), fresh.Pixels()) << "crowd shifted by " << shift << ", frame " << frame;
        }
    }
}

}  // namespace
