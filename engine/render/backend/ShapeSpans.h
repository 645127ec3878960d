#pragma once
// The span loop behind every shape: for each row, the columns the shape can touch, split into
// edge pixels (coverage worked out per pixel) and the inside (one run, one colour). Shapes and
// partial fills come from ShapeCoverage.h; the rasterizer picks the combination per command.
// Every pixel's value depends only on its own column and row, so drawing part of a row gives
// the same bytes as drawing all of it.
#include "engine/render/DrawList.h"
#include "engine/render/backend/EdgeRuns.h"
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/PixelTarget.h"
#include "engine/render/backend/ShapeCoverage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine::render::spans {

// Screen pixel centre -> scaled local point: P = origin + x * stepX + y * stepY.
struct Mapping {
    float ox, oy;
    float xx, xy;    // change of P per screen column
    float yx, yy;    // change of P per screen row
    float w, h;      // the box in scaled local units (pixels)
    float ixx, ixy;  // 1/xx and 1/xy (0 where the step is too small to divide by), so rows multiply
};

struct Span {
    int x0, x1;  // inclusive
};

// The mapping of a command's local box; the command must have an invertible transform.
inline Mapping MakeMapping(const DrawCommand& cmd) {
    const Affine2& f = cmd.toScreen;
    const Affine2 inv = f.Inverse();
    const float sx = std::sqrt(f.a * f.a + f.b * f.b), sy = std::sqrt(f.c * f.c + f.d * f.d);
    const Vec2 origin = inv.Apply({0.5f, 0.5f});
    Mapping m{origin.x * sx, origin.y * sy,   inv.a * sx,      inv.b * sy, inv.c * sx,
              inv.d * sy,    cmd.size.x * sx, cmd.size.y * sy, 0,          0};
    m.ixx = std::fabs(m.xx) < 1e-9f ? 0 : 1 / m.xx;
    m.ixy = std::fabs(m.xy) < 1e-9f ? 0 : 1 / m.xy;
    return m;
}

// Columns of one row whose centres fall within one pixel of the box.
inline Span RowSpan(const Mapping& m, float px, float py, int limit0, int limit1) {
    float lo = static_cast<float>(limit0), hi = static_cast<float>(limit1);
    const auto clampAxis = [&](float p, float inverse, float extent) {
        if (inverse == 0) {
            if (p < -1 || p > extent + 1) hi = lo - 1;
            return;
        }
        const float t1 = (-1 - p) * inverse, t2 = (extent + 1 - p) * inverse;
        lo = std::max(lo, std::min(t1, t2));
        hi = std::min(hi, std::max(t1, t2));
    };
    clampAxis(px, m.ixx, m.w);
    clampAxis(py, m.ixy, m.h);
    if (hi < lo) return {1, 0};
    return {std::max(limit0, static_cast<int>(std::ceil(lo))), std::min(limit1, static_cast<int>(std::floor(hi)))};
}

// Shades return the colour with its own alpha byte; coverage scales that alpha.
struct SolidShade {
    uint32_t rgba;
    uint32_t operator()(float, float) const { return rgba; }
};

// Colours in kSteps steps from `from` to `to`, from the rasterizer's kept table (the span loop
// then costs no float-to-byte conversions); without one, each step is worked out when asked.
struct GradientShade {
    static constexpr int kSteps = 1024;
    const uint32_t* table;  // kSteps entries, or nullptr
    Color from, to;
    bool leftToRight;
    float scale;  // (kSteps - 1) / extent
    static uint32_t Step(Color from, Color to, int i) {
        return pixel::Pack(Lerp(from, to, static_cast<float>(i) / (kSteps - 1)));
    }
    mutable int lastStep = -1;  // a row asks for the same step pixel after pixel
    mutable uint32_t lastColor = 0;
    // Along a row every operation here is monotonic in the column, so the step only grows or
    // only shrinks from one end of the row to the other.
    int StepAt(float x, float y) const {
        const float t = std::clamp((leftToRight ? x : y) * scale, 0.0f, static_cast<float>(kSteps - 1));
        return static_cast<int>(t + 0.5f);
    }
    uint32_t ColorOf(int i) const {
        if (table) return table[i];
        if (i != lastStep) lastStep = i, lastColor = Step(from, to, i);
        return lastColor;
    }
    uint32_t operator()(float x, float y) const { return ColorOf(StepAt(x, y)); }
};

// std::ceil and std::floor to int for finite values in int's range: the same integers, without
// the library call they are on processors the build cannot assume SSE4.1 of.
inline int CeilToInt(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v);
}
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
}

// The last column of [from, last] in the run that starts at `from`: `inRun` holds for the
// columns up to the run's end and for none after it. `guess` may be anywhere: it is checked,
// then the search gallops from it and halves what is left, so the answer is that of a walk
// pixel by pixel; a good guess costs two looks.
template <class InRun>
int RunEnd(const InRun& inRun, int from, int last, int guess) {
    int in = from, out = last + 1;  // inRun(in); out is past the run (or the row)
    guess = std::clamp(guess, from, last);
    if (guess > in) (inRun(guess) ? in : out) = guess;
    if (in == guess) {
        for (int k = 1; in + k < out; k *= 2) {
            if (!inRun(in + k)) {
                out = in + k;
                break;
            }
            in += k;
        }
    } else {
        for (int k = 1; out - k > in; k *= 2) {
            if (inRun(out - k)) {
                in = out - k;
                break;
            }
            out -= k;
        }
    }
    while (out - in > 1) {
        const int mid = in + (out - in) / 2;
        (inRun(mid) ? in : out) = mid;
    }
    return in;
}

