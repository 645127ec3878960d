// The edge of a solid shape goes several pixels a step; every byte must be what the pixel-by-pixel
// loop gives, for each width the processor may take, on runs of every length and start, upright
// and turned, at fractional places, onto opaque and translucent pixels.
#include "engine/render/backend/EdgeRuns.h"
#include "engine/render/backend/ShapeSpans.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kW = 160, kH = 120;

// Opaque pixels of many colours; translucent ones add rows of clear pixels and scattered half
// and faint ones.
std::vector<uint32_t> Background(bool translucent) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    // The generator starts from the same non-zero value on each call, so all images of one kind
    // begin from identical pixels and can be compared byte for byte. Zero would not do as a start,
    // because xorshift maps zero to itself.
    uint32_t seed = 2463534242u;
    for (size_t i = 0; i < pixels.size(); ++i) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        uint32_t a = 0xFF;
        if (translucent) {
            const int y = static_cast<int>(i) / kW;
            // The tests run in order: rows 4, 13, 22 and so on are clear throughout, then
            // multiples of 5 become half opaque, then multiples of 7 faint. A seed divisible by 35
            // therefore gives 0x80, not 0x03.
            a = y % 9 == 4 ? 0 : seed % 5 == 0 ? 0x80 : seed % 7 == 0 ? 0x03 : 0xFF;
        }
        // Alpha goes in the top byte. The colour bits stay random even where alpha is 0, so the
        // blend also meets clear pixels that still carry colour.
        pixels[i] = (seed & 0x00FFFFFFu) | a << 24;
    }
    return pixels;
}

// How a row's columns are handed over: the one-by-one loop, or a lane width and then the loop.
enum class Way { OneByOne, Dispatch, Sse2, Avx2 };

template <class Shape>
void EdgeRow(Way way, uint32_t* row, int x0, int x1, float rowX, float rowY, const spans::Mapping& m,
             const Shape& shape, uint32_t rgba) {
    const spans::SolidShade shade{rgba};
    const coverage::NoFill none;
    // The lane cases do as much of the piece as they can and move x0 to the column they return;
    // the loop at the end then finishes from there. Dispatch returns directly, as EdgePixels is
    // handed the whole piece. Where a lane width is not compiled in, its case leaves x0 alone and
    // the loop draws everything.
    switch (way) {
        case Way::OneByOne: break;
        case Way::Dispatch: return spans::EdgePixels(row, x0, x1, rowX, rowY, m, shape, none, shade);
        case Way::Sse2:
#if defined(__SSE2__)
            if (x1 >= x0) x0 = edges::EdgeRunSse2(row, x0, x1, rowX, rowY, m.xx, m.xy, shape, rgba);
#endif
            break;
        case Way::Avx2:
#if CORVANTINE_AVX2_RUNS
            // Nothing here asks whether the processor has AVX2, so the caller must have checked
            // that before choosing this way.
            if (x1 >= x0) x0 = edges::EdgeRunAvx2(row, x0, x1, rowX, rowY, m.xx, m.xy, shape, rgba);
#endif
            break;
    }
    spans::EdgePixelsOneByOne(row, x0, x1, rowX, rowY, m, shape, none, shade);
}

// Every row's whole span (inside pixels included, outside ones too), cut into pieces of 1, 2,
// 3 ... 17 columns so each lane step meets every length and start.
template <class Shape>
std::vector<uint32_t> Draw(Way way, const DrawCommand& cmd, const Shape& shape, bool translucent) {
    std::vector<uint32_t> pixels = Background(translucent);
    const spans::Mapping m = spans::MakeMapping(cmd);
    const uint32_t rgba = pixel::Pack(cmd.color);
    int piece = 1;
    for (int y = 0; y < kH; ++y) {
        // The row's start is worked out from y each time instead of being added up row by row, so
        // rounding errors do not pile up and all ways receive the same floats.
        const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
        const spans::Span span = spans::RowSpan(m, rowX, rowY, 0, kW - 1);
        // x must advance by the old length before piece changes, or columns would be skipped. From
        // x = 0 the pieces cover 0, then 1 to 2, then 3 to 5; after 17 the length returns to 1.
        // The length carries over from row to row, so rows do not all begin with the same one, and
        // the last piece is cut at the span's end.
        for (int x = span.x0; x <= span.x1; x += piece, piece = piece % 17 + 1)
            EdgeRow(way, pixels.data() + y * kW, x, std::min(span.x1, x + piece - 1), rowX, rowY, m, shape, rgba);
    }
    return pixels;
}

