#pragma once
// What the span loop works out for an upright ellipse before any colour or partial fill: per
// row, the columns it can touch, the range certainly inside, and the coverage of each pixel
// outside that range. Built once for a shape at one place and size, then replayed while it stays
// there (a target's face and its ring, badges, the moon), so drawing it again costs only the
// blending. The replay runs the span loop's own steps on the stored values: the same bytes.
#include "engine/render/backend/ShapeSpans.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine::render::spans {

struct ShapeMask {
    // The shape exactly as drawn (screen map, size) on a buffer of one size.
    struct Key {
        Affine2 toScreen;
        Vec2 size;
        int width = 0, height = 0;
        bool operator==(const Key& o) const {
            const Affine2 &a = toScreen, &b = o.toScreen;
            return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty &&
                   size == o.size && width == o.width && height == o.height;
        }
    };
    struct Row {
        Span span{1, 0};                                   // columns the ellipse can touch, whole buffer
        coverage::Range inside = coverage::Range::None();  // where its coverage is 1
        Span stored{1, 0};                                 // columns whose coverage is not stored (all exactly 1)
        uint32_t first = 0;                                // the row's first stored coverage
    };

    // The alpha each stored coverage gives at one opacity: the span loop's own sum for it,
    // worked out once. The same circle is often drawn at two opacities (a ring and its fill).
    struct Alphas {
        uint32_t opacity = 256;  // none yet
        uint64_t used = 0;
        std::vector<uint8_t> bytes;  // one per stored coverage
    };

    Key key;
    bool usable = false;  // false: some pixel inside was not exactly 1, so the span loop draws it
    int y0 = 0, y1 = 0;
    std::vector<Row> rows;
    std::vector<float> coverage;
    std::vector<float> values;  // one row's coverage while building
    uint64_t used = 0;
    Alphas alphas[2];
    uint64_t alphaClock = 0;

    void Build(const Key& k, const Mapping& m, const coverage::Ellipse& shape, int rowFrom, int rowTo) {
        key = k;
        y0 = rowFrom, y1 = rowTo;
        rows.assign(static_cast<size_t>(std::max(0, y1 - y0)), Row{});
        coverage.clear();
        usable = true;
        const Span whole = RowSpan(m, m.ox, m.h * 0.5f, 0, k.width - 1);
        // Columns inside the ellipse shrunk by more than a pixel are 1 beyond doubt: not worked out.
        coverage::Discs discs{};
        coverage::Disc* disc = shape.DiscsOf(discs) ? &discs[0] : nullptr;
        if (disc) PrepareDiscs(disc, 1, m);
        for (int y = y0; y < y1; ++y) {
            Row& r = rows[static_cast<size_t>(y - y0)];
            const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
            Span span = rowY < -1 || rowY > m.h + 1 ? Span{1, 0} : whole;
            const coverage::Range outer = shape.Outer(rowY);
            if (outer.lo > -coverage::Range::kInf) span = InnerColumns(outer, rowX, m.xx, span);
            if (span.x1 < span.x0) continue;
            r.inside = shape.Inner(rowY);
            const Span inside = InnerColumns(r.inside, rowX, m.xx, span);
            const Span sure = disc ? ColumnsOf(DiscChord(*disc, rowX, rowY), span) : Span{1, 0};
            values.clear();
            for (int x = span.x0; x <= span.x1; ++x)
                values.push_back(x >= sure.x0 && x <= sure.x1
                                     ? 1.0f
                                     : shape(rowX + static_cast<float>(x) * m.xx, rowY + static_cast<float>(x) * m.xy));
            const auto at = [&](int x) { return values[static_cast<size_t>(x - span.x0)]; };
            for (int x = inside.x0; x <= inside.x1; ++x) usable = usable && at(x) == 1.0f;
            // The span loop draws nothing where coverage is 0 and a run where it is 1: the row's
            // span ends at its last pixels above 0, and its run is every 1 around the inside.
            int lo = span.x0, hi = span.x1;
            while (lo <= hi && at(lo) <= 0) ++lo;
            while (hi >= lo && at(hi) <= 0) --hi;
            if (hi < lo) continue;
            r.span = {lo, hi};
            r.stored = inside.x1 < inside.x0 ? LongestWhole(lo, hi, at) : inside;
            if (r.stored.x1 >= r.stored.x0) {
                while (r.stored.x0 > lo && at(r.stored.x0 - 1) == 1.0f) --r.stored.x0;
                while (r.stored.x1 < hi && at(r.stored.x1 + 1) == 1.0f) ++r.stored.x1;
            }
            r.first = static_cast<uint32_t>(coverage.size());
            for (int x = lo; x <= hi; ++x)
                if (x < r.stored.x0 || x > r.stored.x1) coverage.push_back(at(x));
        }
        for (Alphas& a : alphas) a.opacity = 256;
    }

