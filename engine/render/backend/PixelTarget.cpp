/*
 * Blends a colour onto a pixel with alpha below 255, each side weighted by its share of the
 * resulting alpha.
 */
#include "engine/render/backend/PixelTarget.h"

namespace engine::render::pixel {

uint32_t BlendOverTranslucent(uint32_t dst, uint32_t src, uint32_t alpha) {
    const uint32_t dw = Div255(A(dst) * (255 - alpha));
    const uint32_t outA = alpha + dw;
    // With both alphas zero, mix would divide by zero.
    if (outA == 0) return 0;
    const auto mix = [&](uint32_t s, uint32_t d) { return (s * alpha + d * dw + outA / 2) / outA; };
    return Make(mix(R(src), R(dst)), mix(G(src), G(dst)), mix(B(src), B(dst)), outA);
}

}  // namespace engine::render::pixel