// Columns of [span] whose pixels lie where `inner` (a range of scaled-local x) holds.
inline Span InnerColumns(coverage::Range inner, float rowX, float stepX, Span span) {
    if (inner.lo > inner.hi || std::fabs(stepX) < 1e-9f) return {1, 0};
    const float t1 = (inner.lo - rowX) / stepX, t2 = (inner.hi - rowX) / stepX;
    const float lo = std::max(static_cast<float>(span.x0), std::min(t1, t2));
    const float hi = std::min(static_cast<float>(span.x1), std::max(t1, t2));
    if (hi < lo) return {1, 0};
    return {CeilToInt(lo), FloorToInt(hi)};  // both within the span's columns
}

// InnerColumns of `outer` across `span` (returned), and in `inside` those of `inner` across that:
// the same columns as the two calls one after the other (an empty span perhaps written
// otherwise), with their four divisions in one step where the machine has SSE2. A column lies
// within both spans exactly when it lies within `span` and either range's columns, so `inner`'s
// are found across `span` too and cut to the first.
inline Span InnerColumnsOfBoth(coverage::Range outer, coverage::Range inner, float rowX, float stepX, Span span,
                               Span& inside) {
#if defined(__SSE2__)
    if (std::fabs(stepX) < 1e-9f) return inside = {1, 0}, Span{1, 0};
    // Lanes: outer.lo, outer.hi, inner.lo, inner.hi; each does InnerColumns' own operations.
    const __m128 t = _mm_div_ps(_mm_sub_ps(_mm_setr_ps(outer.lo, outer.hi, inner.lo, inner.hi), _mm_set1_ps(rowX)),
                                _mm_set1_ps(stepX));
    const __m128 t1 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 0, 2, 0)), t2 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 1, 3, 1));
    // std::min(t1, t2) and std::max(t1, t2), then std::max(x0, ...) and std::min(x1, ...).
    const __m128 lo = _mm_max_ps(_mm_min_ps(t2, t1), _mm_set1_ps(static_cast<float>(span.x0)));
    const __m128 hi = _mm_min_ps(_mm_max_ps(t2, t1), _mm_set1_ps(static_cast<float>(span.x1)));
    const int none = _mm_movemask_ps(_mm_cmplt_ps(hi, lo));  // bit 0: outer's, bit 1: inner's
    // CeilToInt of lo and FloorToInt of hi, lanes lo0, lo1, hi0, hi1.
    const __m128 v = _mm_movelh_ps(lo, hi);
    const __m128i whole = _mm_cvttps_epi32(v);
    const __m128 back = _mm_cvtepi32_ps(whole);
    const __m128i up = _mm_sub_epi32(whole, _mm_castps_si128(_mm_cmplt_ps(back, v)));
    const __m128i down = _mm_add_epi32(whole, _mm_castps_si128(_mm_cmpgt_ps(back, v)));
    alignas(16) int32_t c[4], f[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(c), up);
    _mm_store_si128(reinterpret_cast<__m128i*>(f), down);
    if (outer.lo > outer.hi || (none & 1)) return inside = {1, 0}, Span{1, 0};
    const Span trimmed{c[0], f[2]};
    if (inner.lo > inner.hi || (none & 2)) inside = {1, 0};
    else inside = {std::max(c[1], trimmed.x0), std::min(f[3], trimmed.x1)};
    return trimmed;
#else
    span = InnerColumns(outer, rowX, stepX, span);
    inside = InnerColumns(inner, rowX, stepX, span);
    return span;
#endif
}

// The stretch of a row inside the local disc, at any rotation. The chord is measured from the
// row's point nearest the centre, so far-off rows lose no precision.
inline coverage::Range DiscChord(const coverage::Disc& disc, float rowX, float rowY) {
    if (disc.invA == 0) return coverage::Range::None();
    const float ux = disc.ux, uy = disc.uy;
    const float dx = (rowX - disc.cx) * disc.kx, dy = (rowY - disc.cy) * disc.ky;
    const float t0 = -(dx * ux + dy * uy) * disc.invA;
    const float nx = dx + t0 * ux, ny = dy + t0 * uy;
    const float left = 1 - (nx * nx + ny * ny);
    if (!(left > 0)) return coverage::Range::None();
    const float half = std::sqrt(left * disc.invA);
    return {t0 - half, t0 + half};
}