    static constexpr int kRimLanes = 8;  // a rim this short is blended in one step

    // The stored coverage as alphas at `opacity` (0..255): what Edge works out per pixel
    // without a partial fill, c * 1 then c * opacity + 0.5 truncated, and 0 where it draws nothing.
    const uint8_t* AlphasAt(uint32_t opacity) {
        ++alphaClock;
        Alphas* slot = &alphas[0];
        for (Alphas& a : alphas) {
            if (a.opacity == opacity) {
                a.used = alphaClock;
                return a.bytes.data();
            }
            if (a.used < slot->used) slot = &a;
        }
        slot->opacity = opacity, slot->used = alphaClock;
        slot->bytes.resize(coverage.size() + kRimLanes);  // a rim's lanes read past its last alpha
        const auto scale = static_cast<float>(opacity);
        for (size_t i = 0; i < coverage.size(); ++i) {
            const float c = coverage[i];
            slot->bytes[i] = c > 0 ? static_cast<uint8_t>(static_cast<uint32_t>(c * scale + 0.5f)) : 0;
        }
        return slot->bytes.data();
    }

    // The longest run of columns lo..hi whose coverage is exactly 1 (none: an empty span).
    template <class At>
    static Span LongestWhole(int lo, int hi, const At& at) {
        Span best{1, 0};
        for (int x = lo; x <= hi;) {
            if (at(x) != 1.0f) {
                ++x;
                continue;
            }
            const int from = x;
            while (x <= hi && at(x) == 1.0f) ++x;
            if (x - from > best.x1 - best.x0 + 1) best = {from, x - 1};
        }
        return best;
    }

    float CoverageAt(const Row& r, int x) const {
        if (x >= r.stored.x0 && x <= r.stored.x1) return 1.0f;
        const int before = r.stored.x1 < r.stored.x0 || x < r.stored.x0
                               ? x - r.span.x0
                               : x - r.span.x0 - (r.stored.x1 - r.stored.x0 + 1);
        return coverage[r.first + static_cast<uint32_t>(before)];
    }

    // EdgePixels with the stored coverage.
    template <class Fill>
    void Edge(uint32_t* row, const Row& r, int x0, int x1, float rowX, float rowY, const Mapping& m, const Fill& fill,
              uint32_t rgba) const {
        for (int x = x0; x <= x1; ++x) {
            const float px = rowX + static_cast<float>(x) * m.xx, py = rowY + static_cast<float>(x) * m.xy;
            const float part = fill(px, py);
            if (part <= 0) continue;
            const float c = CoverageAt(r, x);
            if (c <= 0) continue;
            const float f = c * part;
            if (f <= 0) continue;
            const auto alpha = static_cast<uint32_t>(f * static_cast<float>(pixel::A(rgba)) + 0.5f);
            row[x] = pixel::BlendOver(row[x], rgba, alpha);
        }
    }

    // Edge without a partial fill, from the alphas at the colour's opacity, for columns x0..x1
    // on one side of the stored run (none of them in it). A zero alpha leaves the pixel, as
    // BlendOver does; onto opaque pixels BlendOntoOpaque gives BlendOver's bytes.
    static void EdgeAlphas(uint32_t* row, const Row& r, int x0, int x1, const uint8_t* bytes, uint32_t rgba,
                           bool opaque) {
        const bool right = r.stored.x0 <= r.stored.x1 && x0 > r.stored.x1;
        const int skipped = right ? r.stored.x1 - r.stored.x0 + 1 : 0;
        const ptrdiff_t first = ptrdiff_t{r.first} - r.span.x0 - skipped;  // column x's alpha at first + x
        if (opaque) {
            for (int x = x0; x <= x1; ++x)
                if (const uint32_t a = bytes[first + x]) row[x] = pixel::BlendOntoOpaque(row[x], rgba, a);
            return;
        }
        for (int x = x0; x <= x1; ++x) row[x] = pixel::BlendOver(row[x], rgba, bytes[first + x]);
    }

