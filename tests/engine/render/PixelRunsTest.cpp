#include "engine/render/backend/PixelRuns.h"

#include <gtest/gtest.h>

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
            std::vector<uint32_t> dst(count), expected(count);
            for (int i = 0; i < count; ++i) {
                dst[i] = opaque ? next() | 0xFF000000u : next();
                expected[i] = pixel::BlendOver(dst[i], src, alpha);
            }
            pixel::BlendRun(dst.data(), count, src, alpha, opaque);
            ASSERT_EQ(dst, expected) << "alpha " << alpha << (opaque ? " onto opaque" : " onto translucent");
        }
    }
}

}  // namespace