// Sets what the span loop needs of each disc: a screen column's step in radii, and the rows that
// can cross the disc's part (a row's margin either way; every row where that cannot be told).
inline void PrepareDiscs(coverage::Disc* discs, int count, const Mapping& m) {
    const float invDet = 1 / (m.xx * m.yy - m.xy * m.yx);
    for (int i = 0; i < count; ++i) {
        coverage::Disc& d = discs[i];
        d.ux = m.xx * d.kx, d.uy = m.xy * d.ky;
        const float a = d.ux * d.ux + d.uy * d.uy;
        d.invA = a < 1e-12f ? 0 : 1 / a;
        const coverage::Core& p = d.part;
        // Local point -> screen row: y = (xx * (py - oy) - xy * (px - ox)) / det.
        const float mx = (p.x0 + p.x1) * 0.5f, my = (p.y0 + p.y1) * 0.5f;
        const float centre = (m.xx * (my - m.oy) - m.xy * (mx - m.ox)) * invDet;
        const float spread =
            (std::fabs(m.xy) * (p.x1 - p.x0) + std::fabs(m.xx) * (p.y1 - p.y0)) * 0.5f * std::fabs(invDet);
        constexpr float kFar = 1e9f;
        const float from = centre - spread, to = centre + spread;
        if (!(from >= -kFar && to <= kFar)) {
            d.row0 = std::numeric_limits<int>::min(), d.row1 = std::numeric_limits<int>::max();
            continue;
        }
        d.row0 = static_cast<int>(from) - 2, d.row1 = static_cast<int>(to) + 2;  // truncated: a row and more
    }
}

// The whole columns of [span] in a stretch of a row.
inline Span ColumnsOf(coverage::Range r, Span span) {
    const float lo = std::max(static_cast<float>(span.x0), r.lo), hi = std::min(static_cast<float>(span.x1), r.hi);
    if (hi < lo) return {1, 0};
    // Truncation is the floor here: a span never starts left of column 0.
    const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    return {x0 + (static_cast<float>(x0) < lo), x1};
}

// What a turned shape's rows need, worked out once per shape: the pieces of its reach (where
// coverage can be above 0) and of its inside (where it is 1). Each region is convex (an
// ellipse's reach is bounded by one convex piece), so a row's run of it is the hull of its
// pieces' stretches. The rectangles sit side by side in
// lanes, the reach's then the inside's, so a row works them out together: along each axis lane i
// bounds row y to [lo + y * step, hi + y * step] (columns, not yet whole). An axis along the rows
// (its inverse 0) holds for a whole row or none, by the row's point.
struct TurnedRows {
    static constexpr float kCoreMargin = 0.02f;  // inside rectangles well inside, whatever the rounding
    static constexpr int kLanes = 2 * coverage::kMaxCores;
    alignas(16) float lo[2][kLanes], hi[2][kLanes], step[2][kLanes], from[2][kLanes], to[2][kLanes];
    bool level[2] = {false, false};
    coverage::Discs discs{}, reachDiscs{};
    int discCount = 0, reachDiscCount = 0;
    bool trims = false;      // the shape gave its reach
    bool hasCores = false;   // and rectangles (an ellipse has only discs)
    bool reachInBox = true;  // else the row's span of the box bounds the reach too

    template <class Shape>
    void Set(const Shape& shape, const Mapping& m, bool withInside) {
        level[0] = m.ixx == 0, level[1] = m.ixy == 0;
        coverage::Cores cores{}, reach{};
        const int reachCount = shape.ReachCoresOf(reach), count = withInside ? shape.CoresOf(cores) : 0;
        for (int i = 0; i < coverage::kMaxCores; ++i) {
            SetLane(i, i < reachCount ? &reach[i] : nullptr, m, 0);
            SetLane(coverage::kMaxCores + i, i < count ? &cores[i] : nullptr, m, kCoreMargin);
        }
        reachDiscCount = shape.ReachDiscsOf(reachDiscs);
        if (withInside) discCount = shape.DiscsOf(discs);
        PrepareDiscs(discs, discCount, m);
        PrepareDiscs(reachDiscs, reachDiscCount, m);
        trims = reachCount + reachDiscCount > 0;
        reachInBox = shape.ReachInBox();
        hasCores = reachCount + count > 0;
    }

