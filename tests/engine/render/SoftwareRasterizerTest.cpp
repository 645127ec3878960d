/*
 * Draws shapes into a small CPU pixel buffer and reads single pixels back to pin down coverage,
 * transforms, gradients, partial fills, clipping, blending and the handling of degenerate input.
 * Most tests share a fixture that hands them a black 100x100 buffer; they build draw commands with
 * the Shape helper, draw them one by one or through a DrawList, then compare probed pixels within
 * a tolerance. Probes stand for pixel centres, so pixel (10,10) is judged at (10.5,10.5), and many
 * expected values follow from that half-pixel offset. The band test instead compares whole buffers
 * for exact equality, as it checks that two drawing paths agree.
 */
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

using testing::At;
using testing::Shape;

constexpr Color kBlack = Color::Black();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares channel by channel, alpha included, and names the pixel in the message because one test
// probes many. The default tolerance of 0.02 is about five steps of an 8-bit channel, enough for
// rounding and for gradients sampled at pixel centres, but far below a half-covered edge.
void ExpectColor(const SoftwareRasterizer& r, int x, int y, Color want, float tolerance = 0.02f) {
    const Color got = At(r, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << "at " << x << "," << y;
}

// GoogleTest builds a new fixture object for each test, so a test can clear, resize or draw over
// the raster without affecting another.
class RasterizerTest : public ::testing::Test {
protected:
    RasterizerTest() : raster(100, 100) { raster.Clear(kBlack); }
    // With opaque red drawn over black, the red channel equals the pixel's coverage, which is how
    // the edge and fill tests use it.
    float RedAt(int x, int y) const { return At(raster, x, y).r; }
    SoftwareRasterizer raster;
};

// A half channel is 0.5 * 255 = 127.5 and is expected to round up to 0x80. The integer check holds
// on any byte order, while the byte checks run only where the lowest byte, blue, comes first in
// memory.
TEST_F(RasterizerTest, PackedPixelsReadAsBgraBytes) {
    raster.Clear({1, 0.5f, 0, 1});
    const uint32_t p = raster.PixelAt(0, 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    EXPECT_EQ(p, 0xFFFF8000u);
    if (bytes[0] == 0x00) {  // little-endian: memory order B, G, R, A, as window surfaces
        EXPECT_EQ(bytes[1], 0x80);
        EXPECT_EQ(bytes[2], 0xFF);
        EXPECT_EQ(bytes[3], 0xFF);
    }
}

// Boxes are half-open: x 10 with width 30 covers columns 10 to 39, so column 40 must stay black.
// The four black probes sit one pixel beyond each side and catch an off-by-one in either
// direction.
TEST_F(RasterizerTest, RectCoversItsBoxAndNothingElse) {
    raster.Draw(Shape(ShapeKind::Rect, 10, 20, 30, 40, kRed));
    ExpectColor(raster, 10, 20, kRed);  // first pixel of the box
    ExpectColor(raster, 39, 59, kRed);  // last one
    ExpectColor(raster, 25, 40, kRed);
    ExpectColor(raster, 9, 40, kBlack);
    ExpectColor(raster, 40, 40, kBlack);
    ExpectColor(raster, 25, 19, kBlack);
    ExpectColor(raster, 25, 60, kBlack);
}

TEST_F(RasterizerTest, HalfPixelEdgeIsHalfCovered) {
    // The box spans x 10.5 to 30.5, so columns 10 and 30 are each half inside. Rows 10 to 29 are
    // whole, which keeps the vertical edges out of the result at row 15.
    raster.Draw(Shape(ShapeKind::Rect, 10.5f, 10, 20, 20, kRed));
    EXPECT_NEAR(RedAt(10, 15), 0.5f, 0.02f);
    EXPECT_NEAR(RedAt(11, 15), 1.0f, 0.01f);
    EXPECT_NEAR(RedAt(30, 15), 0.5f, 0.02f);
}

TEST_F(RasterizerTest, TransformScalesAndRotatesTheLocalBox) {
    DrawCommand scaled = Shape(ShapeKind::Rect, 0, 0, 10, 10, kRed);
    // The rightmost factor applies first: the 10x10 box is scaled to 30x20 and then moved, ending
    // at x 10..40 and y 10..30. In the other order it would span x 30..60 and y 20..40, and the
    // black probe at (41,20) would turn red.
    scaled.toScreen = Affine2::Translate(10, 10) * Affine2::Scale(3, 2);
    raster.Draw(scaled);
    ExpectColor(raster, 38, 28, kRed);
    ExpectColor(raster, 41, 20, kBlack);
    ExpectColor(raster, 20, 31, kBlack);

    raster.Clear(kBlack);
    DrawCommand rotated = Shape(ShapeKind::Rect, 0, 0, 40, 40, kRed);
    // A square turned 45 degrees about its centre (50,50): a diamond.
    rotated.toScreen = Affine2::Translate(50, 50) * Affine2::Rotate(0.785398f) * Affine2::Translate(-20, -20);
    raster.Draw(rotated);
    // The diamond reaches 20 * sqrt(2) = 28.3 px from the centre, measured as |dx| + |dy|. Pixel
    // (50,25) gives 0.5 + 24.5 = 25 and is inside, while (32,32) gives 17.5 + 17.5 = 35 and is
    // outside, though the unrotated square would cover it.
    ExpectColor(raster, 50, 50, kRed);
    ExpectColor(raster, 50, 25, kRed);    // top tip is 28 px above the centre
    ExpectColor(raster, 32, 32, kBlack);  // the square's own corner would be here
    ExpectColor(raster, 68, 68, kBlack);
}

TEST_F(RasterizerTest, RoundedRectCutsItsCorners) {
    DrawCommand c = Shape(ShapeKind::RoundedRect, 10, 10, 60, 40, kRed);
    c.radius = 12;
    raster.Draw(c);
    ExpectColor(raster, 10, 10, kBlack);  // corner pixel lies outside the arc
    ExpectColor(raster, 69, 49, kBlack);
    ExpectColor(raster, 10, 30, kRed);  // the straight left edge
    ExpectColor(raster, 40, 10, kRed);  // the straight top edge
    ExpectColor(raster, 14, 14, kRed);  // inside the arc: 8.5 px from its centre
    // Where the arc crosses, coverage is partial.
    const float diagonal = 22 - 12 / std::sqrt(2.0f);  // arc point on the corner's diagonal
    // The arc's centre is (22,22), so the diagonal point is 22 - 8.49 = 13.51 and the cast picks
    // pixel 13. Its centre lies 8.5 * sqrt(2) = 12.02 px from the arc's centre, almost exactly on
    // the radius of 12. The bounds are wide because only partial coverage matters here, not the
    // exact amount.
    const float edge = RedAt(static_cast<int>(diagonal), static_cast<int>(diagonal));
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

TEST_F(RasterizerTest, RadiusLargerThanTheBoxMakesAPill) {
    DrawCommand c = Shape(ShapeKind::RoundedRect, 10, 40, 80, 20, kRed);
    // The expected pixels fit a radius limited to half the shorter side, here 10, giving end caps
    // centred at (20,50) and (80,50). Pixel (11,41) is 12 px from the left cap's centre and stays
    // black, while (12,50) is about 7.5 px away and is filled.
    c.radius = 500;
    raster.Draw(c);
    ExpectColor(raster, 50, 50, kRed);
    ExpectColor(raster, 11, 41, kBlack);
    ExpectColor(raster, 12, 50, kRed);
}

TEST_F(RasterizerTest, CircleIsTheInscribedEllipse) {
    raster.Draw(Shape(ShapeKind::Circle, 10, 10, 40, 40, kRed));  // centre (30,30), radius 20
    ExpectColor(raster, 30, 30, kRed);
    ExpectColor(raster, 11, 29, kRed);
    ExpectColor(raster, 12, 12, kBlack);  // box corner
    ExpectColor(raster, 47, 47, kBlack);

    // Pixels whose centres lie on the edge are half covered: anti-aliased, not stair-stepped.
    raster.Clear(kBlack);
    // The half-pixel shift puts the circle's centre on a pixel centre, so pixel (30,10) lies
    // exactly 20 px away, on the edge. One pixel inward is 19 px away and full; one outward is 21
    // px away and empty.
    raster.Draw(Shape(ShapeKind::Circle, 10.5f, 10.5f, 40, 40, kRed));  // centre (30.5,30.5)
    EXPECT_NEAR(RedAt(30, 10), 0.5f, 0.05f);
    EXPECT_NEAR(RedAt(50, 30), 0.5f, 0.05f);
    EXPECT_NEAR(RedAt(30, 11), 1.0f, 0.02f);
    EXPECT_NEAR(RedAt(30, 9), 0.0f, 0.02f);

    raster.Clear(kBlack);
    // The half-axes are 40 and 10. For pixel (15,42) the ellipse sum is (34.5/40)^2 + (7.5/10)^2 =
    // 1.31, above 1 and therefore outside, although the pixel is within the box.
    raster.Draw(Shape(ShapeKind::Circle, 10, 40, 80, 20, kRed));  // wide ellipse, centre (50,50)
    ExpectColor(raster, 12, 50, kRed);
    ExpectColor(raster, 50, 41, kRed);
    ExpectColor(raster, 15, 42, kBlack);
    ExpectColor(raster, 85, 58, kBlack);
}

// No direction is set on the first command, so this also fixes top to bottom as the default. Row
// 50 is sampled at 50.5, giving a mix of 0.505, which the tolerance absorbs.
TEST_F(RasterizerTest, GradientsRunFromColorToColor2) {
    DrawCommand down = Shape(ShapeKind::Gradient, 0, 0, 100, 100, kRed);
    down.color2 = kBlue;
    raster.Draw(down);
    ExpectColor(raster, 50, 0, kRed);
    ExpectColor(raster, 50, 99, kBlue);
    ExpectColor(raster, 10, 50, {0.5f, 0, 0.5f, 1}, 0.02f);
    ExpectColor(raster, 90, 50, {0.5f, 0, 0.5f, 1}, 0.02f);

    DrawCommand across = down;
    across.gradient = GradientDirection::LeftToRight;
    // Drawn without a clear in between: both gradients are opaque and cover the whole buffer, so
    // nothing of the first one remains.
    raster.Draw(across);
    ExpectColor(raster, 0, 50, kRed);
    ExpectColor(raster, 99, 50, kBlue);
    ExpectColor(raster, 25, 10, {0.75f, 0, 0.25f, 1}, 0.02f);
}

TEST_F(RasterizerTest, GradientBlendsItsOwnAlpha) {
    DrawCommand fade = Shape(ShapeKind::Gradient, 0, 0, 100, 100, kRed);
    // Both ends are red and only alpha changes, so over black the red channel shows the
    // interpolated alpha directly.
    fade.color2 = kRed.WithAlpha(0);
    raster.Draw(fade);
    EXPECT_GT(RedAt(50, 0), 0.97f);
    EXPECT_LT(RedAt(50, 99), 0.03f);
    EXPECT_NEAR(RedAt(50, 50), 0.5f, 0.03f);
}

// One partial fill and one probe pixel with the expected result. The name becomes the suffix of
// the generated test's name, so it must be unique and made of letters and digits.
struct FillCase {
    const char* name;
    ShapeKind kind;
    FillMethod method;
    float amount;
    int x, y;
    bool filled;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillMethodTest : public RasterizerTest, public ::testing::WithParamInterface<FillCase> {};

// Horizontal fills grow from the left and vertical ones from the bottom, so a vertical 0.5 fills y
// 50..100. Radial 0.8 sweeps 288 degrees: pixel (20,80) lies at about 224 degrees and is filled,
// while (30,10) lies at about 334 and is not.
TEST_P(FillMethodTest, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    DrawCommand cmd = Shape(c.kind, 0, 0, 100, 100, kRed);
    cmd.fill = c.method;
    cmd.fillAmount = c.amount;
    raster.Draw(cmd);
    EXPECT_NEAR(RedAt(c.x, c.y), c.filled ? 1.0f : 0.0f, 0.02f);
}

// Shapes cover 0..100 in both directions; Radial360 starts at 12 o'clock, clockwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillMethodTest,
    ::testing::Values(FillCase{"HorizontalLeft", ShapeKind::Rect, FillMethod::Horizontal, 0.5f, 20, 50, true},
                      FillCase{"HorizontalRight", ShapeKind::Rect, FillMethod::Horizontal, 0.5f, 80, 50, false},
                      FillCase{"HorizontalBorder", ShapeKind::Rect, FillMethod::Horizontal, 0.5f, 49, 50, true},
                      FillCase{"HorizontalPast", ShapeKind::Rect, FillMethod::Horizontal, 0.5f, 50, 50, false},
                      FillCase{"VerticalBottom", ShapeKind::Rect, FillMethod::Vertical, 0.5f, 50, 80, true},
                      FillCase{"VerticalTop", ShapeKind::Rect, FillMethod::Vertical, 0.5f, 50, 20, false},
                      FillCase{"RadialRightHalf", ShapeKind::Rect, FillMethod::Radial360, 0.5f, 80, 20, true},
                      FillCase{"RadialRightLow", ShapeKind::Rect, FillMethod::Radial360, 0.5f, 80, 80, true},
                      FillCase{"RadialLeftHalf", ShapeKind::Rect, FillMethod::Radial360, 0.5f, 20, 20, false},
                      FillCase{"RadialLeftLow", ShapeKind::Rect, FillMethod::Radial360, 0.5f, 20, 80, false},
                      FillCase{"RadialQuarterTopRight", ShapeKind::Rect, FillMethod::Radial360, 0.25f, 80, 20, true},
                      FillCase{"RadialQuarterBottomRight", ShapeKind::Rect, FillMethod::Radial360, 0.25f, 80, 80,
                               false},
                      FillCase{"RadialMostLeavesTopLeft", ShapeKind::Rect, FillMethod::Radial360, 0.8f, 30, 10, false},
                      FillCase{"RadialMostHasBottomLeft", ShapeKind::Rect, FillMethod::Radial360, 0.8f, 20, 80, true},
                      FillCase{"RadialCircle", ShapeKind::Circle, FillMethod::Radial360, 0.5f, 70, 50, true},
                      FillCase{"RadialCircleLeft", ShapeKind::Circle, FillMethod::Radial360, 0.5f, 30, 50, false},
                      FillCase{"FullAmountIsWhole", ShapeKind::Rect, FillMethod::Radial360, 1.0f, 20, 20, true},
                      FillCase{"ZeroAmountIsNothing", ShapeKind::Rect, FillMethod::Horizontal, 0.0f, 0, 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterizerTest, ClipRectLimitsDrawing) {
    DrawCommand c = Shape(ShapeKind::Rect, 0, 0, 100, 100, kRed);
    // The clip is x, y, width, height, and half-open like a box: it admits columns 20 to 59 and
    // rows 30 to 39.
    c.clip = {20, 30, 40, 10};
    raster.Draw(c);
    ExpectColor(raster, 20, 30, kRed);
    ExpectColor(raster, 59, 39, kRed);
    ExpectColor(raster, 19, 35, kBlack);
    ExpectColor(raster, 60, 35, kBlack);
    ExpectColor(raster, 30, 29, kBlack);
    ExpectColor(raster, 30, 40, kBlack);

    DrawCommand outside = Shape(ShapeKind::Rect, 0, 0, 100, 100, kBlue);
    outside.clip = {200, 200, 10, 10};
    raster.Draw(outside);
    // A clip wholly off the buffer must suppress the draw, not be treated as no clip; otherwise
    // this pixel would be blue.
    ExpectColor(raster, 30, 35, kRed);
}

// Opaque bands stacked over the screen stand in for the clear (and hide what came before them)
// in the rows that lie wholly inside one of them; a row they leave partly open must still show
// the clear and what was drawn before the bands.
TEST(RasterizerBandsTest, OpaqueBandsHideTheClearOnlyWhereTheyCoverEveryRow) {
    struct Case {
        const char* name;
        float seamTop, seamBottom;  // where the sky ends and the ground begins
        float skyClipBottom;        // 0: no clip
    };
    // Row 60 is the interesting one. With the sky ending at 60.4 and the ground starting at 60.0,
    // the ground alone covers it; with 60.4 and 60.6, neither does, so the clear and the first
    // circle show through. The gap leaves rows 40 to 69 open, and the short clip leaves rows 30 to
    // 59 open.
    const Case cases[] = {
        {"overlapping seam", 60.4f, 60.0f, 0},   {"seam on a pixel edge", 60.0f, 60.0f, 0},
        {"a partly open row", 60.4f, 60.6f, 0},  {"a gap", 40.0f, 70.0f, 0},
        {"sky clipped short", 60.0f, 60.0f, 30},
    };
    const Color clear{0.2f, 0.6f, 0.3f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Add(Shape(ShapeKind::Circle, 10, 10, 80, 80, Color{0.9f, 0.2f, 0.1f, 0.7f}));  // under the bands
        DrawCommand sky = Shape(ShapeKind::Gradient, -5, 0, 110, c.seamTop, Color{0.1f, 0.1f, 0.4f, 1});
        sky.color2 = Color{0.8f, 0.4f, 0.5f, 1};
        if (c.skyClipBottom > 0) sky.clip = {0, 0, 100, c.skyClipBottom};
        list.Add(sky);
        // The bands run from x -5 to 105, and the ground ends at y 103, so their outer edges fall
        // off the buffer and only the seam can leave a row partly covered.
        list.Add(Shape(ShapeKind::Rect, -5, c.seamBottom, 110, 100 - c.seamBottom + 3, Color{0.3f, 0.3f, 0.3f, 1}));
        // Translucent and straddling the seam, so it blends with whatever the bands left beneath
        // it and would carry an error there into its own pixels.
        list.Add(Shape(ShapeKind::Circle, 30.3f, 50.2f, 20, 20, Color{1, 0.9f, 0.5f, 0.8f}));

        // The reference clears explicitly and then draws every command, so it holds the plain
        // result that Render must reproduce bit for bit.
        SoftwareRasterizer reference(100, 100);
        reference.Clear(clear);
        reference.Draw(list);
        SoftwareRasterizer raster(100, 100);
        DrawList before;  // last frame's pixels, which nothing of this frame may show
        before.Add(Shape(ShapeKind::Rect, 0, 0, 100, 100, Color{1, 0, 1, 1}));
        // Fills the buffer with opaque magenta first, so a row that Render neither clears nor
        // covers would show up as a mismatch.
        raster.Render(before, clear);
        raster.Render(list, clear);
        EXPECT_EQ(raster.Pixels(), reference.Pixels());
    }
}

TEST_F(RasterizerTest, BlendsSourceOverTheBackground) {
    raster.Clear(kBlue);
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 50, 50, kRed.WithAlpha(0.5f)));
    ExpectColor(raster, 25, 25, {0.5f, 0, 0.5f, 1});
    ExpectColor(raster, 75, 75, kBlue);
    // Drawn over the previous result: red and blue fall from 0.5 to 0.5 * 0.75 = 0.375, and green
    // gains 0.25.
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 50, 50, Color{0, 1, 0, 0.25f}));
    ExpectColor(raster, 25, 25, {0.375f, 0.25f, 0.375f, 1});
}

TEST_F(RasterizerTest, BlendsOntoATransparentBuffer) {
    raster.Clear(Color::Clear());
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 50, 50, kRed.WithAlpha(0.5f)));
    ExpectColor(raster, 10, 10, {1, 0, 0, 0.5f});  // colour kept, alpha accumulated
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 50, 50, kBlue.WithAlpha(0.5f)));
    // The buffer holds straight, not premultiplied, colour. Alpha becomes 0.5 + 0.5 * 0.5 = 0.75;
    // blue contributes 0.5 and the older red 0.25, and dividing by 0.75 gives 2/3 and 1/3.
    ExpectColor(raster, 10, 10, {1.0f / 3, 0, 2.0f / 3, 0.75f});
}

