#include "engine/render/backend/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {

namespace {

bool SameMap(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

PixelBounds Union(const PixelBounds& a, const PixelBounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int64_t Area(const PixelBounds& r) { return r.Empty() ? 0 : int64_t{r.x1 - r.x0} * (r.y1 - r.y0); }

bool Contains(const PixelBounds& outer, const PixelBounds& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// Redrawing the union costs no more than redrawing both (each rectangle also walks the list).
bool CheaperTogether(const PixelBounds& a, const PixelBounds& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b) + FrameDamage::kRectCost;
}

PixelBounds UnionOf(const PixelBounds& a, const PixelBounds& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return Union(a, b);
}

PixelBounds Intersect(const PixelBounds& a, const PixelBounds& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// A point of an upright ellipse `turns` clockwise from 12 o'clock (screen y points down).
Vec2 RimPoint(Vec2 centre, float rx, float ry, float turns) {
    const float angle = turns * 6.28318530718f;
    return {centre.x + std::sin(angle) * rx, centre.y - std::cos(angle) * ry};
}

// Pixels the wedge of an upright ellipse between two fill amounts can touch, with the
// anti-aliasing around its edges.
PixelBounds Wedge(Vec2 centre, float rx, float ry, float from, float to) {
    float x0 = centre.x, x1 = centre.x, y0 = centre.y, y1 = centre.y;
    const auto grow = [&](Vec2 p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    grow(RimPoint(centre, rx, ry, from));
    grow(RimPoint(centre, rx, ry, to));
    for (int quarter = 0; quarter < 8; ++quarter) {  // the ellipse's extremes the wedge passes
        const float q = static_cast<float>(quarter) * 0.25f;
        if (from < q && q < to) grow(RimPoint(centre, rx, ry, q));
    }
    constexpr float kEdge = 2;
    return {static_cast<int>(std::floor(x0 - kEdge)), static_cast<int>(std::floor(y0 - kEdge)),
            static_cast<int>(std::ceil(x1 + kEdge)), static_cast<int>(std::ceil(y1 + kEdge))};
}

bool Upright(const Affine2& f) { return f.b == 0 && f.c == 0 && f.a > 0 && f.d > 0; }

// The local rectangle (unscaled) whose points the shape covers wholly, at least `margin` screen
// pixels inside its anti-aliased edge; empty where the shape has none.
struct LocalCore {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    float Area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
};

LocalCore LocalCoreOf(const DrawCommand& cmd, float sx, float sy) {
    constexpr float kMargin = 1;  // past the half pixel of anti-aliasing, whatever the rounding
    const float w = cmd.size.x * sx, h = cmd.size.y * sy;  // in screen pixels along the shape's axes
    const auto inset = [&](float kx, float ky) { return LocalCore{kx / sx, ky / sy, (w - kx) / sx, (h - ky) / sy}; };
    switch (cmd.kind) {
        case ShapeKind::Rect: return inset(kMargin, kMargin);
        case ShapeKind::RoundedRect: {
            const float r = std::clamp(cmd.radius * std::min(sx, sy), 0.0f, std::min(w, h) * 0.5f);
            const float band = std::max(r, kMargin);
            // The wider of the two straight-edged bands, or the box inset until its corners clear the arcs.
            LocalCore best = inset(kMargin, band);
            for (const LocalCore& c :
                 {inset(band, kMargin), inset(r * (1 - 0.70710678f) + kMargin, r * (1 - 0.70710678f) + kMargin)})
                if (c.Area() > best.Area()) best = c;
            return best;
        }
        case ShapeKind::Circle: {
            // Inside the ellipse scaled by s the edge is at least (1 - s^2) * r / (2s) away (r the
            // smaller radius), so s is picked for that to be the margin; then the box inside it.
            const float rx = w * 0.5f, ry = h * 0.5f, k = kMargin / std::min(rx, ry);
            const float s = (std::sqrt(k * k + 1) - k) * 0.70710678f;
            return {(rx - rx * s) / sx, (ry - ry * s) / sy, (rx + rx * s) / sx, (ry + ry * s) / sy};
        }
        default: return {};  // gradients shade each pixel their own way; text has no inside
    }
}

// Pixels an opaque one-colour shape paints with exactly its colour: every pixel whose centre maps
// into its local core. Empty for anything else.
PixelBounds CoreOf(const DrawCommand& cmd) {
    if (pixel::ToByte(cmd.color.a) != 255 || (cmd.fill != FillMethod::None && cmd.fillAmount < 1)) return {};
    const Affine2& f = cmd.toScreen;
    const float sx = std::sqrt(f.a * f.a + f.b * f.b), sy = std::sqrt(f.c * f.c + f.d * f.d);
    if (!(std::fabs(f.Determinant()) >= 1e-6f) || !(sx > 0) || !(sy > 0)) return {};
    const LocalCore core = LocalCoreOf(cmd, sx, sy);
    if (!(core.Area() > 0)) return {};
    // The largest upright screen box about the core's centre whose corners map inside it:
    // |ia| u + |ic| v <= hx and |ib| u + |id| v <= hy for half sizes u, v.
    const Affine2 inv = f.Inverse();
    const float hx = (core.x1 - core.x0) * 0.5f, hy = (core.y1 - core.y0) * 0.5f;
    const float ia = std::fabs(inv.a), ib = std::fabs(inv.b), ic = std::fabs(inv.c), id = std::fabs(inv.d);
    float u = 0, v = 0;
    const auto consider = [&](float cu, float cv) {
        if (!(cu > 0 && cv > 0)) return;
        const float over = std::max((ia * cu + ic * cv) / hx, (ib * cu + id * cv) / hy);
        if (over > 1) cu /= over, cv /= over;
        if (cu * cv > u * v) u = cu, v = cv;
    };
    const float big = std::numeric_limits<float>::max();
    consider(ia > 0 ? hx / (2 * ia) : big, ic > 0 ? hx / (2 * ic) : big);  // best for one bound alone
    consider(ib > 0 ? hy / (2 * ib) : big, id > 0 ? hy / (2 * id) : big);  // for the other
    const float det = ia * id - ic * ib;                                   // both bounds met exactly
    if (std::fabs(det) > 1e-12f) consider((hx * id - ic * hy) / det, (ia * hy - hx * ib) / det);
    if (!(u > 0 && v > 0) || !std::isfinite(u) || !std::isfinite(v)) return {};
    const Vec2 centre = f.Apply({(core.x0 + core.x1) * 0.5f, (core.y0 + core.y1) * 0.5f});
    // Pixels whose centres (x + 0.5) lie within; a pixel short on each side for the rounding.
    const float x0 = std::ceil(centre.x - u - 0.5f) + 1, x1 = std::floor(centre.x + u - 0.5f);
    const float y0 = std::ceil(centre.y - v - 0.5f) + 1, y1 = std::floor(centre.y + v - 0.5f);
    if (!(x0 < x1 && y0 < y1) ||
        !(std::fabs(x0) < 1e8f && std::fabs(x1) < 1e8f && std::fabs(y0) < 1e8f && std::fabs(y1) < 1e8f))
        return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

// Adds what lies in `r` outside `hole`.
void AddOutside(std::vector<PixelBounds>& rects, const PixelBounds& r, const PixelBounds& hole) {
    const PixelBounds in = Intersect(r, hole);
    if (in.Empty()) return FrameDamage::AddRect(rects, r);
    FrameDamage::AddRect(rects, {r.x0, r.y0, r.x1, in.y0});
    FrameDamage::AddRect(rects, {r.x0, in.y1, r.x1, r.y1});
    FrameDamage::AddRect(rects, {r.x0, in.y0, in.x0, in.y1});
    FrameDamage::AddRect(rects, {in.x1, in.y0, r.x1, in.y1});
}

bool Overlap(const PixelBounds& a, const PixelBounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Two rectangles that together are one: side by side with the same rows, or stacked with the
// same columns.
bool Joinable(const PixelBounds& a, const PixelBounds& b) {
    if (a.y0 == b.y0 && a.y1 == b.y1) return a.x1 == b.x0 || b.x1 == a.x0;
    if (a.x0 == b.x0 && a.x1 == b.x1) return a.y1 == b.y0 || b.y1 == a.y0;
    return false;
}

// Folds pairs of rectangles into their union while `fold` holds for some pair.
template <class Fold>
void FoldPairs(std::vector<PixelBounds>& rects, Fold&& fold) {
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size() && !again; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!fold(rects[i], rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects[j] = rects.back();
                rects.pop_back();
                again = true;
                break;
            }
    }
}

}  // namespace

FrameDamage::FrameDamage() { pieces.reserve(kMaxPieces + 4); }

void FrameDamage::MakeDisjoint(std::vector<PixelBounds>& rects) {
    // The largest first, so they stay whole and the smaller ones are cut around them.
    std::sort(rects.begin(), rects.end(), [](const PixelBounds& a, const PixelBounds& b) { return Area(a) > Area(b); });
    pieces.clear();
    for (const PixelBounds& r : rects) {
        const size_t kept = pieces.size();
        pieces.push_back(r);
        for (size_t k = 0; k < kept; ++k) {
            const PixelBounds d = pieces[k];
            for (size_t j = kept; j < pieces.size();) {
                const PixelBounds w = pieces[j];
                if (!Overlap(w, d)) {
                    ++j;
                    continue;
                }
                pieces[j] = pieces.back();
                pieces.pop_back();
                // What lies outside `d`: whole rows above and below, then the sides.
                const int y0 = std::max(w.y0, d.y0), y1 = std::min(w.y1, d.y1);
                if (w.y0 < d.y0) pieces.push_back({w.x0, w.y0, w.x1, d.y0});
                if (d.y1 < w.y1) pieces.push_back({w.x0, d.y1, w.x1, w.y1});
                if (w.x0 < d.x0) pieces.push_back({w.x0, y0, d.x0, y1});
                if (d.x1 < w.x1) pieces.push_back({d.x1, y0, w.x1, y1});
            }
            if (pieces.size() > kMaxPieces) {
                // Too many cuts: merge what overlaps instead.
                FoldPairs(rects, Overlap);
                return;
            }
        }
    }
    FoldPairs(pieces, Joinable);
    rects.assign(pieces.begin(), pieces.end());
}

void FrameDamage::AddChange(std::vector<PixelBounds>& rects, const DrawCommand& now, const DrawCommand& before,
                            const std::string& beforeText, const PixelBounds& nowBounds,
                            const PixelBounds& beforeBounds) {
    const PixelBounds whole = UnionOf(nowBounds, beforeBounds);
    if (whole.Empty()) return;
    DrawCommand advanced = before;
    advanced.fillAmount = now.fillAmount;
    if (now.fill == FillMethod::Radial360 && now.kind != ShapeKind::Text && now.kind != ShapeKind::Gradient &&
        Upright(now.toScreen) && Same(now, advanced, beforeText)) {
        float from = std::clamp(before.fillAmount, 0.0f, 1.0f), to = std::clamp(now.fillAmount, 0.0f, 1.0f);
        if (from > to) std::swap(from, to);
        const Affine2& f = now.toScreen;
        // A box's corners lie further out than its ellipse.
        const float reach = now.kind == ShapeKind::Circle ? 0.5f : 0.70710678f;
        const float rx = f.a * now.size.x * reach, ry = f.d * now.size.y * reach;
        const Vec2 centre = f.Apply(now.size * 0.5f);
        // The moving edge is a whole line through the centre: its far half sweeps too.
        AddRect(rects, Intersect(Wedge(centre, rx, ry, from, to), whole));
        AddRect(rects, Intersect(Wedge(centre, rx, ry, from + 0.5f, to + 0.5f), whole));
        return;
    }
    // A one-colour opaque shape that moved changes only where it was or is not wholly over the
    // same pixels: what it covers wholly in both frames stays its colour.
    PixelBounds hole{};
    if (now.kind == before.kind && pixel::Pack(now.color) == pixel::Pack(before.color))
        hole = Intersect(Intersect(CoreOf(now), CoreOf(before)), Intersect(nowBounds, beforeBounds));
    AddOutside(rects, nowBounds, hole);
    AddOutside(rects, beforeBounds, hole);
}

// A field added to DrawCommand must be compared below, or its changes would never be drawn.
static_assert(sizeof(void*) != 8 || sizeof(DrawCommand) == 112, "compare the new DrawCommand field in Same()");

bool FrameDamage::Same(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText) {
    const bool hasText = now.text && !now.text->empty();
    if (hasText != !beforeText.empty() || (hasText && *now.text != beforeText)) return false;
    return now.kind == before.kind && SameMap(now.toScreen, before.toScreen) && now.size == before.size &&
           now.color == before.color && now.color2 == before.color2 && now.radius == before.radius &&
           now.gradient == before.gradient && now.fill == before.fill && now.fillAmount == before.fillAmount &&
           now.fontSize == before.fontSize && now.align == before.align && now.valign == before.valign &&
           now.wrap == before.wrap && now.bold == before.bold && now.clip == before.clip;
}

bool FrameDamage::Alike(const DrawCommand& now, const DrawCommand& before) {
    return now.kind == before.kind && now.size == before.size && now.fill == before.fill && now.radius == before.radius;
}

void FrameDamage::Remember(const DrawList& list, Color clear, const std::vector<PixelBounds>& bounds) {
    const auto& now = list.Commands();
    commands.assign(now.begin(), now.end());
    if (texts.size() < now.size()) texts.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        commands[i].text = nullptr;
        if (now[i].text) texts[i].assign(*now[i].text);
        else texts[i].clear();
    }
    covered.assign(bounds.begin(), bounds.end());
    clearColor = clear;
    valid = true;
}

void FrameDamage::AddRect(std::vector<PixelBounds>& rects, const PixelBounds& r) {
    if (r.Empty()) return;
    PixelBounds merged = r;
    for (const PixelBounds& q : rects)
        if (Contains(q, merged)) return;
    // Fold in every rectangle cheaper to redraw with the new one, until none is.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!CheaperTogether(rects[i], merged)) continue;
            merged = Union(rects[i], merged);
            rects[i] = rects.back();
            rects.pop_back();
            again = true;
            break;
        }
    }
    if (rects.size() < kMaxRects) {
        rects.push_back(merged);
        return;
    }
    // Too many: grow the one that grows least.
    size_t best = 0;
    int64_t growth = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        const int64_t g = Area(Union(rects[i], merged)) - Area(rects[i]);
        if (g < growth) growth = g, best = i;
    }
    const PixelBounds grown = Union(rects[best], merged);
    rects[best] = rects.back();
    rects.pop_back();
    AddRect(rects, grown);
}

}  // namespace engine::render
