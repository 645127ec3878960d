// The rasterizer fills the inside of shapes as runs (radial timers too), works spans out once
// for upright shapes, skips what a corner's arc or an ellipse's edge cannot reach and treats the
// even part of partly covered rows as one run. Each of these must agree with the slow path: every pixel of the row's
// span evaluated on its own. Shapes sit at fractional places, upright and turned, opaque and translucent.
#include "engine/render/backend/ShapeSpans.h"
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Shape;

constexpr int kW = 160, kH = 120;
const Color kClear{0.1f, 0.12f, 0.2f, 1};

// The slow path: every pixel of every row's span through the coverage function.
// A command's clip is whole pixels here, so it is the columns and rows it names.
template <class Coverage, class Fill, class Shade = spans::SolidShade>
void Reference(std::vector<uint32_t>& pixels, const DrawCommand& cmd, const Coverage& shape, const Fill& fill,
               const Shade& shade) {
    const spans::Mapping m = spans::MakeMapping(cmd);
    const bool clipped = cmd.clip.w > 0;
    const int x0 = clipped ? static_cast<int>(cmd.clip.x) : 0,
              x1 = clipped ? static_cast<int>(cmd.clip.x + cmd.clip.w) : kW;
    const int y0 = clipped ? static_cast<int>(cmd.clip.y) : 0,
              y1 = clipped ? static_cast<int>(cmd.clip.y + cmd.clip.h) : kH;
    for (int y = y0; y < y1; ++y) {
        const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
        const spans::Span span = spans::RowSpan(m, rowX, rowY, x0, x1 - 1);
        if (span.x1 >= span.x0)
            spans::EdgePixelsOneByOne(pixels.data() + y * kW, span.x0, span.x1, rowX, rowY, m, shape, fill, shade);
    }
}

template <class Coverage>
void Reference(std::vector<uint32_t>& pixels, const DrawCommand& cmd, const Coverage& shape) {
    if (cmd.fill == FillMethod::Radial360 && cmd.fillAmount < 1) {
        const spans::Mapping m = spans::MakeMapping(cmd);
        return Reference(pixels, cmd, shape, coverage::FillRadial::Make(m.w, m.h, cmd.fillAmount),
                         spans::SolidShade{pixel::Pack(cmd.color)});
    }
    Reference(pixels, cmd, shape, coverage::NoFill{}, spans::SolidShade{pixel::Pack(cmd.color)});
}

void Slow(std::vector<uint32_t>& pixels, const DrawCommand& cmd) {
    const spans::Mapping m = spans::MakeMapping(cmd);
    switch (cmd.kind) {
        case ShapeKind::Rect: return Reference(pixels, cmd, coverage::Box{m.w, m.h});
        case ShapeKind::RoundedRect: {
            const float scale = std::min(m.w / cmd.size.x, m.h / cmd.size.y);
            const float r = std::clamp(cmd.radius * scale, 0.0f, std::min(m.w, m.h) * 0.5f);
            return Reference(pixels, cmd, coverage::Rounded{m.w, m.h, r});
        }
        case ShapeKind::Circle: {
            const float rx = m.w * 0.5f, ry = m.h * 0.5f;
            return Reference(pixels, cmd, coverage::Ellipse{rx, ry, 1 / (rx * rx), 1 / (ry * ry)});
        }
        case ShapeKind::Gradient: {  // its steps worked out pixel by pixel
            const bool across = cmd.gradient == GradientDirection::LeftToRight;
            const float scale = (spans::GradientShade::kSteps - 1) / (across ? m.w : m.h);
            const spans::GradientShade shade{nullptr, cmd.color, cmd.color2, across, scale};
            return Reference(pixels, cmd, coverage::Box{m.w, m.h}, coverage::NoFill{}, shade);
        }
        default: FAIL() << "no slow path for this kind";
    }
}

