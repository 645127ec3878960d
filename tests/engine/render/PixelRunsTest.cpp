#include "engine/render/backend/PixelRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace engine::render;

// The run blend (four pixels a step) must give the bytes of the per-pixel blend for every
// opacity, on runs whose lengths leave a remainder, onto opaque and translucent destinations.
TEST(PixelRuns, RunBlendMatchesThePerPixelBlend) {
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return seed;
    };
    for (const bool opaque : {true, false}) {
        for (uint32_t alpha = 0; alpha <= 255; ++alpha) {
            const uint32_t src = next() & 0x00FFFFFFu;
            const int count = 1 + static_cast<int>(next() % 23);
            std::vector<uint32_t> dst(count + 8, 0x5A5A5A5Au), expected = dst;  // what follows the run stays
            for (int i = 0; i < count; ++i) {
                dst[i] = opaque ? next() | 0xFF000000u : next();
                expected[i] = pixel::BlendOver(dst[i], src, alpha);
            }
            pixel::BlendRun(dst.data(), count, src, alpha, opaque);
            ASSERT_EQ(dst, expected) << "alpha " << alpha << (opaque ? " onto opaque" : " onto translucent");
        }
    }
}

// Fills write exactly their run, whatever its length and start (the vector steps leave
// remainders at both ends).
TEST(PixelRuns, FillWritesExactlyItsRun) {
    for (int start = 0; start < 9; ++start) {
        for (int count = 0; count < 80; ++count) {
            std::vector<uint32_t> dst(100, 0x11223344u), expected = dst;
            std::fill(expected.begin() + start, expected.begin() + start + count, 0xFFABCDEFu);
            pixel::FillRun(dst.data() + start, count, 0xFFABCDEFu);
            ASSERT_EQ(dst, expected) << "start " << start << ", count " << count;
        }
    }
}

// Label pixels blend eight or four at a time onto opaque pixels: the same bytes as one at a time, for
// every ink level (none, partial, solid) and label opacity.
TEST(PixelRuns, ImageBlendMatchesThePerPixelBlend) {
    uint32_t seed = 777;
    const auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return seed;
    };
    for (const uint32_t label : {255u, 254u, 128u, 1u, 0u}) {
        for (int run = 0; run < 200; ++run) {
            const int count = 1 + static_cast<int>(next() % 40);
            std::vector<uint32_t> src(count), dst(count), expected(count);
            for (int i = 0; i < count; ++i) {
                const uint32_t ink = next() % 4 == 0 ? 0 : next() % 3 == 0 ? 255 : next() & 0xFF;
                src[i] = (next() & 0x00FFFFFFu) | ink << 24;
                dst[i] = next() | 0xFF000000u;
                const uint32_t a = pixel::A(src[i]);
                expected[i] =
                    a ? pixel::BlendOver(dst[i], src[i] & 0x00FFFFFFu, label >= 255 ? a : pixel::Div255(a * label))
                      : dst[i];
            }
            pixel::BlendImageOntoOpaque(dst.data(), src.data(), count, label);
            ASSERT_EQ(dst, expected) << "label alpha " << label << ", run " << run;
        }
    }
}

#if defined(__SSE2__)
// The lanes' division by 255 (one multiply) gives Div255's rounding for every sum a blend makes.
TEST(PixelRuns, LaneDivisionBy255IsExact) {
    for (uint32_t x = 0; x <= 255 * 255; x += 8) {
        alignas(16) uint16_t in[8], out[8];
        for (uint32_t k = 0; k < 8; ++k) in[k] = static_cast<uint16_t>(std::min<uint32_t>(x + k, 255 * 255));
        _mm_store_si128(reinterpret_cast<__m128i*>(out),
                        pixel::Div255Sse2(_mm_load_si128(reinterpret_cast<const __m128i*>(in))));
        for (uint32_t k = 0; k < 8; ++k) ASSERT_EQ(out[k], pixel::Div255(in[k])) << in[k];
    }
}
#endif

TEST(PixelRuns, RedAndBlueSwapForTheWindow) {
    std::vector<uint32_t> src(11), dst(11);
    for (uint32_t i = 0; i < src.size(); ++i) src[i] = pixel::Make(i, 100 + i, 200 + i, 250 - i);
    pixel::SwapRedBlue(dst.data(), src.data(), static_cast<int>(src.size()));
    for (uint32_t i = 0; i < src.size(); ++i) EXPECT_EQ(dst[i], pixel::Make(200 + i, 100 + i, i, 250 - i)) << i;
}

}  // namespace