    // Columns x0..x1 where the fill's part is 1: the stored shape alone, its inside as one run.
    void Whole(uint32_t* row, const Row& r, int x0, int x1, float rowX, float rowY, const Mapping& m,
               const SolidShade& shade, bool opaque, const uint8_t* bytes) const {
        AroundInside(
            {x0, x1}, {std::max(x0, r.stored.x0), std::min(x1, r.stored.x1)},
            [&](int a, int b) { EdgeAlphas(row, r, a, b, bytes, shade.rgba, opaque); },
            [&](int a, int b) { InnerPixels(row, a, b, rowX, rowY, m, shade, opaque); });
    }

    // Edge for columns x0..x1 of a radial fill split into its runs: what it leaves at 0 skipped,
    // what it covers wholly drawn as the shape alone.
    void Edge(uint32_t* row, const Row& r, int x0, int x1, float rowX, float rowY, const Mapping& m,
              const coverage::FillRadial& fill, const SolidShade& shade, bool opaque,
              const RadialColumns::Pieces& pieces, int count, const uint8_t* bytes) const {
        for (int i = 0; i < count; ++i) {
            const RadialColumns::Piece& p = pieces[i];
            const int a = std::max(x0, p.x0), b = std::min(x1, p.x1);
            if (b < a) continue;
            if (p.part == RadialColumns::Part::Whole) Whole(row, r, a, b, rowX, rowY, m, shade, opaque, bytes);
            else if (p.part == RadialColumns::Part::Cut) Edge(row, r, a, b, rowX, rowY, m, fill, shade.rgba);
        }
    }

    // FillSpans for this shape without a partial fill, rows y0..y1 of the target: each row its
    // edge alphas either side of the stored run.
    void Draw(const PixelTarget& t, int from, int to, const SolidShade& shade) {
        const uint8_t* bytes = AlphasAt(pixel::A(shade.rgba));
        const uint32_t rgb = shade.rgba & 0x00FFFFFFu, opacity = pixel::A(shade.rgba);
#if CORVANTINE_AVX2_RUNS
        if (t.opaque && opacity > 0 && pixel::HasAvx2()) return DrawOntoOpaqueAvx2(t, from, to, shade.rgba, bytes);
#endif
        for (int y = std::max(from, y0); y < std::min(to, y1); ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const Span span{std::max(r.span.x0, t.bounds.x0), std::min(r.span.x1, t.bounds.x1 - 1)};
            if (span.x1 < span.x0) continue;
            uint32_t* row = t.Row(y);
            AroundInside(
                span, {std::max(r.stored.x0, span.x0), std::min(r.stored.x1, span.x1)},
                [&](int a, int b) { EdgeAlphas(row, r, a, b, bytes, shade.rgba, t.opaque); },
                [&](int a, int b) { pixel::BlendRun(row + a, b - a + 1, rgb, opacity, t.opaque); });
        }
    }

#if CORVANTINE_AVX2_RUNS
    // A colour's blend onto opaque pixels, worked out once for a shape's rows.
    struct OntoOpaque {
        uint32_t rgba, keep, solid;
        uint64_t source;
        __m256i sourceLanes;  // the colour's channels in 16-bit lanes, for the rims
        [[gnu::target("avx2")]] explicit OntoOpaque(uint32_t c)
            : rgba(c),
              keep(255 - pixel::A(c)),
              solid(c | 0xFF000000u),
              source(pixel::Spread(c & 0x00FFFFFFu) * pixel::A(c)),
              sourceLanes(_mm256_set1_epi64x(static_cast<long long>(pixel::Spread(c)))) {}
    };