template <class Shape>
void ExpectSameBytes(const DrawCommand& cmd, const Shape& shape) {
    for (const bool translucent : {false, true}) {
        // The one-by-one image is the reference, drawn once for each background and shared by the
        // three comparisons.
        const std::vector<uint32_t> expected = Draw(Way::OneByOne, cmd, shape, translucent);
        for (const Way way : {Way::Dispatch, Way::Sse2, Way::Avx2}) {
#if CORVANTINE_AVX2_RUNS
            // Running AVX2 instructions on a processor without them would end the whole test
            // program, so that way is skipped there.
            if (way == Way::Avx2 && !pixel::HasAvx2()) continue;
#endif
            const std::vector<uint32_t> got = Draw(way, cmd, shape, translucent);
            int differing = 0, first = -1;
            // Counts all differing pixels but remembers only the first, which the message turns
            // back into column and row: index 325 is column 5 of row 2.
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != expected[i]) differing += 1, first = first < 0 ? static_cast<int>(i) : first;
            EXPECT_EQ(differing, 0) << "way " << static_cast<int>(way) << (translucent ? ", translucent" : ", opaque")
                                    << ", first at " << first % kW << "," << first / kW;
        }
    }
}

TEST(EdgeRunsTest, LanesGiveTheBytesOfThePixelByPixelLoop) {
    struct Case {
        const char* name;
        ShapeKind kind;
        float width, height, radius;
    };
    // The sizes are chosen for their extremes. Thin and small shapes have edges close together,
    // the pill's radius is exactly half its width, and the large ellipse is bigger than the
    // canvas, so its rows are clipped at the sides.
    const Case cases[] = {
        {"rect", ShapeKind::Rect, 97.3f, 61.7f, 0},
        {"thin rect", ShapeKind::Rect, 140.6f, 1.3f, 0},
        {"small rect", ShapeKind::Rect, 2.6f, 3.4f, 0},
        {"rounded", ShapeKind::RoundedRect, 90.7f, 70.1f, 21.3f},
        {"small rounded", ShapeKind::RoundedRect, 9.3f, 14.1f, 3.2f},
        {"pill", ShapeKind::RoundedRect, 38.4f, 134.4f, 19.2f},
        {"barely rounded", ShapeKind::RoundedRect, 120.2f, 40.9f, 0.6f},
        {"circle", ShapeKind::Circle, 101.1f, 101.1f, 0},
        {"thin ellipse", ShapeKind::Circle, 150.1f, 11.7f, 0},
        {"needle", ShapeKind::Circle, 150.3f, 4.1f, 0},
        {"small circle", ShapeKind::Circle, 5.3f, 5.3f, 0},
        {"large ellipse", ShapeKind::Circle, 230.7f, 190.2f, 0},
    };
    for (const Case& c : cases) {
        for (const float angle : {0.0f, 0.008f, 0.3f, 0.7854f, 1.5708f, 2.9f, -0.51f}) {
            // The last alpha is one step of an 8-bit channel, where a difference in rounding
            // decides whether a pixel changes at all.
            for (const float alpha : {1.0f, 0.35f, 0.02f, 1.0f / 255}) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle) + ", alpha " + std::to_string(alpha));
                DrawCommand cmd =
                    render::testing::Shape(c.kind, 0, 0, c.width, c.height, Color{0.9f, 0.4f, 0.2f, alpha});
                // Read from right to left: the shape is centred on the origin, scaled unevenly,
                // turned about its middle, and then moved close to the centre of the canvas at a
                // fractional place.
                cmd.toScreen = Affine2::Translate(80.37f, 59.61f) * Affine2::Rotate(angle) *
                               Affine2::Scale(1.03f, 0.97f) * Affine2::Translate(-c.width / 2, -c.height / 2);
                const spans::Mapping m = spans::MakeMapping(cmd);
                switch (c.kind) {
                    case ShapeKind::Rect: ExpectSameBytes(cmd, coverage::Box{m.w, m.h}); break;
                    case ShapeKind::RoundedRect: {
                        // The radius follows the smaller of the two size ratios and is then held
                        // to half the shorter side, so that opposite corners cannot overlap.
                        const float r =
                            std::min(c.radius * std::min(m.w / c.width, m.h / c.height), std::min(m.w, m.h) * 0.5f);
                        ExpectSameBytes(cmd, coverage::Rounded{m.w, m.h, r});
                        break;
                    }
                    default: {
                        const float rx = m.w * 0.5f, ry = m.h * 0.5f;
                        ExpectSameBytes(cmd, coverage::Ellipse{rx, ry, 1 / (rx * rx), 1 / (ry * ry)});
                    }
                }
            }
        }
    }
}

