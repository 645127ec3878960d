#pragma once
// Runs of pixels that share one colour and one opacity: the inside of every shape. Four pixels
// a step where the machine has SSE2, one otherwise; both give the same bytes as BlendOver.
#include "engine/render/backend/PixelTarget.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render::pixel {

// Source-over of colour `src` at opacity `alpha` (1..254) onto `count` opaque pixels.
inline void BlendRunOntoOpaque(uint32_t* dst, int count, uint32_t src, uint32_t alpha) {
    const uint64_t source = Spread(src) * alpha;
    const uint32_t keep = 255 - alpha;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i srcLanes = _mm_set1_epi64x(static_cast<long long>(source));  // two pixels of 16-bit lanes
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto div255 = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_add_epi16(srcLanes, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLanes));
        const __m128i hi = _mm_add_epi16(srcLanes, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepLanes));
        const __m128i out = _mm_or_si128(_mm_packus_epi16(div255(lo), div255(hi)), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) dst[i] = Gather(Div255Lanes(source + Spread(dst[i]) * keep)) | 0xFF000000u;
}

// The same run onto any destination (translucent ones weigh by both alphas).
inline void BlendRun(uint32_t* dst, int count, uint32_t src, uint32_t alpha, bool destinationOpaque) {
    if (count <= 0 || alpha == 0) return;
    if (alpha >= 255) {
        std::fill(dst, dst + count, src | 0xFF000000u);
        return;
    }
    if (destinationOpaque) return BlendRunOntoOpaque(dst, count, src, alpha);
    for (int i = 0; i < count; ++i) dst[i] = BlendOver(dst[i], src, alpha);
}

}  // namespace engine::render::pixel