TEST_F(RasterizerTest, LaterCommandsDrawOnTop) {
    DrawList list;
    list.Add(Shape(ShapeKind::Rect, 0, 0, 60, 60, kRed));
    list.Add(Shape(ShapeKind::Circle, 20, 20, 60, 60, kBlue));
    raster.Render(list, kBlack);
    ExpectColor(raster, 50, 50, kBlue);
    ExpectColor(raster, 5, 5, kRed);
    ExpectColor(raster, 95, 95, kBlack);
}

TEST_F(RasterizerTest, InvisibleCommandsLeaveThePixelsAlone) {
    raster.Clear(kBlue);
    DrawCommand transparent = Shape(ShapeKind::Rect, 0, 0, 100, 100, kRed.WithAlpha(0));
    DrawCommand empty = Shape(ShapeKind::Circle, 10, 10, 0, 50, kRed);
    DrawCommand flat = Shape(ShapeKind::Rect, 0, 0, 100, 100, kRed);
    // A zero scale flattens the box to a line and leaves the matrix without an inverse, so screen
    // pixels cannot be mapped back to local coordinates.
    flat.toScreen = Affine2::Scale(0, 1);
    DrawCommand offscreen = Shape(ShapeKind::Rect, -500, 300, 100, 100, kRed);
    for (const DrawCommand& c : {transparent, empty, flat, offscreen}) raster.Draw(c);
    // Packed values are compared exactly, so even a one-step change counts. ASSERT stops at the
    // first bad pixel instead of reporting up to 10,000 of them.
    for (const uint32_t p : raster.Pixels()) ASSERT_EQ(p, pixel::Pack(kBlue));
}