TEST(ShapeFastPathTest, FastPathsMatchThePixelByPixelPath) {
    struct Case {
        const char* name;
        ShapeKind kind;
        float radius;
        float angle;
        float alpha;
        float radial = 1;  // a radial timer's part drawn
        float width = 97.3f;
    };
    const Case cases[] = {
        {"rect", ShapeKind::Rect, 0, 0, 1},
        {"translucent rect", ShapeKind::Rect, 0, 0, 0.35f},
        {"rounded", ShapeKind::RoundedRect, 14, 0, 1},
        {"translucent rounded", ShapeKind::RoundedRect, 9, 0, 0.1f},
        {"pill", ShapeKind::RoundedRect, 40, 0, 0.8f},
        {"turned rect", ShapeKind::Rect, 0, 0.011f, 1},
        {"turned rounded", ShapeKind::RoundedRect, 10, 0.3f, 0.6f},
        {"circle", ShapeKind::Circle, 0, 0, 0.9f},
        {"turned ellipse", ShapeKind::Circle, 0, 0.7f, 1},
        {"thin ellipse", ShapeKind::Circle, 0, 0, 0.7f, 1, 151.3f},
        {"small circle", ShapeKind::Circle, 0, 0, 1, 1, 3.1f},
        {"radial timer, a fifth", ShapeKind::Circle, 0, 0, 1, 0.2f},
        {"radial timer, past half", ShapeKind::Circle, 0, 0, 0.8f, 0.62f},
        {"radial timer, nearly whole", ShapeKind::Circle, 0, 0, 1, 0.97f},
        {"turned radial timer", ShapeKind::Circle, 0, 0.4f, 1, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCommand cmd = Shape(c.kind, 0, 0, c.width, 61.7f, Color{0.9f, 0.4f, 0.2f, c.alpha});
        cmd.radius = c.radius;
        cmd.fill = FillMethod::Radial360;
        cmd.fillAmount = c.radial;
        cmd.toScreen =
            Affine2::Translate(80.37f, 59.61f) * Affine2::Rotate(c.angle) * Affine2::Translate(-c.width / 2, -30.85f);
        SoftwareRasterizer fast(kW, kH);
        fast.Clear(kClear);
        fast.Draw(cmd);
        std::vector<uint32_t> slow(static_cast<size_t>(kW) * kH, pixel::Pack(kClear));
        Slow(slow, cmd);
        int worst = 0, differing = 0;
        for (size_t i = 0; i < slow.size(); ++i) {
            const uint32_t a = fast.Pixels()[i], b = slow[i];
            int d = 0;
            for (int shift = 0; shift < 32; shift += 8)
                d = std::max(d,
                             std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            worst = std::max(worst, d);
            differing += d > 0;
        }
        EXPECT_LE(worst, 1);       // rounding of the coverage at most
        EXPECT_LE(differing, 20);  // and rarely
    }
}

// The span loop's way before radial fills were split into runs: its inner run (the shape's inside
// where the fill's inside holds) as one run, every other pixel of the span on its own.
template <class Coverage>
void WithInnerRun(std::vector<uint32_t>& pixels, const DrawCommand& cmd, const Coverage& shape) {
    const spans::Mapping m = spans::MakeMapping(cmd);
    const coverage::FillRadial fill = coverage::FillRadial::Make(m.w, m.h, cmd.fillAmount);
    const spans::SolidShade shade{pixel::Pack(cmd.color)};
    const bool opaque = pixel::A(pixels[0]) == 255;
    for (int y = 0; y < kH; ++y) {
        const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
        const spans::Span span = spans::RowSpan(m, rowX, rowY, 0, kW - 1);
        if (span.x1 < span.x0) continue;
        uint32_t* row = pixels.data() + y * kW;
        const spans::Span inner = spans::InnerColumns(shape.Inner(rowY).Intersect(fill.Inner(rowY)), rowX, m.xx, span);
        if (inner.x1 < inner.x0) {
            spans::EdgePixels(row, span.x0, span.x1, rowX, rowY, m, shape, fill, shade);
            continue;
        }
        spans::EdgePixels(row, span.x0, inner.x0 - 1, rowX, rowY, m, shape, fill, shade);
        spans::InnerPixels(row, inner.x0, inner.x1, rowX, rowY, m, shade, opaque);
        spans::EdgePixels(row, inner.x1 + 1, span.x1, rowX, rowY, m, shape, fill, shade);
    }
}

// A radial timer's lit part goes as runs (two a row past half way) and what it leaves at 0 is
// skipped: each of those pixels must be exactly what the pixel-by-pixel path gives, about each
// quarter, near nothing and near whole, at fractional places and sizes, on opaque and translucent
// pixels, drawn afresh and replayed from the stored circle.
TEST(ShapeFastPathTest, RadialRunsMatchThePixelByPixelPathExactly) {
    const float amounts[] = {0.0005f, 0.01f, 0.1f,    0.2499f, 0.25f,   0.2501f, 0.38f, 0.4999f, 0.5f,
                             0.5001f, 0.62f, 0.7499f, 0.75f,   0.7501f, 0.88f,   0.99f, 0.9995f};
    const struct {
        ShapeKind kind;
        float x, y, w, h, radius;
    } shapes[] = {
        {ShapeKind::Circle, 30.37f, 10.61f, 97.3f, 97.3f, 0},     {ShapeKind::Circle, 10.5f, 5.5f, 140.2f, 100.9f, 0},
        {ShapeKind::Circle, 70.13f, 40.77f, 41.9f, 41.9f, 0},     {ShapeKind::Circle, -30.4f, -20.2f, 120, 120, 0},
        {ShapeKind::Circle, 100.9f, 60.02f, 7.3f, 7.3f, 0},       {ShapeKind::Circle, 20.25f, 30.75f, 60, 60, 0},
        {ShapeKind::RoundedRect, 12.3f, 8.7f, 120.4f, 90.2f, 17}, {ShapeKind::Rect, 25.61f, 14.2f, 101.7f, 80.3f, 0},
    };
    for (const Color clear : {kClear, Color{0.2f, 0.3f, 0.1f, 0.4f}}) {
        for (const auto& s : shapes) {
            for (const float amount : amounts) {
                for (const float alpha : {1.0f, 0.45f}) {
                    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(s.kind) << " " << s.w << "x" << s.h
                                                      << " at " << s.x << "," << s.y << ", amount " << amount
                                                      << ", alpha " << alpha << ", clear alpha " << clear.a);
                    DrawCommand cmd = Shape(s.kind, s.x, s.y, s.w, s.h, Color{0.9f, 0.4f, 0.2f, alpha});
                    cmd.radius = s.radius;
                    cmd.fill = FillMethod::Radial360;
                    cmd.fillAmount = amount;
                    std::vector<uint32_t> slow(static_cast<size_t>(kW) * kH, pixel::Pack(clear));
                    const spans::Mapping m = spans::MakeMapping(cmd);
                    if (s.kind == ShapeKind::Circle)
                        WithInnerRun(slow, cmd, coverage::Ellipse{m.w / 2, m.h / 2, 4 / (m.w * m.w), 4 / (m.h * m.h)});
                    else if (s.kind == ShapeKind::RoundedRect)
                        WithInnerRun(slow, cmd, coverage::Rounded{m.w, m.h, s.radius});
                    else WithInnerRun(slow, cmd, coverage::Box{m.w, m.h});
                    SoftwareRasterizer fast(kW, kH);
                    for (int time = 0; time < 4; ++time) {  // drawn, stored, then replayed twice
                        fast.Clear(clear);
                        fast.Draw(cmd);
                        int differing = 0;
                        for (size_t i = 0; i < slow.size(); ++i) differing += fast.Pixels()[i] != slow[i];
                        ASSERT_EQ(differing, 0) << "drawing " << time + 1;
                    }
                }
            }
        }
    }
}

// How many pixels of the command drawn by the rasterizer differ from the pixel-by-pixel path.
// With `strip` above 0 it is drawn in strips that many columns wide (or, with `rows`, that many
// rows high), as redrawn rectangles cut it.
int DifferingFromSlow(const DrawCommand& cmd, int strip = 0, bool rows = false, Color clear = kClear) {
    SoftwareRasterizer fast(kW, kH);
    fast.Clear(clear);
    if (strip <= 0) fast.Draw(cmd);
    for (int at = 0; strip > 0 && at < (rows ? kH : kW); at += strip) {
        DrawCommand part = cmd;
        const auto a = static_cast<float>(at), n = static_cast<float>(strip);
        part.clip = rows ? Rect{0, a, static_cast<float>(kW), n} : Rect{a, 0, n, static_cast<float>(kH)};
        fast.Draw(part);
    }
    std::vector<uint32_t> slow(static_cast<size_t>(kW) * kH, pixel::Pack(clear));
    Slow(slow, cmd);
    int differing = 0;
    for (size_t i = 0; i < slow.size(); ++i) differing += fast.Pixels()[i] != slow[i];
    return differing;
}

// Turned shapes take their inside as runs from rectangles and discs certainly inside them (the
// corner arcs of pills, an ellipse one pixel smaller), their rows only as far as the shape offset by
// half a pixel reaches, and a turned gradient its steps as runs: each of those pixels must be exactly
// what the pixel-by-pixel path gives, at every angle (the breathing figure's tilts of a few
// thousandths too), proportion and place, partly off the buffer and clipped.
TEST(ShapeFastPathTest, TurnedShapesMatchThePixelByPixelPathExactly) {
    struct Case {
        const char* name;
        ShapeKind kind;
        float width, height, radius;
        float radial = 1;  // a radial timer's part drawn: only the shape's reach trims its rows
    };
    const Case cases[] = {
        {"pill", ShapeKind::RoundedRect, 38.4f, 134.4f, 19.2f},
        {"pill, a radial part", ShapeKind::RoundedRect, 38.4f, 134.4f, 19.2f, 0.62f},
        {"short pill", ShapeKind::RoundedRect, 30.7f, 41.3f, 40},
        {"wide pill", ShapeKind::RoundedRect, 140.2f, 30.3f, 40},
        {"nearly a pill", ShapeKind::RoundedRect, 40.3f, 90.1f, 20.05f},
        {"rounded", ShapeKind::RoundedRect, 90.7f, 70.1f, 21.3f},
        {"small rounded", ShapeKind::RoundedRect, 9.3f, 14.1f, 3.2f},
        {"barely rounded", ShapeKind::RoundedRect, 60.3f, 40.6f, 0.52f},
        {"square corners", ShapeKind::RoundedRect, 50.2f, 33.3f, 0},
        {"tiny pill", ShapeKind::RoundedRect, 2.3f, 7.9f, 5},
        {"rect", ShapeKind::Rect, 70.6f, 45.2f, 0},
        {"sliver", ShapeKind::Rect, 120.3f, 0.7f, 0},
        {"circle", ShapeKind::Circle, 101.1f, 101.1f, 0},
        {"radial timer", ShapeKind::Circle, 101.1f, 101.1f, 0, 0.3f},
        {"ellipse", ShapeKind::Circle, 140.3f, 52.9f, 0},
        {"thin ellipse", ShapeKind::Circle, 150.1f, 11.7f, 0},
        {"small circle", ShapeKind::Circle, 5.3f, 5.3f, 0},
        {"dot", ShapeKind::Circle, 0.9f, 1.3f, 0},
        {"needle", ShapeKind::Circle, 150.3f, 4.1f, 0},
        {"hair", ShapeKind::Circle, 120.7f, 1.6f, 0},
        {"large ellipse", ShapeKind::Circle, 230.7f, 190.2f, 0},
        {"gradient", ShapeKind::Gradient, 60.2f, 110.9f, 0},
        {"huge rounded", ShapeKind::RoundedRect, 2400.3f, 1800.7f, 300.2f},
        {"huge ellipse", ShapeKind::Circle, 2400.3f, 1800.7f, 0},
    };
    struct Place {
        const char* name;
        float x, y;
        Rect clip;
        Vec2 squash{1, 1};  // screen scale after the turn: the shape's axes no longer square
    };
    const Place places[] = {
        {"centred", 80.41f, 59.77f, {}},
        {"partly off the top left", 6.37f, 3.52f, {}},
        {"partly off the bottom right", 151.62f, 113.29f, {}},
        {"clipped", 80.41f, 59.77f, {67, 31, 29, 47}},
        {"far off, an edge across", -1119.63f, 959.28f, {}},  // huge shapes: large local coordinates
        {"squashed", 80.41f, 59.77f, {}, {1.31f, 0.67f}},
    };
    for (const Case& c : cases) {
        for (const Place& at : places) {
            for (const float angle : {0.002f, 0.008f, 0.02f, 0.026f, 0.1f, 0.3f, 0.7854f, 1.2f, 2.9f, -0.51f, 9.0f}) {
                // 9: an exact quarter turn, whose rows run along the shape's local y.
                const Affine2 turn = angle == 9.0f ? Affine2{0, 1, -1, 0, 0, 0} : Affine2::Rotate(angle);
                for (const float alpha : {1.0f, 0.45f}) {
                    SCOPED_TRACE(std::string(c.name) + " " + at.name + " at " + std::to_string(angle) + ", alpha " +
                                 std::to_string(alpha));
                    DrawCommand cmd = Shape(c.kind, 0, 0, c.width, c.height, Color{0.3f, 0.8f, 0.5f, alpha});
                    cmd.radius = c.radius;
                    cmd.color2 = Color{0.9f, 0.1f, 0.6f, alpha};
                    cmd.clip = at.clip;
                    cmd.fill = FillMethod::Radial360;
                    cmd.fillAmount = c.radial;
                    cmd.toScreen = Affine2::Translate(at.x, at.y) * Affine2::Scale(at.squash.x, at.squash.y) * turn *
                                   Affine2::Translate(-c.width / 2, -c.height / 2);
                    EXPECT_EQ(DifferingFromSlow(cmd), 0);
                }
            }
        }
    }
}

// An upright box or rounded rect (or a top-to-bottom gradient) draws the rows of its straight
// band from one row worked out once: every pixel must be exactly what the pixel-by-pixel path
// gives, at fractional places and heights (rows whose pixel spans 1 less an ulp of height), with
// corners from none to a pill, mirrored and scaled, solid and translucent onto opaque and
// translucent pixels, drawn whole and in strips of columns and of rows.
TEST(ShapeFastPathTest, UprightShapesMatchThePixelByPixelPathExactly) {
    struct Case {
        ShapeKind kind;
        float width, height, radius;
    };
    const Case cases[] = {
        {ShapeKind::Rect, 23.4f, 77.3f, 0},
        {ShapeKind::Rect, 101.7f, 80.31f, 0},
        {ShapeKind::Rect, 0.6f, 40.2f, 0},
        {ShapeKind::Rect, 3.3f, 1.7f, 0},
        {ShapeKind::Rect, 130.9f, 0.9f, 0},
        {ShapeKind::Rect, 40, 90.7f, 0},
        {ShapeKind::Gradient, 101.7f, 80.31f, 0},
        {ShapeKind::Gradient, 40, 90.7f, 0},
        {ShapeKind::Gradient, 0.6f, 40.2f, 0},
        {ShapeKind::Gradient, 3.3f, 1.7f, 0},
        {ShapeKind::RoundedRect, 23.04f, 76.8f, 15.36f},
        {ShapeKind::RoundedRect, 40.3f, 90.7f, 0.05f},
        {ShapeKind::RoundedRect, 40, 90.7f, 0.3f},
        {ShapeKind::RoundedRect, 40.3f, 90.7f, 0.5f},
        {ShapeKind::RoundedRect, 40, 90.7f, 4.3f},
        {ShapeKind::RoundedRect, 9.3f, 14.1f, 3.2f},
        {ShapeKind::RoundedRect, 38.4f, 100.4f, 19.2f},
        {ShapeKind::RoundedRect, 120.4f, 30.2f, 15.1f},
        {ShapeKind::RoundedRect, 1.3f, 50.5f, 0.4f},
    };
    // At x + 0.5 an even width puts the side edges on pixel centres: coverage 1/2 there, whose
    // alpha rounds down in a row less than exactly 1 high (those y places give such rows).
    const struct {
        float x, y;
    } places[] = {{0, 0},         {0.5f, 0.2f},     {0.5f, 0.3333f}, {0.5f, 0.01f},   {0.25f, 0.45f},
                  {0.37f, 0.77f}, {0.61f, 0.0123f}, {0.999f, 0.1f},  {3.0001f, 0.3f}, {7.77f, 5.93f}};
    const struct {
        const char* name;
        Affine2 frame;  // about the shape's centre
    } frames[] = {{"", Affine2::Scale(1, 1)},
                  {"mirrored", Affine2::Scale(-1, 1)},
                  {"flipped", Affine2::Scale(1, -1)},
                  {"scaled", Affine2::Scale(1.37f, 0.83f)}};
    const Color clears[] = {kClear, Color{0.2f, 0.3f, 0.1f, 0.4f}};
    int unevenRows = 0;  // rows inside the band whose pixel spans not exactly 1 high
    for (const Case& c : cases) {
        for (const auto& place : places) {
            for (const auto& f : frames) {
                for (const float alpha : {1.0f, 0.45f}) {
                    const Color clear = clears[static_cast<int>(place.y * 100) % 2];
                    SCOPED_TRACE(::testing::Message()
                                 << "kind " << static_cast<int>(c.kind) << " " << c.width << "x" << c.height << " r "
                                 << c.radius << " at +" << place.x << ",+" << place.y << " " << f.name << ", alpha "
                                 << alpha << ", clear alpha " << clear.a);
                    DrawCommand cmd = Shape(c.kind, 0, 0, c.width, c.height, Color{0.3f, 0.8f, 0.5f, alpha});
                    cmd.radius = c.radius;
                    cmd.color2 = Color{0.9f, 0.1f, 0.6f, alpha < 1 ? 1.0f : 0.6f};  // gradients fade as well
                    cmd.toScreen = Affine2::Translate(80 + place.x, 60 + place.y) * f.frame *
                                   Affine2::Translate(-c.width / 2, -c.height / 2);
                    EXPECT_EQ(DifferingFromSlow(cmd, 0, false, clear), 0);
                    EXPECT_EQ(DifferingFromSlow(cmd, 13, false, clear), 0);
                    EXPECT_EQ(DifferingFromSlow(cmd, 3, true, clear), 0);
                    const spans::Mapping m = spans::MakeMapping(cmd);
                    for (int y = 0; y < kH; ++y) {
                        const float rowY = m.oy + static_cast<float>(y) * m.yy;
                        unevenRows += rowY >= 0.5f && rowY <= m.h - 0.5f && coverage::Interval(rowY, m.h) != 1.0f;
                    }
                }
            }
        }
    }
    EXPECT_GT(unevenRows, 0);  // the table reaches rows the band must leave to the span loop
}

// A gradient's inside goes as one run per colour, each run's end found from the row's rate of
// steps and checked there: the same pixels as asking every pixel its step, at every angle
// (turned a hair or a quarter, where rows cross the steps slowly or quickly), size and
// direction, with colours close enough for neighbouring steps to share a colour; drawn whole and
// in strips.
TEST(ShapeFastPathTest, GradientStepRunsMatchThePixelByPixelPathExactly) {
    struct Case {
        const char* name;
        float width, height;
        Color from, to;
    };
    const Case cases[] = {
        {"tall", 60.2f, 110.9f, {0.3f, 0.8f, 0.5f, 1}, {0.9f, 0.1f, 0.6f, 1}},
        {"larger than the target", 192.3f, 190.7f, {0.1f, 0.1f, 0.2f, 1}, {0.8f, 0.6f, 0.3f, 1}},
        {"wide and low", 150.2f, 20.4f, {0.3f, 0.8f, 0.5f, 1}, {0.9f, 0.1f, 0.6f, 1}},
        {"small", 7.3f, 5.1f, {0.3f, 0.8f, 0.5f, 1}, {0.9f, 0.1f, 0.6f, 1}},
        {"wider than its steps", 2400.7f, 50.3f, {0.3f, 0.8f, 0.5f, 1}, {0.9f, 0.1f, 0.6f, 1}},
        {"close colours", 120.7f, 90.3f, {0.40f, 0.30f, 0.50f, 1}, {0.43f, 0.31f, 0.52f, 1}},
    };
    const float angles[] = {0, 0.002f, 0.005f, 0.008f, -0.008f, 0.0123f, 0.02f, 0.05f, 0.3f, 1.5708f, 2.2f, -3.1f};
    for (const Case& c : cases) {
        for (const GradientDirection direction : {GradientDirection::TopToBottom, GradientDirection::LeftToRight}) {
            for (const float angle : angles) {
                for (const float alpha : {1.0f, 0.45f}) {
                    SCOPED_TRACE(std::string(c.name) + (direction == GradientDirection::LeftToRight ? " across" : "") +
                                 " at " + std::to_string(angle) + ", alpha " + std::to_string(alpha));
                    DrawCommand cmd = Shape(ShapeKind::Gradient, 0, 0, c.width, c.height, c.from);
                    cmd.color.a = alpha;
                    cmd.color2 = c.to;
                    cmd.color2.a = alpha;
                    cmd.gradient = direction;
                    cmd.toScreen = Affine2::Translate(80.41f, 59.77f) * Affine2::Rotate(angle) *
                                   Affine2::Translate(-c.width / 2, -c.height / 2);
                    EXPECT_EQ(DifferingFromSlow(cmd), 0);
                    EXPECT_EQ(DifferingFromSlow(cmd, 13), 0);
                }
            }
        }
    }
}

}  // namespace