    // Row y's columns within `limits` that can be lit, and in `inner` those certainly inside.
    Span Runs(int y, float rowX, float rowY, Span limits, Span& inner) const {
        coverage::Range reach = coverage::Range::None(), inside = coverage::Range::None();
        if (hasCores) Rectangles(static_cast<float>(y), rowX, rowY, reach, inside);
        // Discs can only widen a stretch: none are asked where the rectangles already cover the
        // limits (a damage rectangle within the shape's row).
        const auto covers = [&limits](coverage::Range r) {
            return r.lo <= static_cast<float>(limits.x0) && r.hi >= static_cast<float>(limits.x1);
        };
        if (!covers(reach)) JoinDiscs(reach, reachDiscs, reachDiscCount, y, rowX, rowY);
        if (!covers(inside)) JoinDiscs(inside, discs, discCount, y, rowX, rowY);
        // Both from the limits, so neither waits for the other; the inside is within the reach.
        const Span span = ColumnsOf(reach, limits), in = ColumnsOf(inside, limits);
        inner = {std::max(in.x0, span.x0), std::min(in.x1, span.x1)};
        return span;
    }

private:
    // The hulls of row y's stretches of the reach's rectangles and of the inside's.
    [[gnu::always_inline]] void Rectangles(float fy, float rowX, float rowY, coverage::Range& reach,
                                           coverage::Range& inside) const {
        float l[kLanes], h[kLanes];
        for (int i = 0; i < kLanes; ++i) {
            l[i] = std::max(lo[0][i] + fy * step[0][i], lo[1][i] + fy * step[1][i]);
            h[i] = std::min(hi[0][i] + fy * step[0][i], hi[1][i] + fy * step[1][i]);
        }
        for (int a = 0; a < 2; ++a) {
            if (!level[a]) continue;
            const float p = a == 0 ? rowX : rowY;
            for (int i = 0; i < kLanes; ++i)
                if (p < from[a][i] || p > to[a][i]) l[i] = coverage::Range::kInf, h[i] = -coverage::Range::kInf;
        }
        for (int i = 0; i < kLanes; ++i) {  // an empty stretch joins as nothing
            const bool empty = !(l[i] <= h[i]);
            l[i] = empty ? coverage::Range::kInf : l[i], h[i] = empty ? -coverage::Range::kInf : h[i];
        }
        static_assert(coverage::kMaxCores == 2);
        reach = {std::min(l[0], l[1]), std::max(h[0], h[1])};
        inside = {std::min(l[2], l[3]), std::max(h[2], h[3])};
    }
    void SetLane(int lane, const coverage::Core* core, const Mapping& m, float margin) {
        constexpr float inf = coverage::Range::kInf;
        if (!core) {
            for (int a = 0; a < 2; ++a)
                lo[a][lane] = inf, hi[a][lane] = -inf, step[a][lane] = 0, from[a][lane] = inf, to[a][lane] = -inf;
            return;
        }
        // A row's point at column t is origin + y * rowStep + t / inverse along this axis.
        const auto axis = [&](int a, float origin, float rowStep, float inverse, float edge0, float edge1) {
            from[a][lane] = edge0 + margin, to[a][lane] = edge1 - margin;
            if (inverse == 0) {
                lo[a][lane] = -inf, hi[a][lane] = inf, step[a][lane] = 0;
                return;
            }
            const float t1 = (from[a][lane] - origin) * inverse, t2 = (to[a][lane] - origin) * inverse;
            lo[a][lane] = std::min(t1, t2), hi[a][lane] = std::max(t1, t2), step[a][lane] = -rowStep * inverse;
        };
        axis(0, m.ox, m.yx, m.ixx, core->x0, core->x1);
        axis(1, m.oy, m.yy, m.ixy, core->y0, core->y1);
    }
    static void Join(coverage::Range& hull, coverage::Range r) {
        hull = {std::min(hull.lo, r.lo), std::max(hull.hi, r.hi)};
    }
    // Discs whose part the row misses add nothing to the rectangles.
    static void JoinDiscs(coverage::Range& hull, const coverage::Disc* d, int count, int y, float rowX, float rowY) {
        for (int i = 0; i < count; ++i) {
            if (y < d[i].row0 || y > d[i].row1) continue;
            const coverage::Range r = DiscChord(d[i], rowX, rowY);
            if (r.lo <= r.hi) Join(hull, r);
        }
    }
};

// Each pixel's point comes from its own column, not a running sum, so a pixel comes out the
// same whichever part of the row is being drawn (partial redraws match full ones).
template <class Shape, class Fill, class Shade>
void EdgePixelsOneByOne(uint32_t* row, int x0, int x1, float rowX, float rowY, const Mapping& m, const Shape& shape,
                        const Fill& fill, const Shade& shade) {
    // The fill first: it is the cheaper test, and a partial fill leaves much of the box empty.
    for (int x = x0; x <= x1; ++x) {
        const float px = rowX + static_cast<float>(x) * m.xx, py = rowY + static_cast<float>(x) * m.xy;
        const float part = fill(px, py);
        if (part <= 0) continue;
        const float c = shape(px, py);
        if (c <= 0) continue;
        const float f = c * part;
        if (f <= 0) continue;
        const uint32_t color = shade(px, py);
        const auto alpha = static_cast<uint32_t>(f * static_cast<float>(pixel::A(color)) + 0.5f);
        row[x] = pixel::BlendOver(row[x], color, alpha);
    }
}

// The edge of a solid shape without partial fill goes several pixels a step (the same bytes).
template <class Shape, class Fill, class Shade>
void EdgePixels(uint32_t* row, int x0, int x1, float rowX, float rowY, const Mapping& m, const Shape& shape,
                const Fill& fill, const Shade& shade) {
    if constexpr (std::is_same_v<Fill, coverage::NoFill> && std::is_same_v<Shade, SolidShade> &&
                  edges::kHasLanes<Shape>)
        x0 = edges::EdgeRun(row, x0, x1, rowX, rowY, m.xx, m.xy, shape, shade.rgba);
    EdgePixelsOneByOne(row, x0, x1, rowX, rowY, m, shape, fill, shade);
}