// Comparisons with NaN are false, so a plain "width <= 0" test would let it through, and
// converting an out-of-range float to an integer is undefined in C++. The infinite box would
// overlap the buffer, yet it must be dropped whole rather than cut to fit.
TEST_F(RasterizerTest, AbsurdGeometryIsSkippedSafely) {
    raster.Clear(kBlue);
    const float nan = std::nanf(""), inf = INFINITY;
    DrawCommand nanSize = Shape(ShapeKind::Rect, 0, 0, nan, 10, kRed);
    DrawCommand nanMove = Shape(ShapeKind::Circle, nan, 0, 10, 10, kRed);
    DrawCommand infSize = Shape(ShapeKind::RoundedRect, 0, 0, inf, 10, kRed);
    DrawCommand farAway = Shape(ShapeKind::Rect, 1e30f, -1e30f, 10, 10, kRed);
    DrawCommand nanClip = Shape(ShapeKind::Rect, 0, 0, 10, 10, kRed);
    // The box itself is valid and opaque here, so only the clip can keep it from being drawn.
    nanClip.clip = {nan, 0, 1e30f, nan};
    for (const DrawCommand& c : {nanSize, nanMove, infSize, farAway, nanClip}) raster.Draw(c);
    for (const uint32_t p : raster.Pixels()) ASSERT_EQ(p, pixel::Pack(kBlue));
}