// Gradient steps are kept per pair of colours: after more pairs than are kept, and back to the
// first ones, each drawing is still that of a fresh rasterizer.
TEST(ShapeFastPathTest, KeptGradientStepsFollowTheirColours) {
    SoftwareRasterizer kept(kW, kH);
    for (int round = 0; round < 2; ++round) {
        for (int pair = 0; pair < 20; ++pair) {
            SCOPED_TRACE("pair " + std::to_string(pair) + ", round " + std::to_string(round));
            const float t = static_cast<float>(pair) / 20;
            DrawCommand cmd = Shape(ShapeKind::Gradient, 0, 0, 70.3f, 90.1f,
                                    Color{0.5f, 0.2f, pair < 10 ? 0.3f : 0.7f, 1});  // pairs sharing a first colour
            cmd.color2 = Color{0.1f, t, 0.4f, 1};
            cmd.gradient = pair % 2 ? GradientDirection::LeftToRight : GradientDirection::TopToBottom;
            const float angle = pair % 3 ? 0.2f : 0;  // upright ones keep their steps too
            cmd.toScreen = Affine2::Translate(80, 60) * Affine2::Rotate(angle) * Affine2::Translate(-35, -45);
            SoftwareRasterizer fresh(kW, kH);
            for (SoftwareRasterizer* r : {&kept, &fresh}) {
                r->Clear(kClear);
                r->Draw(cmd);
            }
            EXPECT_TRUE(kept.Pixels() == fresh.Pixels());
        }
    }
}

