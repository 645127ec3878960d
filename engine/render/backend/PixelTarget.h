#pragma once
// The pixel format every software backend shares, and straight-alpha source-over blending.
// A pixel is B | G<<8 | R<<16 | A<<24 (SDL_PIXELFORMAT_ARGB8888, the usual desktop window
// surface), so showing a frame copies rows as they are. Rows run top to bottom.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace engine::render {

// Half-open pixel rectangle [x0,x1) x [y0,y1).
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    PixelBounds bounds;   // where drawing may land (buffer and clip rect)
    bool opaque = false;  // every pixel has alpha 255 (an opaque clear): blends skip the alpha maths
    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * width; }
};

namespace pixel {

constexpr uint32_t R(uint32_t p) { return (p >> 16) & 0xFFu; }
constexpr uint32_t G(uint32_t p) { return (p >> 8) & 0xFFu; }
constexpr uint32_t B(uint32_t p) { return p & 0xFFu; }
constexpr uint32_t A(uint32_t p) { return p >> 24; }
constexpr uint32_t Make(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

inline uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }
inline uint32_t Pack(Color c) { return Make(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }
inline Color Unpack(uint32_t p) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(R(p)) * k, static_cast<float>(G(p)) * k, static_cast<float>(B(p)) * k,
            static_cast<float>(A(p)) * k};
}

// x / 255 rounded, exact for every x in [0, 255*255].
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The four channels spread into 16-bit lanes, so one multiply blends them all.
constexpr uint64_t Spread(uint32_t p) {
    return (p & 0xFFull) | (uint64_t{p} & 0xFF00ull) << 8 | (uint64_t{p} & 0xFF0000ull) << 16 |
           (uint64_t{p} & 0xFF000000ull) << 24;
}
constexpr uint32_t Gather(uint64_t e) {
    return static_cast<uint32_t>((e & 0xFF) | ((e >> 8) & 0xFF00) | ((e >> 16) & 0xFF0000) | ((e >> 24) & 0xFF000000));
}
// Div255 in every lane; each lane must hold at most 255*255.
constexpr uint64_t Div255Lanes(uint64_t x) {
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
    x += 0x0080008000800080ull;
    return ((x + ((x >> 8) & kLow)) >> 8) & kLow;
}

// Source-over of colour `src` (its alpha byte ignored) at `alpha` (0..255) onto an opaque pixel,
// without BlendOver's tests. Red and blue, then green (the alpha lane is overwritten), go as two
// 16-bit lanes of a 32-bit word: each lane's s * a + d * (255 - a) is at most 255 * 255.
constexpr uint32_t BlendOntoOpaque(uint32_t dst, uint32_t src, uint32_t alpha) {
    constexpr uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00800080u;
    const auto mix = [alpha](uint32_t s, uint32_t d) {
        const uint32_t x = s * alpha + d * (255 - alpha) + kHalf;  // Div255 in each lane
        return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
    };
    return mix(src & kLanes, dst & kLanes) | mix((src >> 8) & kLanes, (dst >> 8) & kLanes) << 8 | 0xFF000000u;
}

// Translucent destination (text images, clear backgrounds): weight by both alphas.
uint32_t BlendOverTranslucent(uint32_t dst, uint32_t src, uint32_t alpha);

// Source-over of colour `src` (its alpha byte ignored) at opacity `alpha` (0..255) onto `dst`.
inline uint32_t BlendOver(uint32_t dst, uint32_t src, uint32_t alpha) {
    if (alpha == 0) return dst;
    if (alpha >= 255) return src | 0xFF000000u;
    if (A(dst) != 255) [[unlikely]]
        return BlendOverTranslucent(dst, src, alpha);
    return BlendOntoOpaque(dst, src, alpha);
}

}  // namespace pixel
}  // namespace engine::render
