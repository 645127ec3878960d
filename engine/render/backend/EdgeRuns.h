#pragma once
// The anti-aliased edge of a solid shape several pixels a step: eight with AVX2 (the processor
// is asked once), four with SSE2. Read first:
// - Each lane does the coverage functor's own IEEE operations in the same order (no FMA, the
//   same min/max operand order, the same clamps, `+ 0.5f` and truncation of the alpha), so every
//   byte matches the pixel-by-pixel loop. Change a functor in ShapeCoverage.h, change it here.
// - A step whose pixels are not all opaque blends them one by one with BlendOver (which weighs
//   translucent ones by both alphas).
// - Runs shorter than kMinLanes stay with the caller's loop: one lane step costs more than a
//   pixel or two.
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/ShapeCoverage.h"

#include <cstdint>
#include <type_traits>

namespace engine::render::edges {

constexpr int kMinLanes = 4;

template <class Shape>
constexpr bool kHasLanes = std::is_same_v<Shape, coverage::Box> || std::is_same_v<Shape, coverage::Rounded> ||
                           std::is_same_v<Shape, coverage::Ellipse>;

#if defined(__SSE2__)
// Floats (and lane masks) four or eight at a time. Min and Max take their operands as std::min
// and std::max do, which decides the result for NaN and signed zeros.
struct F4 {
    __m128 v;
    static F4 Splat(float f) { return {_mm_set1_ps(f)}; }
};
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F4 operator/(F4 a, F4 b) { return {_mm_div_ps(a.v, b.v)}; }
inline F4 operator|(F4 a, F4 b) { return {_mm_or_ps(a.v, b.v)}; }
inline F4 operator<=(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline F4 operator<(F4 a, F4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline F4 Min(F4 a, F4 b) { return {_mm_min_ps(b.v, a.v)}; }  // b < a ? b : a
inline F4 Max(F4 a, F4 b) { return {_mm_max_ps(b.v, a.v)}; }  // a < b ? b : a
inline F4 Abs(F4 a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
inline F4 Sqrt(F4 a) { return {_mm_sqrt_ps(a.v)}; }
inline F4 Select(F4 mask, F4 a, F4 b) { return {_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v))}; }
#endif

#if CORVANTINE_AVX2_RUNS
struct F8 {
    __m256 v;
    [[gnu::target("avx2")]] static F8 Splat(float f) { return {_mm256_set1_ps(f)}; }
};
[[gnu::target("avx2")]] inline F8 operator+(F8 a, F8 b) { return {_mm256_add_ps(a.v, b.v)}; }
[[gnu::target("avx2")]] inline F8 operator-(F8 a, F8 b) { return {_mm256_sub_ps(a.v, b.v)}; }
[[gnu::target("avx2")]] inline F8 operator*(F8 a, F8 b) { return {_mm256_mul_ps(a.v, b.v)}; }
[[gnu::target("avx2")]] inline F8 operator/(F8 a, F8 b) { return {_mm256_div_ps(a.v, b.v)}; }
[[gnu::target("avx2")]] inline F8 operator|(F8 a, F8 b) { return {_mm256_or_ps(a.v, b.v)}; }
[[gnu::target("avx2")]] inline F8 operator<=(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LE_OQ)}; }
[[gnu::target("avx2")]] inline F8 operator<(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OQ)}; }
[[gnu::target("avx2")]] inline F8 Min(F8 a, F8 b) { return {_mm256_min_ps(b.v, a.v)}; }
[[gnu::target("avx2")]] inline F8 Max(F8 a, F8 b) { return {_mm256_max_ps(b.v, a.v)}; }
[[gnu::target("avx2")]] inline F8 Abs(F8 a) { return {_mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.v)}; }
[[gnu::target("avx2")]] inline F8 Sqrt(F8 a) { return {_mm256_sqrt_ps(a.v)}; }
[[gnu::target("avx2")]] inline F8 Select(F8 mask, F8 a, F8 b) { return {_mm256_blendv_ps(b.v, a.v, mask.v)}; }
#endif