// A row's span cut to a shape's reach and its inner columns within that, worked out together,
// name the columns the two steps one after the other name: ranges on either side of the row,
// across it, empty, unbounded and far off, steps either way and too small to divide by.
TEST(ShapeFastPathTest, BothColumnsOfARowMatchTheTwoStepsOneAfterTheOther) {
    constexpr float inf = coverage::Range::kInf;
    const coverage::Range ranges[] = {{-inf, inf},    {10.3f, 80.6f}, {-5.5f, 12.0f},   {40.5f, 40.5f},
                                      {60.2f, 20.1f}, {-inf, 33.37f}, {71.9f, inf},     {0.5f, 96.8f},
                                      {1e9f, 2e9f},   {-3e9f, -1e9f}, {12.25f, 12.75f}, {-0.5f, 0.5f}};
    const float rowXs[] = {0.5f, -37.13f, 13.999f, 250.4f};
    const float steps[] = {1, 0.9137f, -1.27f, 1e-10f, 3.3f};
    const spans::Span spansAcross[] = {{0, 159}, {12, 40}, {37, 37}, {5, 4}};
    const auto check = [](coverage::Range outer, coverage::Range inner, float rowX, float step, spans::Span span) {
        SCOPED_TRACE(::testing::Message()
                     << "outer " << outer.lo << ".." << outer.hi << ", inner " << inner.lo << ".." << inner.hi
                     << ", row x " << rowX << ", step " << step << ", span " << span.x0 << ".." << span.x1);
        const spans::Span first = spans::InnerColumns(outer, rowX, step, span);
        const spans::Span second = spans::InnerColumns(inner, rowX, step, first);
        spans::Span inside{};
        const spans::Span both = spans::InnerColumnsOfBoth(outer, inner, rowX, step, span, inside);
        ASSERT_EQ(both.x0 <= both.x1, first.x0 <= first.x1);
        if (first.x0 > first.x1) return;  // the row is skipped
        ASSERT_EQ(both.x0, first.x0);
        ASSERT_EQ(both.x1, first.x1);
        ASSERT_EQ(inside.x0 <= inside.x1, second.x0 <= second.x1);
        if (second.x0 > second.x1) return;
        ASSERT_EQ(inside.x0, second.x0);
        ASSERT_EQ(inside.x1, second.x1);
    };
    for (const auto& outer : ranges)
        for (const auto& inner : ranges)
            for (const float rowX : rowXs)
                for (const float step : steps)
                    for (const spans::Span& span : spansAcross) check(outer, inner, rowX, step, span);
    // Ends a hair either side of a column's point, as a shape's rows give them.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-20, 180), hair(-1e-4f, 1e-4f), stepOf(0.3f, 2.5f);
    for (int i = 0; i < 20000; ++i) {
        const float step = stepOf(random) * (i % 3 == 0 ? -1.0f : 1.0f), rowX = at(random) * 0.1f;
        const auto near = [&] { return rowX + std::round(at(random)) * step + hair(random); };
        const float a = near(), b = near(), c = near(), d = near();
        check({std::min(a, b), std::max(a, b)}, {std::min(c, d), std::max(c, d)}, rowX, step, {3, 150});
    }
}