template <class Shade>
void InnerPixels(uint32_t* row, int x0, int x1, float rowX, float rowY, const Mapping& m, const Shade& shade,
                 bool opaque) {
    if constexpr (std::is_same_v<Shade, SolidShade>) {
        pixel::BlendRun(row + x0, x1 - x0 + 1, shade.rgba & 0x00FFFFFFu, pixel::A(shade.rgba), opaque);
    } else {
        if (!shade.leftToRight && std::fabs(m.xy) < 1e-9f)  // one colour per row
            return InnerPixels(row, x0, x1, rowX, rowY, m,
                               SolidShade{shade(rowX + static_cast<float>(x0) * m.xx, rowY)}, opaque);
        // Turned a little, a row crosses the steps slowly (and neighbouring steps often share a
        // colour): each colour's run ends where the exact step first leaves the steps of that
        // colour, looked for where the row's rate of steps foretells. Crossing them quickly,
        // pixel by pixel.
        constexpr int kShortRun = 4;
        const auto flush = [&](int from, int to, uint32_t color) {
            if (to - from >= kShortRun)
                return pixel::BlendRun(row + from, to - from, color & 0x00FFFFFFu, pixel::A(color), opaque);
            for (int x = from; x < to; ++x) row[x] = pixel::BlendOver(row[x], color, pixel::A(color));
        };
        const auto stepAt = [&](int x) {
            const float px = rowX + static_cast<float>(x) * m.xx, py = rowY + static_cast<float>(x) * m.xy;
            return shade.StepAt(px, py);
        };
        const float start = shade.leftToRight ? rowX : rowY, along = shade.leftToRight ? m.xx : m.xy;
        const float rate = along * shade.scale;  // steps per column
        // Runs under two pixels a step cost more found than walked.
        const bool steep = !(std::fabs(rate) < 0.5f);
        const int lastStep = stepAt(x1), toward = lastStep < stepAt(x0) ? -1 : 1;
        int step = stepAt(x0);
        for (int x = x0; x <= x1;) {
            const uint32_t color = shade.ColorOf(step);
            int end = x, next = step;  // next: the step just past the run
            if (steep) {
                while (end < x1 && shade.ColorOf(next = stepAt(end + 1)) == color) ++end;
            } else {
                if (shade.table)
                    while (step != lastStep && shade.table[step + toward] == color) step += toward;
                end = x1;
                if (step != lastStep) {
                    const auto inRun = [&](int c) { return toward > 0 ? stepAt(c) <= step : stepAt(c) >= step; };
                    int guess = x;
                    const float t = (start + static_cast<float>(x) * along) * shade.scale;
                    const float left = (static_cast<float>(step) + 0.5f * static_cast<float>(toward) - t) / rate;
                    if (left >= 0) guess = left < static_cast<float>(x1 - x) ? x + static_cast<int>(left) : x1;
                    end = RunEnd(inRun, x, x1, guess);
                    if (end < x1) next = stepAt(end + 1);
                }
            }
            flush(x, end + 1, color);
            x = end + 1, step = next;
        }
    }
}

// The inner columns of the last row asked, reused while the next rows ask the same.
struct InnerMemo {
    coverage::Range range = coverage::Range::None();
    Span columns{1, 0};
    bool valid = false;
};

// A shade whose colour holds along a row (so a row's flat part can be one run).
inline bool RowConstant(const SolidShade&, const Mapping&) { return true; }
inline bool RowConstant(const GradientShade& g, const Mapping& m) { return !g.leftToRight && std::fabs(m.xy) < 1e-9f; }

// The top and bottom rows of an upright shape are only partly covered, but evenly so between
// its corners: that part is one run at the row's coverage. False when the row has no such part.
template <class Shape, class Shade>
bool FlatRow(uint32_t* row, Span span, float rowX, float rowY, const Mapping& m, const Shape& shape, const Shade& shade,
             bool opaque) {
    if (!RowConstant(shade, m)) return false;
    const Span flat = InnerColumns(shape.Flat(), rowX, m.xx, span);
    if (flat.x1 < flat.x0) return false;
    const coverage::NoFill none;
    EdgePixels(row, span.x0, flat.x0 - 1, rowX, rowY, m, shape, none, shade);
    const uint32_t color = shade(rowX + static_cast<float>(flat.x0) * m.xx, rowY);
    const float c = coverage::Interval(rowY, m.h);
    const auto alpha = static_cast<uint32_t>(c * static_cast<float>(pixel::A(color)) + 0.5f);
    pixel::BlendRun(row + flat.x0, flat.x1 - flat.x0 + 1, color & 0x00FFFFFFu, alpha, opaque);
    EdgePixels(row, flat.x1 + 1, span.x1, rowX, rowY, m, shape, none, shade);
    return true;
}

// A radial fill along rows that are exactly level, split into runs of columns where its part is
// 0 (nothing drawn), 1 (the shape alone) or between, each column exactly as its own per-pixel
// value says. Along such a row each edge's distance only rises or only falls, so it crosses 0 and
// 1 once at most: those columns are found on the per-pixel sums themselves, never by a formula
// that could round a pixel into the wrong run.
class RadialColumns {
public:
    enum class Part : uint8_t { Empty, Cut, Whole };
    struct Piece {
        int x0, x1;
        Part part;
    };
    static constexpr int kMaxPieces = 5;
    using Pieces = Piece[kMaxPieces];

    // `columns`: every span asked for lies within them.
    RadialColumns(const coverage::FillRadial& f, const Mapping& map, Span columns)
        : fill(f), m(map), whole(columns), endLevel(!(std::fabs(f.ey) < 1e-6f)), endStep(endLevel ? 1 / f.ey : 0) {}
    static bool Applies(const Mapping& m) { return m.xy == 0; }
    // A few columns (a shape's rim) cost less one by one than split into runs.
    static constexpr int kFewColumns = 12;