// The coverage functors of ShapeCoverage.h, lane by lane. Written once for both widths: always
// inlined, so the eight-wide ones end up in the AVX2 step.
template <class V>
[[gnu::always_inline]] inline V Clamp01(const V& v) {
    return Max(Min(v, V::Splat(1.0f)), V::Splat(0.0f));  // v < 0 ? 0 : (v > 1 ? 1 : v), NaN kept
}

template <class V>
[[gnu::always_inline]] inline V Interval(const V& p, float extent) {
    const V half = V::Splat(0.5f);
    return Clamp01(Min(p + half, V::Splat(extent)) - Max(p - half, V::Splat(0.0f)));
}

template <class V>
[[gnu::always_inline]] inline V Cover(const coverage::Box& s, const V& x, const V& y) {
    return Interval(x, s.w) * Interval(y, s.h);
}

template <class V>
[[gnu::always_inline]] inline V Cover(const coverage::Rounded& s, const V& x, const V& y) {
    const V qx = Abs(x - V::Splat(s.w * 0.5f)) - V::Splat(s.w * 0.5f - s.r);
    const V qy = Abs(y - V::Splat(s.h * 0.5f)) - V::Splat(s.h * 0.5f - s.r);
    const V zero = V::Splat(0.0f);
    const V straight = (qx <= zero) | (qy <= zero);
    const V d = Sqrt(qx * qx + qy * qy) - V::Splat(s.r);
    return Select(straight, Interval(x, s.w) * Interval(y, s.h), Clamp01(V::Splat(0.5f) - d));
}

template <class V>
[[gnu::always_inline]] inline V Cover(const coverage::Ellipse& s, const V& x, const V& y) {
    const V dx = x - V::Splat(s.cx), dy = y - V::Splat(s.cy);
    const V rx2 = V::Splat(s.invRx2), ry2 = V::Splat(s.invRy2);
    const V f = dx * dx * rx2 + dy * dy * ry2 - V::Splat(1.0f);
    const V two = V::Splat(2.0f);
    const V gx = two * dx * rx2, gy = two * dy * ry2;
    const V g2 = gx * gx + gy * gy;
    const V zero = V::Splat(0.0f);
    const V flat = Select(f < zero, V::Splat(1.0f), zero);  // no slope to measure by: inside or out
    return Select(g2 < V::Splat(1e-12f), flat, Clamp01(V::Splat(0.5f) - f / Sqrt(g2)));
}

// One lane step's alphas onto pixels that are not all opaque: BlendOver's own way, one by one.
inline void BlendEach(uint32_t* dst, const int32_t* alphas, int count, uint32_t rgba) {
    for (int i = 0; i < count; ++i) dst[i] = pixel::BlendOver(dst[i], rgba, static_cast<uint32_t>(alphas[i]));
}

