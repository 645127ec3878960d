#pragma once
// Runs of pixels that share one colour and one opacity: the inside of every shape. Eight pixels
// a step where the processor has AVX2, four with SSE2, one otherwise; all give the same bytes as
// BlendOver.
#include "engine/render/backend/PixelTarget.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CORVANTINE_AVX2_RUNS 1
#endif

namespace engine::render::pixel {

// x / 255 rounded in every 16-bit lane (x at most 255 * 255), as Div255: for y = x + 128,
// (y * 257) >> 16 is (y + (y >> 8)) >> 8, one multiply in place of two shifts and an add.
#if defined(__SSE2__)
inline __m128i Div255Sse2(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#endif
#if CORVANTINE_AVX2_RUNS
// Div255Avx2 of x given as x + 128 (a sum that can take the 128 in one of its terms).
[[gnu::target("avx2")]] inline __m256i Div255HalfAddedAvx2(__m256i y) {
    return _mm256_mulhi_epu16(y, _mm256_set1_epi16(257));
}
[[gnu::target("avx2")]] inline __m256i Div255Avx2(__m256i x) {
    return Div255HalfAddedAvx2(_mm256_add_epi16(x, _mm256_set1_epi16(128)));
}
#endif

#if CORVANTINE_AVX2_RUNS
// Eight pixels a step where the processor has AVX2 (asked once), the last few masked; the same
// bytes as below.
[[gnu::target("avx2")]] inline int BlendRunOntoOpaqueAvx2(uint32_t* dst, int count, uint64_t source, uint32_t keep) {
    const __m256i zero = _mm256_setzero_si256();
    // The source's lanes carry Div255's 128 (each still at most 255 * 255 + 128 with d * keep).
    const __m256i srcLanes = _mm256_set1_epi64x(static_cast<long long>(source + 0x0080008000800080ull));
    const __m256i keepLanes = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = _mm256_add_epi16(srcLanes, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keepLanes));
        const __m256i hi = _mm256_add_epi16(srcLanes, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keepLanes));
        const __m256i out =
            _mm256_or_si256(_mm256_packus_epi16(Div255HalfAddedAvx2(lo), Div255HalfAddedAvx2(hi)), opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    if (i < count) {  // the last 1..7 pixels in one masked step: nothing past the run is read or written
        const __m256i inRun =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), inRun);
        const __m256i lo = _mm256_add_epi16(srcLanes, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keepLanes));
        const __m256i hi = _mm256_add_epi16(srcLanes, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keepLanes));
        const __m256i out =
            _mm256_or_si256(_mm256_packus_epi16(Div255HalfAddedAvx2(lo), Div255HalfAddedAvx2(hi)), opaque);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), inRun, out);
    }
    return count;
}

inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Thirty-two pixels a step, then eight; a last store that overlaps the one before ends the run
// (writing a pixel twice with one value is writing it once). `count` is at least 8.
[[gnu::target("avx2")]] inline void FillRunAvx2(uint32_t* dst, int count, uint32_t value) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 16), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 24), v);
    }
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
    if (i < count) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + count - 8), v);
}
#endif

// `count` pixels set to `value`: clears, bands and opaque runs. g++ at -O2 leaves std::fill one
// pixel a step, several times slower than the machine's stores.
// Short runs (a small shape's rows) are most of them: no run ends one pixel at a time.
inline void FillRun(uint32_t* dst, int count, uint32_t value) {
#if CORVANTINE_AVX2_RUNS
    if (count >= 8 && HasAvx2()) return FillRunAvx2(dst, count, value);
#endif
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        int i = 0;
        for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        if (i < count) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + count - 4), v);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) dst[i] = value;
}

// Source-over of colour `src` at opacity `alpha` (1..254) onto `count` opaque pixels.
inline void BlendRunOntoOpaque(uint32_t* dst, int count, uint32_t src, uint32_t alpha) {
    const uint64_t source = Spread(src) * alpha;
    const uint32_t keep = 255 - alpha;
    int i = 0;
#if CORVANTINE_AVX2_RUNS
    if (count >= 4 && HasAvx2()) i = BlendRunOntoOpaqueAvx2(dst, count, source, keep);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i srcLanes = _mm_set1_epi64x(static_cast<long long>(source));  // two pixels of 16-bit lanes
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {  // what the wider steps left
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_add_epi16(srcLanes, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLanes));
        const __m128i hi = _mm_add_epi16(srcLanes, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepLanes));
        const __m128i out = _mm_or_si128(_mm_packus_epi16(Div255Sse2(lo), Div255Sse2(hi)), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) dst[i] = BlendOntoOpaque(dst[i], src, alpha);
}