    // The row's runs across `span`, left to right; returns how many.
    int Row(float rowX, float rowY, Span span, Pieces& out) {
        if (span.x1 < span.x0) return 0;
        const auto px = [&](int x) { return rowX + static_cast<float>(x) * m.xx; };
        const auto py = [&](int x) { return rowY + static_cast<float>(x) * m.xy; };
        const auto column = [&](float x) { return (x - rowX) * m.ixx; };  // the column whose point is at x
        // The first column of `in` where `holds` (true or false throughout each side of one
        // column) changes, in.x1 + 1 if none; looked for from a guess (a column, in float) when
        // the ends of `in` differ.
        const auto change = [&](Span in, float guess, const auto& holds) {
            const bool first = holds(in.x0);
            if (holds(in.x1) == first) return in.x1 + 1;
            const int g = !(guess > static_cast<float>(in.x0))   ? in.x0
                          : !(guess < static_cast<float>(in.x1)) ? in.x1
                                                                 : static_cast<int>(guess);
            return RunEnd([&](int x) { return holds(x) == first; }, in.x0, in.x1, g - 1) + 1;
        };
        int cuts[4];
        int n = 0;
        const auto add = [&](int c) {  // kept in order
            if (c <= span.x0 || c > span.x1) return;
            int i = n++;
            for (; i > 0 && cuts[i - 1] > c; --i) cuts[i] = cuts[i - 1];
            cuts[i] = c;
        };
        // The start edge depends on the column alone: one search across all columns per rowX.
        if (!startValid || rowX != startRowX) {
            for (int i = 0; i < 2; ++i) {
                const float level = static_cast<float>(i);
                startCuts[i] = change(whole, column(fill.cx + level - 0.5f),
                                      [&](int x) { return Reaches(fill.AfterStart(px(x)), level); });
            }
            startValid = true, startRowX = rowX;
        }
        add(startCuts[0]), add(startCuts[1]);
        // The end edge: where ey * (px - cx) - ex * (py - cy) + 0.5 = level, foretold.
        const float across = fill.ex * (rowY - fill.cy);
        for (int i = 0; i < 2; ++i) {
            const float level = static_cast<float>(i);
            const float guess =
                endLevel ? column(fill.cx + (level - 0.5f + across) * endStep) : static_cast<float>(span.x0);
            add(change(span, guess, [&](int x) { return Reaches(fill.BeforeEnd(px(x), py(x)), level); }));
        }
        int count = 0, from = span.x0;
        for (int i = 0; i <= n; ++i) {
            const int to = i < n ? cuts[i] - 1 : span.x1;
            if (to < from) continue;
            const float part = fill(px(from), py(from));
            const Part kind = part <= 0 ? Part::Empty : part >= 1 ? Part::Whole : Part::Cut;
            if (count > 0 && out[count - 1].part == kind) out[count - 1].x1 = to;
            else out[count++] = {from, to, kind};
            from = to + 1;
        }
        return count;
    }

private:
    // Whether the part at an edge's distance d is above 0 (level 0) or 1 (level 1).
    static bool Reaches(float d, float level) { return level > 0 ? d + 0.5f >= 1 : d + 0.5f > 0; }

    coverage::FillRadial fill;
    Mapping m;
    Span whole;
    bool startValid = false;
    float startRowX = 0;
    int startCuts[2] = {0, 0};  // where the start edge's part leaves 0, and reaches 1
    bool endLevel;              // the end edge crosses rows (else a guess is the span's start)
    float endStep;              // 1 / ey: the end edge's columns foretold by a multiply
};

// A row's columns of `span` around its inside run: `edge` takes those either side, `inside` the
// run; with no run the whole span is edge.
template <class Edge, class Inside>
void AroundInside(Span span, Span inner, const Edge& edge, const Inside& inside) {
    if (inner.x1 < inner.x0) return edge(span.x0, span.x1);
    if (span.x0 < inner.x0) edge(span.x0, inner.x0 - 1);
    inside(inner.x0, inner.x1);
    if (inner.x1 < span.x1) edge(inner.x1 + 1, span.x1);
}