#if defined(__SSE2__)
// Source-over in 16-bit lanes: (s * a + d * (255 - a)) / 255 rounded, as BlendOver on opaque pixels.
inline __m128i Mix(__m128i source, __m128i d, __m128i a) {
    const __m128i full = _mm_set1_epi16(255);
    return pixel::Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(source, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}

// Columns x0 .. x1 of a row, four a step; returns the first column left for the caller (at most
// three remain).
template <class Shape>
int EdgeRunSse2(uint32_t* row, int x0, int x1, float rowX, float rowY, float xx, float xy, const Shape& shape,
                uint32_t rgba) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i source = _mm_set1_epi64x(static_cast<long long>(pixel::Spread(rgba)));
    const __m128i steps = _mm_setr_epi32(0, 1, 2, 3);
    const F4 alphaScale = F4::Splat(static_cast<float>(pixel::A(rgba)));
    int x = x0;
    for (; x + 4 <= x1 + 1; x += 4) {
        const F4 column{_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), steps))};
        const F4 px = F4::Splat(rowX) + column * F4::Splat(xx), py = F4::Splat(rowY) + column * F4::Splat(xy);
        const F4 c = Cover(shape, px, py);
        const F4 lit{_mm_cmpgt_ps(c.v, _mm_setzero_ps())};  // NaN and c <= 0 leave the pixel
        const __m128i alpha =
            _mm_and_si128(_mm_cvttps_epi32((c * alphaScale + F4::Splat(0.5f)).v), _mm_castps_si128(lit.v));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        uint32_t* dst = row + x;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) != 0xFFFF) {
            alignas(16) int32_t alphas[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(alphas), alpha);
            BlendEach(dst, alphas, 4, rgba);
            continue;
        }
        __m128i spread = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));  // the alpha in each byte of its pixel
        spread = _mm_or_si128(spread, _mm_slli_epi32(spread, 16));
        const __m128i lo = Mix(source, _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(spread, zero));
        const __m128i hi = Mix(source, _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(spread, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    return x;
}
#endif

#if CORVANTINE_AVX2_RUNS
[[gnu::target("avx2")]] inline __m256i Mix(__m256i source, __m256i d, __m256i a) {
    const __m256i full = _mm256_set1_epi16(255);
    return pixel::Div255Avx2(
        _mm256_add_epi16(_mm256_mullo_epi16(source, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
}

// Columns x0 .. x1 of a row, eight a step; the last step masks the columns past x1. Returns x1 + 1.
template <class Shape>
[[gnu::target("avx2")]] int EdgeRunAvx2(uint32_t* row, int x0, int x1, float rowX, float rowY, float xx, float xy,
                                        const Shape& shape, uint32_t rgba) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i source = _mm256_set1_epi64x(static_cast<long long>(pixel::Spread(rgba)));
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const F8 alphaScale = F8::Splat(static_cast<float>(pixel::A(rgba)));
    for (int x = x0; x <= x1; x += 8) {
        const int count = x1 - x + 1;
        const __m256i inRun = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), steps);
        const F8 column{_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), steps))};
        const F8 px = F8::Splat(rowX) + column * F8::Splat(xx), py = F8::Splat(rowY) + column * F8::Splat(xy);
        const F8 c = Cover(shape, px, py);
        const __m256i lit = _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(c.v, _mm256_setzero_ps(), _CMP_GT_OQ)),
                                             inRun);  // NaN and c <= 0 leave the pixel
        const __m256i alpha = _mm256_and_si256(_mm256_cvttps_epi32((c * alphaScale + F8::Splat(0.5f)).v), lit);
        if (_mm256_testz_si256(alpha, alpha)) continue;
        uint32_t* dst = row + x;
        const __m256i d = count >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst))
                                     : _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), inRun);
        const __m256i solid = _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_and_si256(d, opaque), opaque),
                                              _mm256_xor_si256(inRun, _mm256_set1_epi32(-1)));
        if (_mm256_movemask_epi8(solid) != -1) {
            alignas(32) int32_t alphas[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(alphas), alpha);
            BlendEach(dst, alphas, count < 8 ? count : 8, rgba);
            continue;
        }
        const __m256i spread = _mm256_mullo_epi32(alpha, _mm256_set1_epi32(0x01010101));  // alpha in each byte
        const __m256i lo = Mix(source, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(spread, zero));
        const __m256i hi = Mix(source, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(spread, zero));
        const __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
        if (count >= 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), out);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), inRun, out);
    }
    return x1 + 1;
}
#endif

// Columns x0 .. x1 of a row of a solid shape without partial fill, as many as the lanes take;
// returns the first column left for the one-by-one loop.
template <class Shape>
int EdgeRun(uint32_t* row, int x0, int x1, float rowX, float rowY, float xx, float xy, const Shape& shape,
            uint32_t rgba) {
    if (x1 - x0 + 1 < kMinLanes) return x0;
#if CORVANTINE_AVX2_RUNS
    if (pixel::HasAvx2()) return EdgeRunAvx2(row, x0, x1, rowX, rowY, xx, xy, shape, rgba);
#endif
#if defined(__SSE2__)
    return EdgeRunSse2(row, x0, x1, rowX, rowY, xx, xy, shape, rgba);
#else
    return x0;
#endif
}

}  // namespace engine::render::edges
