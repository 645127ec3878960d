#pragma once
// Coverage of one pixel by a shape, measured in "scaled local" space: the command's local box
// stretched to screen pixels along its own axes, so [0,w] x [0,h] with one unit = one pixel.
// Each functor is inlined into the span loop; the rasterizer picks the combination per command.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render::coverage {

// Where along a row (fixed y) coverage is certainly 1, so the span loop can skip the maths.
struct Range {
    float lo, hi;
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    static constexpr Range All() { return {-kInf, kInf}; }
    static constexpr Range None() { return {kInf, -kInf}; }
    Range Intersect(Range o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

// A local rectangle where coverage is certainly 1, for rotated shapes (their rows are not level,
// so Inner does not apply); at most kMaxCores per shape.
struct Core {
    float x0, x1, y0, y1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
};
constexpr int kMaxCores = 2;
using Cores = Core[kMaxCores];

// A local ellipse where coverage is certainly 1 (a rounded corner's disc, an ellipse's inside), or
// for a shape's reach where it can be above 0: ((x - cx) * kx)^2 + ((y - cy) * ky)^2 <= 1. At most
// four per shape. Beyond `part` (within the disc's box) the shape's cores hold all the disc
// adds, so rows that miss it skip the disc.
struct Disc {
    float cx, cy, kx, ky;
    Core part{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float ux = 0, uy = 0, invA = 0;  // a screen column's step in radii, 1 / its length squared (set by the span loop)
    int row0 = 0, row1 = -1;         // the screen rows that can cross `part` (set by the span loop)
};
using Discs = Disc[4];

// Reach pieces are this much larger than exact, whatever the rounding: a pixel left out would be
// a lit pixel lost, one too many costs only its coverage test.
constexpr float kReachMargin = 0.05f;
// How far a disc's part reaches past its centre, so the cores' margins leave no gap.
constexpr float kPartMargin = 0.1f;

// The part of a corner's disc (centre c, radius `radius`) that sticks out of the bands: the
// quadrant away from the shape's middle, or both sides where the corners share a centre.
inline Core CornerPart(float cx, float cy, float radius, int sideX, int sideY) {
    const float reach = radius + kPartMargin;
    return {sideX > 0 ? cx - kPartMargin : cx - reach, sideX < 0 ? cx + kPartMargin : cx + reach,
            sideY > 0 ? cy - kPartMargin : cy - reach, sideY < 0 ? cy + kPartMargin : cy + reach};
}

// Keeps the cores that hold a point; returns how many.
inline int KeepFilled(Cores& out, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (!out[i].Empty()) out[n++] = out[i];
    return n;
}

// Box filter of a pixel centred at p against [0,extent]: exact for axis-aligned edges.
inline float Interval(float p, float extent) { return Clamp01(std::min(p + 0.5f, extent) - std::max(p - 0.5f, 0.0f)); }

struct Box {
    float w, h;
    float operator()(float x, float y) const { return Interval(x, w) * Interval(y, h); }
    Range Inner(float y) const { return y >= 0.5f && y <= h - 0.5f ? Range{0.5f, w - 0.5f} : Range::None(); }
    // Where a row's coverage is that of the top or bottom edge alone (Interval(y, h)).
    Range Flat() const { return {0.5f, w - 0.5f}; }
    // Where along a row coverage can be above 0 (the span already bounds a box).
    Range Outer(float) const { return Range::All(); }
    // Whether row y is covered wholly from top to bottom and within Inner's band, so that its
    // pixels are those of every other such row of an upright box. Interval is checked for
    // exactly 1: (y + 0.5) - (y - 0.5) is not always 1 in float.
    bool StraightRow(float y) const { return y >= 0.5f && y <= h - 0.5f && Interval(y, h) == 1.0f; }
    int CoresOf(Cores& out) const {
        out[0] = {0.5f, w - 0.5f, 0.5f, h - 0.5f};
        return KeepFilled(out, 1);
    }
    int DiscsOf(Discs&) const { return 0; }
    // Where coverage can be above 0 at any rotation: the box half a pixel larger.
    bool ReachInBox() const { return true; }  // so within the row's span of the box
    int ReachCoresOf(Cores& out) const {
        const float e = 0.5f + kReachMargin;
        out[0] = {-e, w + e, -e, h + e};
        return 1;
    }
    int ReachDiscsOf(Discs&) const { return 0; }
};

struct Rounded {
    float w, h, r;  // r already clamped to half the shorter side
    float operator()(float x, float y) const {
        const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r);
        const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
        if (qx <= 0 || qy <= 0) return Interval(x, w) * Interval(y, h);  // straight edges
        const float d = std::sqrt(qx * qx + qy * qy) - r;
        return Clamp01(0.5f - d);
    }
    Range Inner(float y) const {
        if (y < 0.5f || y > h - 0.5f) return Range::None();
        const float band = std::max(r, 0.5f);
        if (y >= band && y <= h - band) return {0.5f, w - 0.5f};
        const float dy = y < band ? r - y : y - (h - r);
        const float inner = r - 0.5f;
        if (dy >= inner) return {r, w - r};
        const float half = std::sqrt(inner * inner - dy * dy);
        return {r - half, w - r + half};
    }
    Range Flat() const {
        const float band = std::max(r, 0.5f);
        return {band, w - band};
    }
    // As Box's: between the corners (straight edges in the functor, no reach in Outer, the whole
    // width in Inner; band >= 0.5 holds Inner's first test too) and covered wholly top to bottom.
    bool StraightRow(float y) const {
        const float band = std::max(r, 0.5f);
        const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
        return qy <= 0 && y >= band && y <= h - band && Interval(y, h) == 1.0f;
    }
    // In the corner bands, pixels beyond the arc's reach (r + 0.5 from its centre) are empty.
    Range Outer(float y) const {
        const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
        if (qy <= 0) return Range::All();
        const float reach2 = (r + 0.5f) * (r + 0.5f) - qy * qy;
        if (reach2 <= 0) return Range::None();
        const float reach = (w * 0.5f - r) + std::sqrt(reach2) + 0.01f;
        return {w * 0.5f - reach, w * 0.5f + reach};
    }
    // The cross of the two straight-edged bands.
    int CoresOf(Cores& out) const {
        const float band = std::max(r, 0.5f);
        out[0] = {0.5f, w - 0.5f, band, h - band};
        out[1] = {band, w - band, 0.5f, h - 0.5f};
        return KeepFilled(out, 2);
    }
    // Each corner's arc half a pixel in (a little less, whatever the rounding): with the bands
    // these make the whole region of coverage 1, so turned pills are not worked out pixel by pixel.
    int DiscsOf(Discs& out) const {
        const float radius = r - 0.5f - 0.05f;
        if (radius <= 0) return 0;
        return CornerDiscs(out, radius, 0.5f);  // a pill's ends share a centre
    }
    // Coverage is above 0 within r + 0.5 of the rectangle between the corners' centres (the shape
    // offset by half a pixel, which is convex): the two bands half a pixel longer and each
    // corner's reach disc. Corners merge only where their centres are the same.
    bool ReachInBox() const { return true; }
    int ReachCoresOf(Cores& out) const {
        const float e = 0.5f + kReachMargin;
        out[0] = {-e, w + e, r - kReachMargin, h - r + kReachMargin};
        out[1] = {r - kReachMargin, w - r + kReachMargin, -e, h + e};
        return KeepFilled(out, 2);
    }
    int ReachDiscsOf(Discs& out) const { return CornerDiscs(out, r + 0.5f + kReachMargin, 0); }

private:
    // A disc of `radius` about each corner's centre; centres closer than `merge` along an axis
    // (the same, for 0) are one.
    int CornerDiscs(Discs& out, float radius, float merge) const {
        const float xs[2] = {r, w - r}, ys[2] = {r, h - r};
        const auto apart = [merge](float a, float b) { return merge > 0 ? !(b - a < merge) : a != b; };
        const int nx = apart(xs[0], xs[1]) ? 2 : 1, ny = apart(ys[0], ys[1]) ? 2 : 1;
        const float k = 1 / radius;
        int n = 0;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                out[n++] = {xs[i], ys[j], k, k,
                            CornerPart(xs[i], ys[j], radius, nx == 1 ? 0 : i * 2 - 1, ny == 1 ? 0 : j * 2 - 1)};
        return n;
    }
};

struct Ellipse {
    float cx, cy, invRx2, invRy2;  // centre and 1/radius^2 per axis
    float operator()(float x, float y) const {
        const float dx = x - cx, dy = y - cy;
        const float f = dx * dx * invRx2 + dy * dy * invRy2 - 1.0f;
        // First-order distance to the edge: f / |grad f|.
        const float gx = 2 * dx * invRx2, gy = 2 * dy * invRy2;
        const float g2 = gx * gx + gy * gy;
        if (g2 < 1e-12f) return f < 0 ? 1.0f : 0.0f;
        return Clamp01(0.5f - f / std::sqrt(g2));
    }
    // The chord of the ellipse one pixel smaller: safely inside the anti-aliased edge.
    Range Inner(float y) const {
        const float rx = 1 / std::sqrt(invRx2) - 1, ry = 1 / std::sqrt(invRy2) - 1;
        const float dy = y - cy;
        if (rx <= 0 || ry <= 0 || std::fabs(dy) >= ry) return Range::None();
        const float half = rx * std::sqrt(1 - dy * dy / (ry * ry));
        return {cx - half, cx + half};
    }
    Range Flat() const { return Range::None(); }
    // Along a row, coverage is above 0 while f < |grad f| / 2 (or inside): with u = dx^2 that is
    // a quadratic in u, and its larger root is the row's reach. Beyond it the pixels are empty.
    Range Outer(float y) const {
        const float dy = y - cy;
        const float a = invRx2, k = dy * dy * invRy2 - 1, gy = 2 * dy * invRy2;
        const float disc = a * a - 4 * a * k + gy * gy;
        if (disc < 0) return Range::None();
        const float u = (a - 2 * k + std::sqrt(disc)) / (2 * a);
        if (u < 0) return Range::None();
        const float reach = std::sqrt(u) * 1.001f + 0.01f;  // never short of the last lit pixel
        return {cx - reach, cx + reach};
    }
    // No rectangles: the discs below are the whole inside.
    int CoresOf(Cores&) const { return 0; }
    // Coverage is 1 where -f >= sqrt(q) (see the reach below), which holds inside the ellipse where
    // -f >= q / 2k + k / 2: all but the exact inside of a circle, half a pixel in. A long
    // ellipse's is short of its ends, where the ellipse one pixel smaller (a little less again
    // whatever the rounding) reaches further; whichever holds more, or both.
    int DiscsOf(Discs& out) const {
        const float rx = 1 / std::sqrt(invRx2), ry = 1 / std::sqrt(invRy2);
        const float smallerX = rx - kInnerMargin, smallerY = ry - kInnerMargin;
        const float k = std::sqrt(std::max(invRx2, invRy2));
        float nearX = 0, nearY = 0;
        if (k < 2) {
            const float keep = 1 - k * 0.5f;
            nearX = std::sqrt(keep / ((1 + invRx2 / (2 * k)) * invRx2)) - kInsideMargin;
            nearY = std::sqrt(keep / ((1 + invRy2 / (2 * k)) * invRy2)) - kInsideMargin;
        }
        int n = 0;
        const auto add = [&](float ax, float ay) {
            if (ax > 0 && ay > 0) out[n++] = {cx, cy, 1 / ax, 1 / ay, {cx - ax, cx + ax, cy - ay, cy + ay}};
        };
        const bool nearHolds = nearX >= smallerX && nearY >= smallerY;
        if (!nearHolds) add(smallerX, smallerY);
        if (nearHolds || !(smallerX >= nearX && smallerY >= nearY)) add(nearX, nearY);
        return n;
    }
    static constexpr float kInsideMargin = 0.05f;
    static constexpr float kInnerMargin = 1.1f;
    // Coverage is above 0 where f < sqrt(q), q = (gx^2 + gy^2) / 4; as sqrt(q) <= q / 2k + k / 2
    // for any k > 0, that lies inside one ellipse. k = 1 / the shorter radius makes it all but the
    // exact reach of a circle and a close one of an ellipse not too thin. A thin one's reaches
    // past its box, where the row's span (the box and a pixel) still bounds it: its first-order
    // edge lights pixels beyond the box, and those the span leaves out.
    bool ReachInBox() const {
        float reachX = 0, reachY = 0;
        return Reach(reachX, reachY) && reachX <= 1 / std::sqrt(invRx2) + kInBox &&
               reachY <= 1 / std::sqrt(invRy2) + kInBox;
    }
    int ReachCoresOf(Cores&) const { return 0; }
    int ReachDiscsOf(Discs& out) const {
        float reachX = 0, reachY = 0;
        if (!Reach(reachX, reachY)) return 0;
        out[0] = {cx, cy, 1 / reachX, 1 / reachY, {cx - reachX, cx + reachX, cy - reachY, cy + reachY}};
        return 1;
    }
    static constexpr float kInBox = 0.75f;  // the row's span reaches a pixel past the box: room for rounding
    bool Reach(float& reachX, float& reachY) const {
        const float a2 = invRx2, b2 = invRy2, most = std::max(a2, b2);
        const float k = std::max(std::sqrt(most), most);  // k > most / 2, so both terms stay above 0
        const float grow = 1 + k * 0.5f;
        const float rx = std::sqrt(grow / ((1 - a2 / (2 * k)) * a2)), ry = std::sqrt(grow / ((1 - b2 / (2 * k)) * b2));
        if (!(rx > 0 && ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) return false;
        reachX = rx * 1.0001f + kReachMargin, reachY = ry * 1.0001f + kReachMargin;
        return true;
    }
};

// Partial fills multiply the shape's coverage. Outer is where along a row the fill's part can be
// above 0: a little wider than exact, so what it leaves out is certainly 0.
constexpr float kFillReach = 0.55f;

struct NoFill {
    float operator()(float, float) const { return 1.0f; }
    Range Inner(float) const { return Range::All(); }
    Range Outer(float) const { return Range::All(); }
};

struct FillLeft {
    float edge;  // fillAmount * w
    float operator()(float x, float) const { return Clamp01(edge - x + 0.5f); }
    Range Inner(float) const { return {-Range::kInf, edge - 0.5f}; }
    Range Outer(float) const { return {-Range::kInf, edge + kFillReach}; }
};

struct FillBottom {
    float edge;  // h * (1 - fillAmount)
    float operator()(float, float y) const { return Clamp01(y - edge + 0.5f); }
    Range Inner(float y) const { return y >= edge + 0.5f ? Range::All() : Range::None(); }
    Range Outer(float y) const { return y >= edge - kFillReach ? Range::All() : Range::None(); }
};

// Clockwise from 12 o'clock (screen y points down), by half-planes so both edges anti-alias.
struct FillRadial {
    float cx, cy;
    float ex, ey;  // direction of the end edge
    bool moreThanHalf;
    // Each edge's distance, inside positive; the part is the farther (past half way) or the nearer.
    float AfterStart(float x) const { return x - cx; }                                 // right of the 12 o'clock ray
    float BeforeEnd(float x, float y) const { return ey * (x - cx) - ex * (y - cy); }  // before the end ray
    float operator()(float x, float y) const {
        const float afterStart = AfterStart(x), beforeEnd = BeforeEnd(x, y);
        const float d = moreThanHalf ? std::max(afterStart, beforeEnd) : std::min(afterStart, beforeEnd);
        return Clamp01(d + 0.5f);
    }
    // Where both edges are half a pixel away or more: a half-line per edge along the row, joined
    // (past half way) or crossed. A joined pair that leaves a gap keeps its longer piece.
    Range Inner(float y) const {
        const float py = y - cy;
        const Range start{cx + 0.5f, Range::kInf};
        Range end = Range::None();
        const float edge = 0.5f + ex * py;  // ey * px >= edge
        if (std::fabs(ey) < 1e-6f) end = -ex * py >= 0.5f ? Range::All() : Range::None();
        else if (ey > 0) end = {cx + edge / ey, Range::kInf};
        else end = {-Range::kInf, cx + edge / ey};
        if (!moreThanHalf) return start.Intersect(end);
        if (end.lo > end.hi) return start;
        if (end.hi == Range::kInf) return {std::min(start.lo, end.lo), Range::kInf};
        if (end.hi >= start.lo) return Range::All();
        return end.hi - cx > -0.5f ? end : start;
    }
    // Past half way the lit part is the union of two half-lines, which may leave a gap: all.
    Range Outer(float y) const {
        if (moreThanHalf) return Range::All();
        const float py = y - cy;
        const Range start{cx - kFillReach, Range::kInf};
        const float edge = -kFillReach + ex * py;  // ey * px >= edge
        Range end = Range::All();
        if (std::fabs(ey) < 1e-6f) end = -ex * py >= -kFillReach ? Range::All() : Range::None();
        else if (ey > 0) end = {cx + edge / ey, Range::kInf};
        else end = {-Range::kInf, cx + edge / ey};
        return start.Intersect(end);
    }
    static FillRadial Make(float w, float h, float amount) {
        const float angle = amount * 6.28318530718f;
        return {w * 0.5f, h * 0.5f, std::sin(angle), -std::cos(angle), amount > 0.5f};
    }
};

}  // namespace engine::render::coverage