TEST_F(RasterizerTest, ShapesPartlyOffTheBufferAreCut) {
    // Centred on the buffer's corner (0,0) with radius 50, so just a quarter of it is visible.
    raster.Draw(Shape(ShapeKind::Circle, -50, -50, 100, 100, kRed));
    raster.Draw(Shape(ShapeKind::Rect, 90, 90, 100, 100, kBlue));
    ExpectColor(raster, 0, 0, kRed);
    ExpectColor(raster, 99, 99, kBlue);
    ExpectColor(raster, 60, 60, kBlack);
}

TEST_F(RasterizerTest, ResizeKeepsAtLeastOnePixel) {
    // Zero and negative sizes are both raised to 1. The later resize must then grow the storage to
    // 30 * 20 = 600 pixels, and the draw reaches the new last pixel (29,19).
    raster.Resize(0, -3);
    EXPECT_EQ(raster.Width(), 1);
    EXPECT_EQ(raster.Height(), 1);
    EXPECT_EQ(raster.Pixels().size(), 1u);
    raster.Resize(30, 20);
    raster.Draw(Shape(ShapeKind::Rect, 0, 0, 100, 100, kRed));
    EXPECT_EQ(raster.Pixels().size(), 600u);
    ExpectColor(raster, 29, 19, kRed);
}

}  // namespace
}  // namespace engine::render