#if CORVANTINE_AVX2_RUNS
// Four label pixels (16-bit lanes) over four destination pixels, as BlendImageOntoOpaque.
[[gnu::target("avx2")]] inline __m256i BlendLabelLanesAvx2(__m256i s, __m256i d, __m256i labelAlpha, bool fullLabel) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    if (!fullLabel) a = Div255Avx2(_mm256_mullo_epi16(a, labelAlpha));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return Div255Avx2(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, keep)));
}

// BlendImageOntoOpaque eight pixels a step; the caller does what is left.
[[gnu::target("avx2")]] inline int BlendImageOntoOpaqueAvx2(uint32_t* dst, const uint32_t* src, int count,
                                                            uint32_t alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i labelAlpha = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool fullLabel = alpha >= 255;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, opaque)) continue;  // no ink
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo =
            BlendLabelLanesAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), labelAlpha, fullLabel);
        const __m256i hi =
            BlendLabelLanesAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), labelAlpha, fullLabel);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    return i;
}
#endif

// Label pixels (straight alpha, times `alpha` 0..255) onto opaque pixels: the bytes of BlendOver
// for each, eight or four at a time where the machine has AVX2 or SSE2.
inline void BlendImageOntoOpaque(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    int i = 0;
#if CORVANTINE_AVX2_RUNS
    if (count >= 8 && HasAvx2()) i = BlendImageOntoOpaqueAvx2(dst, src, count, alpha);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i labelAlpha = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Each pixel's alpha (lane 3 of its four) in all four lanes.
    const auto spreadAlpha = [](__m128i px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); };
    const auto blend = [&](__m128i s, __m128i d) {
        __m128i a = spreadAlpha(s);
        if (alpha < 255) a = Div255Sse2(_mm_mullo_epi16(a, labelAlpha));
        return Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;  // no ink
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t a = A(src[i]);
        if (a) dst[i] = BlendOver(dst[i], src[i] & 0x00FFFFFFu, alpha >= 255 ? a : Div255(a * alpha));
    }
}

// Copies `count` pixels with red and blue exchanged (ARGB8888 <-> ABGR8888), for windows that
// want the other order.
inline void SwapRedBlue(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i swapped = _mm_or_si128(
            _mm_and_si128(p, greenAlpha),
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16), _mm_and_si128(_mm_srli_epi32(p, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), swapped);
    }
#endif
    for (; i < count; ++i) {
        const uint32_t p = src[i];
        dst[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu);
    }
}

// BlendRun onto pixels that are not all opaque.
inline void BlendRunOntoAny(uint32_t* dst, int count, uint32_t src, uint32_t alpha) {
    for (int i = 0; i < count; ++i) dst[i] = BlendOver(dst[i], src, alpha);
}

// The same run onto any destination (translucent ones weigh by both alphas). Asked for once a
// row by every shape: where the processor has AVX2 the row goes straight to its eight-pixel
// steps, one call.
[[gnu::always_inline]] inline void BlendRun(uint32_t* dst, int count, uint32_t src, uint32_t alpha,
                                            bool destinationOpaque) {
    if (count <= 0 || alpha == 0) return;
#if CORVANTINE_AVX2_RUNS
    if (count >= 8 && HasAvx2()) {
        if (alpha >= 255) return FillRunAvx2(dst, count, src | 0xFF000000u);
        if (destinationOpaque) {
            BlendRunOntoOpaqueAvx2(dst, count, Spread(src) * alpha, 255 - alpha);
            return;
        }
    }
#endif
    if (alpha >= 255) return FillRun(dst, count, src | 0xFF000000u);
    if (destinationOpaque) return BlendRunOntoOpaque(dst, count, src, alpha);
    BlendRunOntoAny(dst, count, src, alpha);
}

}  // namespace engine::render::pixel