    // Draw onto opaque pixels where the processor has AVX2: the same blends (EdgeAlphas' and
    // BlendRun's), each row's run straight into the eight-pixel steps, nothing called per row.
    [[gnu::target("avx2")]] void DrawOntoOpaqueAvx2(const PixelTarget& t, int from, int to, uint32_t rgba,
                                                    const uint8_t* bytes) const {
        const OntoOpaque colour(rgba);
        for (int y = std::max(from, y0); y < std::min(to, y1); ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const Span span{std::max(r.span.x0, t.bounds.x0), std::min(r.span.x1, t.bounds.x1 - 1)};
            if (span.x1 >= span.x0) ShapeOntoOpaqueAvx2(t.Row(y), r, span, colour, bytes);
        }
    }

    // Columns a..b of a rim, column x's alpha at bytes[first + x]: up to eight in one masked step
    // (a rim's length changes from row to row, which a loop's end mispredicts), each as
    // BlendOntoOpaque (a zero alpha keeps the pixel).
    [[gnu::target("avx2"), gnu::always_inline]] static inline void RimOntoOpaqueAvx2(uint32_t* row,
                                                                                     const uint8_t* bytes,
                                                                                     ptrdiff_t first, int a, int b,
                                                                                     const OntoOpaque& c) {
        if (b < a) return;
        if (b - a >= kRimLanes) {
            for (int x = a; x <= b; ++x)
                if (const uint32_t alpha = bytes[first + x]) row[x] = pixel::BlendOntoOpaque(row[x], c.rgba, alpha);
            return;
        }
        const __m256i inRun =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(b - a + 1), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i alpha =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + first + a)));
        int* dst = reinterpret_cast<int*>(row + a);
        const __m256i d = _mm256_maskload_epi32(dst, inRun);
        const __m256i zero = _mm256_setzero_si256();
        const __m256i spread = _mm256_mullo_epi32(alpha, _mm256_set1_epi32(0x01010101));  // the alpha in each byte
        const __m256i lo = edges::Mix(c.sourceLanes, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(spread, zero));
        const __m256i hi = edges::Mix(c.sourceLanes, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(spread, zero));
        _mm256_maskstore_epi32(
            dst, inRun, _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
    }

    // Columns `cols` of a row of the shape alone (within its span), onto opaque pixels: its rim's
    // alphas either side of the stored run, the run as one.
    [[gnu::target("avx2"), gnu::always_inline]] static inline void ShapeOntoOpaqueAvx2(uint32_t* row, const Row& r,
                                                                                       Span cols, const OntoOpaque& c,
                                                                                       const uint8_t* bytes) {
        const ptrdiff_t left = ptrdiff_t{r.first} - r.span.x0;
        const ptrdiff_t right = left - (r.stored.x1 < r.stored.x0 ? 0 : r.stored.x1 - r.stored.x0 + 1);
        const Span inner{std::max(r.stored.x0, cols.x0), std::min(r.stored.x1, cols.x1)};
        if (inner.x1 < inner.x0)
            return RimOntoOpaqueAvx2(row, bytes, r.stored.x0 <= r.stored.x1 && cols.x0 > r.stored.x1 ? right : left,
                                     cols.x0, cols.x1, c);
        RimOntoOpaqueAvx2(row, bytes, left, cols.x0, inner.x0 - 1, c);
        const int count = inner.x1 - inner.x0 + 1;
        if (c.keep != 0) pixel::BlendRunOntoOpaqueAvx2(row + inner.x0, count, c.source, c.keep);
        else if (count >= 8) pixel::FillRunAvx2(row + inner.x0, count, c.solid);
        else std::fill_n(row + inner.x0, count, c.solid);
        RimOntoOpaqueAvx2(row, bytes, right, inner.x1 + 1, cols.x1, c);
    }