template <class Shape, class Fill, class Shade>
void FillSpans(const PixelTarget& t, const Mapping& m, int y0, int y1, Shape shape, Fill fill, Shade shade) {
    const bool rowsAreLevel = std::fabs(m.xy) < 1e-9f;  // local y constant along a row
    // Without rotation every row starts at the same local x, so the span and the inner columns
    // repeat from row to row: work them out once.
    const bool upright = rowsAreLevel && m.yx == 0;
    Span uprightSpan{1, 0};
    if (upright) uprightSpan = RowSpan(m, m.ox, m.h * 0.5f, t.bounds.x0, t.bounds.x1 - 1);
    InnerMemo memo;
    // Rotated shapes trim their rows to their reach and find their inside from its pieces
    // (partial fills keep the per-pixel path there).
    TurnedRows turned;
    if (!rowsAreLevel) turned.Set(shape, m, std::is_same_v<Fill, coverage::NoFill>);
    // A radial fill on level rows: its runs, and within those it covers wholly the shape's
    // inside pieces (certainly inside) as runs too.
    constexpr bool radial = std::is_same_v<Fill, coverage::FillRadial>;
    auto columns = [&] {
        if constexpr (radial) return RadialColumns(fill, m, {t.bounds.x0, t.bounds.x1 - 1});
        else return 0;
    }();
    const bool radialRuns = radial && rowsAreLevel && RadialColumns::Applies(m);
    if (radialRuns) turned.Set(shape, m, true);
    for (int y = y0; y < y1; ++y) {
        const float rowX = m.ox + static_cast<float>(y) * m.yx;
        const float rowY = m.oy + static_cast<float>(y) * m.yy;
        Span span, inner{1, 0};
        if (upright) span = rowY < -1 || rowY > m.h + 1 ? Span{1, 0} : uprightSpan;
        else if (!rowsAreLevel && turned.trims)
            span = turned.Runs(y, rowX, rowY,
                               turned.reachInBox ? Span{t.bounds.x0, t.bounds.x1 - 1}
                                                 : RowSpan(m, rowX, rowY, t.bounds.x0, t.bounds.x1 - 1),
                               inner);
        else span = RowSpan(m, rowX, rowY, t.bounds.x0, t.bounds.x1 - 1);
        if (span.x1 < span.x0) continue;
        if (rowsAreLevel) {
            // The span cut to the shape's reach, and the inner columns within it.
            const coverage::Range outer = shape.Outer(rowY), range = shape.Inner(rowY).Intersect(fill.Inner(rowY));
            const bool remembered = upright && memo.valid && range.lo == memo.range.lo && range.hi == memo.range.hi;
            if (remembered) inner = memo.columns;
            if (outer.lo > -coverage::Range::kInf) {
                if (remembered) span = InnerColumns(outer, rowX, m.xx, span);
                else span = InnerColumnsOfBoth(outer, range, rowX, m.xx, span, inner);
            } else if (!remembered) {
                inner = InnerColumns(range, rowX, m.xx, span);
            }
            if (span.x1 < span.x0) continue;
            if (!remembered) memo = {range, inner, upright};
        }
        uint32_t* row = t.Row(y);
        const auto inside = [&](int a, int b) { InnerPixels(row, a, b, rowX, rowY, m, shade, t.opaque); };
        if constexpr (radial) {
            if (radialRuns) {
                const auto wholeEdge = [&](int a, int b) {  // where the fill's part is 1
                    EdgePixels(row, a, b, rowX, rowY, m, shape, coverage::NoFill{}, shade);
                };
                const auto side = [&](int a, int b) {
                    if (b - a < RadialColumns::kFewColumns)
                        return EdgePixels(row, a, b, rowX, rowY, m, shape, fill, shade);
                    RadialColumns::Pieces pieces;
                    const int count = columns.Row(rowX, rowY, {a, b}, pieces);
                    for (int i = 0; i < count; ++i) {
                        const Span p{std::max(a, pieces[i].x0), std::min(b, pieces[i].x1)};
                        if (p.x1 < p.x0 || pieces[i].part == RadialColumns::Part::Empty) continue;
                        if (pieces[i].part == RadialColumns::Part::Cut) {
                            EdgePixels(row, p.x0, p.x1, rowX, rowY, m, shape, fill, shade);
                            continue;
                        }
                        Span sure{1, 0};
                        turned.Runs(y, rowX, rowY, p, sure);
                        AroundInside(p, sure, wholeEdge, inside);
                    }
                };
                AroundInside(span, inner, side, inside);
                continue;
            }
        }
        if constexpr (std::is_same_v<Fill, coverage::NoFill>)
            if (inner.x1 < inner.x0 && rowsAreLevel && FlatRow(row, span, rowX, rowY, m, shape, shade, t.opaque))
                continue;
        AroundInside(
            span, inner, [&](int a, int b) { EdgePixels(row, a, b, rowX, rowY, m, shape, fill, shade); }, inside);
    }
}

// One row of an upright shape's straight band, worked out once: each row there has the same
// span, the same inner columns and the same coverage at each edge column (the functor's value is
// Interval(px, w) * 1 in every such row), so a row costs its edge blends and one run. The colour
// may change from row to row (a top-to-bottom gradient), never along one.
class BandRow {
public:
    static constexpr int kMaxEdge = 8;  // more edge columns than this: the shape is not worth it

    // From row `rowY`, one of the band's, across the upright span; false when the row does not
    // fit or gains nothing.
    template <class Shape>
    bool Make(const Mapping& m, Span span, float rowX, float rowY, const Shape& shape) {
        if (span.x1 < span.x0) return false;
        inner = InnerColumns(shape.Inner(rowY), rowX, m.xx, span);
        count = 0;
        const auto edge = [&](int from, int to) {
            for (int x = from; x <= to; ++x) {
                const float px = rowX + static_cast<float>(x) * m.xx, py = rowY + static_cast<float>(x) * m.xy;
                const float c = shape(px, py);
                if (!(c > 0)) continue;
                if (count == kMaxEdge) return false;
                columns[count] = x, coverage[count] = c, ++count;
            }
            return true;
        };
        if (inner.x1 < inner.x0) return edge(span.x0, span.x1) && count > 0;
        // Without edge pixels in the drawn part (a backdrop wider than the screen) the span loop's
        // row is just as quick.
        return edge(span.x0, inner.x0 - 1) && edge(inner.x1 + 1, span.x1) && count > 0;
    }