// The lanes' coverage, bit for bit that of the functor (so every alpha is too), at points near
// and far, on the edges and at the centre.
#if CORVANTINE_AVX2_RUNS
template <class Shape>
[[gnu::target("avx2")]] void CoverEight(const Shape& shape, const float* x, const float* y, float* out) {
    // Reads and writes exactly eight floats. The unaligned forms are needed because the pointers
    // lead into vectors of float, which do not promise 32-byte alignment.
    _mm256_storeu_ps(out, edges::Cover(shape, edges::F8{_mm256_loadu_ps(x)}, edges::F8{_mm256_loadu_ps(y)}).v);
}
#endif

template <class Shape>
void ExpectSameCoverage(const Shape& shape, float w, float h) {
    // The loops give 9 x 8 x 4 combinations with two points each, 576 in all. The padding after
    // them keeps the count a multiple of eight if the lists change, so the last load and store
    // stay inside the vectors.
    std::vector<float> xs, ys;
    for (const float fx : {-0.7f, -0.5f, 0.0f, 0.25f, 0.4999f, 0.5f, 0.73f, 1.0f, 1.5f})
        for (const float fy : {-0.5f, 0.0f, 0.1f, 0.5f, 0.5001f, 0.9f, 1.0f, 1.2f})
            for (const float jitter : {0.0f, 0.013f, 0.37f, 0.5f}) {
                xs.push_back(fx * w + jitter), ys.push_back(fy * h - jitter);
                xs.push_back(fx * w - jitter * 3), ys.push_back(fy * h + jitter * 2);
            }
    while (xs.size() % 8) xs.push_back(0), ys.push_back(0);
    std::vector<float> got(xs.size());
    for (const bool wide : {false, true}) {
        if (wide) {
#if CORVANTINE_AVX2_RUNS
            if (!pixel::HasAvx2()) continue;
            for (size_t i = 0; i < xs.size(); i += 8) CoverEight(shape, &xs[i], &ys[i], &got[i]);
#else
            continue;
#endif
        } else {
#if defined(__SSE2__)
            for (size_t i = 0; i < xs.size(); i += 4)
                _mm_storeu_ps(&got[i],
                              edges::Cover(shape, edges::F4{_mm_loadu_ps(&xs[i])}, edges::F4{_mm_loadu_ps(&ys[i])}).v);
#else
            continue;
#endif
        }
        int differing = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            const float expected = shape(xs[i], ys[i]);
            // The bytes are compared because == would accept -0 for +0 and would reject two
            // identical NaNs.
            differing += std::memcmp(&expected, &got[i], sizeof(float)) != 0;
        }
        EXPECT_EQ(differing, 0) << (wide ? "eight" : "four") << " lanes";
    }
}

TEST(EdgeRunsTest, LaneCoverageIsTheFunctorsBitForBit) {
    for (const float w : {2.3f, 13.7f, 101.1f, 700.4f}) {
        for (const float h : {1.1f, 13.7f, 60.9f}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            ExpectSameCoverage(coverage::Box{w, h}, w, h);
            // The cap keeps the radius valid for small boxes: at 2.3 x 1.1 a radius of 30 becomes
            // 0.55.
            for (const float r : {0.3f, 3.2f, 30.0f})
                ExpectSameCoverage(coverage::Rounded{w, h, std::min(r, std::min(w, h) * 0.5f)}, w, h);
            const float rx = w * 0.5f, ry = h * 0.5f;
            ExpectSameCoverage(coverage::Ellipse{rx, ry, 1 / (rx * rx), 1 / (ry * ry)}, w, h);
        }
    }
}

}  // namespace