#endif

    // FillSpans for this shape with a partial fill, rows y0..y1 of the target.
    template <class Fill>
    void Draw(const PixelTarget& t, const Mapping& m, int from, int to, const Fill& fill, const SolidShade& shade) {
        if constexpr (std::is_same_v<Fill, coverage::FillRadial>)
            if (fill.moreThanHalf && RadialColumns::Applies(m)) return DrawRadial(t, m, from, to, fill, shade);
        InnerMemo memo;
        for (int y = std::max(from, y0); y < std::min(to, y1); ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            Span span{std::max(r.span.x0, t.bounds.x0), std::min(r.span.x1, t.bounds.x1 - 1)};
            if (span.x1 < span.x0) continue;
            const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
            // Pixels the fill leaves at 0 are skipped by the span loop one by one; here at once.
            const coverage::Range lit = fill.Outer(rowY), range = r.inside.Intersect(fill.Inner(rowY));
            const bool remembered = memo.valid && range.lo == memo.range.lo && range.hi == memo.range.hi;
            Span inner = memo.columns;
            if (lit.lo > -coverage::Range::kInf || lit.hi < coverage::Range::kInf) {
                if (remembered) span = InnerColumns(lit, rowX, m.xx, span);
                else span = InnerColumnsOfBoth(lit, range, rowX, m.xx, span, inner);
                if (span.x1 < span.x0) continue;
            } else if (!remembered) {
                inner = InnerColumns(range, rowX, m.xx, span);
            }
            if (!remembered) memo = {range, inner, true};
            uint32_t* row = t.Row(y);
            AroundInside(
                span, inner, [&](int a, int b) { Edge(row, r, a, b, rowX, rowY, m, fill, shade.rgba); },
                [&](int a, int b) { InnerPixels(row, a, b, rowX, rowY, m, shade, t.opaque); });
        }
    }

private:
    // A radial fill past half way along level rows (its lit part reaches across most rows, its
    // inside piece per row only part of that): each row's whole span split into the fill's
    // runs, which say each column's part exactly (0, 1 or between), so no range of it is asked.
    void DrawRadial(const PixelTarget& t, const Mapping& m, int from, int to, const coverage::FillRadial& fill,
                    const SolidShade& shade) {
        const uint8_t* bytes = AlphasAt(pixel::A(shade.rgba));  // for its whole pieces
        RadialColumns columns(fill, m, {t.bounds.x0, t.bounds.x1 - 1});
#if CORVANTINE_AVX2_RUNS
        if (t.opaque && pixel::HasAvx2()) return DrawRadialOntoOpaqueAvx2(t, m, from, to, fill, shade, bytes, columns);
#endif
        for (int y = std::max(from, y0); y < std::min(to, y1); ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const Span span{std::max(r.span.x0, t.bounds.x0), std::min(r.span.x1, t.bounds.x1 - 1)};
            if (span.x1 < span.x0) continue;
            const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
            RadialColumns::Pieces pieces;
            const int count = columns.Row(rowX, rowY, span, pieces);
            Edge(t.Row(y), r, span.x0, span.x1, rowX, rowY, m, fill, shade, t.opaque, pieces, count, bytes);
        }
    }

#if CORVANTINE_AVX2_RUNS
    // DrawRadial onto opaque pixels where the processor has AVX2: whole runs as Draw's rows.
    [[gnu::target("avx2")]] void DrawRadialOntoOpaqueAvx2(const PixelTarget& t, const Mapping& m, int from, int to,
                                                          const coverage::FillRadial& fill, const SolidShade& shade,
                                                          const uint8_t* bytes, RadialColumns& columns) const {
        const OntoOpaque colour(shade.rgba);
        for (int y = std::max(from, y0); y < std::min(to, y1); ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const Span span{std::max(r.span.x0, t.bounds.x0), std::min(r.span.x1, t.bounds.x1 - 1)};
            if (span.x1 < span.x0) continue;
            const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
            RadialColumns::Pieces pieces;
            const int count = columns.Row(rowX, rowY, span, pieces);
            uint32_t* row = t.Row(y);
            for (int i = 0; i < count; ++i) {
                const RadialColumns::Piece& p = pieces[i];
                if (p.part == RadialColumns::Part::Whole) ShapeOntoOpaqueAvx2(row, r, {p.x0, p.x1}, colour, bytes);
                else if (p.part == RadialColumns::Part::Cut) Edge(row, r, p.x0, p.x1, rowX, rowY, m, fill, shade.rgba);
            }
        }
    }
#endif
};

}  // namespace engine::render::spans