    // Rows [ya, yb) of the band in `color` (its own alpha byte the opacity).
    void Draw(const PixelTarget& t, int ya, int yb, uint32_t color) const {
        const int run = inner.x1 - inner.x0 + 1;
        const uint32_t rgb = color & 0x00FFFFFFu, a = pixel::A(color);
        uint32_t alphas[kMaxEdge];
        for (int i = 0; i < count; ++i) alphas[i] = static_cast<uint32_t>(coverage[i] * static_cast<float>(a) + 0.5f);
        if (!t.opaque) {
            for (int y = ya; y < yb; ++y) {
                uint32_t* row = t.Row(y);
                for (int i = 0; i < count; ++i) row[columns[i]] = pixel::BlendOver(row[columns[i]], color, alphas[i]);
                if (run > 0) pixel::BlendRun(row + inner.x0, run, rgb, a, false);
            }
            return;
        }
        // Onto opaque pixels without BlendOver's tests (at 255 it keeps nothing of the pixel and
        // gives the colour itself; at 0 the pixel itself).
        for (int y = ya; y < yb; ++y) {
            uint32_t* row = t.Row(y);
            for (int i = 0; i < count; ++i) row[columns[i]] = pixel::BlendOntoOpaque(row[columns[i]], color, alphas[i]);
            if (run <= 0 || a == 0) continue;
            if (a >= 255) pixel::FillRun(row + inner.x0, run, color | 0xFF000000u);
            else pixel::BlendRunOntoOpaque(row + inner.x0, run, rgb, a);
        }
    }

private:
    Span inner{1, 0};
    int count = 0;
    int columns[kMaxEdge];
    float coverage[kMaxEdge];  // above 0
};

// An upright box or rounded rect whose colour holds along each row, without partial fill: the
// rows of its straight band from one BandRow, the others through FillSpans.
template <class Shape, class Shade>
void UprightSpans(const PixelTarget& t, const Mapping& m, int y0, int y1, const Shape& shape, const Shade& shade) {
    const coverage::NoFill none;
    // Both side edges outside the drawn part (a backdrop wider than the screen): no band to keep.
    const Span span = RowSpan(m, m.ox, m.h * 0.5f, t.bounds.x0, t.bounds.x1 - 1);
    const float first = m.ox + static_cast<float>(span.x0) * m.xx, last = m.ox + static_cast<float>(span.x1) * m.xx;
    if (std::min(first, last) > 0.5f && std::max(first, last) < m.w - 0.5f)
        return FillSpans(t, m, y0, y1, shape, none, shade);
    BandRow band;
    enum class Band : uint8_t { Unknown, Made, Unfit } state = Band::Unknown;
    const float rowX = m.ox + static_cast<float>(y0) * m.yx;  // every row's (m.yx == 0)
    const auto rowY = [&](int y) { return m.oy + static_cast<float>(y) * m.yy; };
    int from = y0;  // the first row not drawn yet
    for (int y = y0; y < y1;) {
        if (!shape.StraightRow(rowY(y))) {
            ++y;
            continue;
        }
        if (state == Band::Unknown) state = band.Make(m, span, rowX, rowY(y), shape) ? Band::Made : Band::Unfit;
        if (state == Band::Unfit) break;
        int end = y + 1;
        while (end < y1 && shape.StraightRow(rowY(end))) ++end;
        if (from < y) FillSpans(t, m, from, y, shape, none, shade);
        if constexpr (std::is_same_v<Shade, SolidShade>) {
            band.Draw(t, y, end, shade.rgba);
        } else {
            // A top-to-bottom step asks the row alone, whichever column (asked by step, not through
            // the shade's call, which the span loop wants inlined).
            uint32_t color = shade.ColorOf(shade.StepAt(rowX, rowY(y))), next = 0;
            for (int row = y; row < end;) {  // rows of one colour together
                int last = row + 1;
                while (last < end && (next = shade.ColorOf(shade.StepAt(rowX, rowY(last)))) == color) ++last;
                band.Draw(t, row, last, color);
                row = last, color = next;
            }
        }
        from = y = end;
    }
    if (from < y1) FillSpans(t, m, from, y1, shape, none, shade);
}

template <class Shape, class Shade>
void WithFill(const DrawCommand& cmd, const PixelTarget& t, const Mapping& m, int y0, int y1, Shape shape,
              Shade shade) {
    const float amount = Clamp01(cmd.fillAmount);
    const FillMethod method = amount >= 1 ? FillMethod::None : cmd.fill;
    switch (method) {
        case FillMethod::Horizontal: return FillSpans(t, m, y0, y1, shape, coverage::FillLeft{amount * m.w}, shade);
        case FillMethod::Vertical:
            return FillSpans(t, m, y0, y1, shape, coverage::FillBottom{m.h * (1 - amount)}, shade);
        case FillMethod::Radial360:
            return FillSpans(t, m, y0, y1, shape, coverage::FillRadial::Make(m.w, m.h, amount), shade);
        case FillMethod::None: break;
    }
    if constexpr (std::is_same_v<Shape, coverage::Box> || std::is_same_v<Shape, coverage::Rounded>)
        if (m.xy == 0 && m.yx == 0 && RowConstant(shade, m)) return UprightSpans(t, m, y0, y1, shape, shade);
    FillSpans(t, m, y0, y1, shape, coverage::NoFill{}, shade);
}

}  // namespace engine::render::spans
