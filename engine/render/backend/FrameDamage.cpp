#include "engine/render/backend/FrameDamage.h"

#include "engine/render/backend/Hasher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::render {

namespace {

bool SameMap(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

PixelBounds Union(const PixelBounds& a, const PixelBounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The product is taken in 64 bits, so large bounds don't overflow int.
int64_t Area(const PixelBounds& r) { return r.Empty() ? 0 : int64_t{r.x1 - r.x0} * (r.y1 - r.y0); }

bool Contains(const PixelBounds& outer, const PixelBounds& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// What redrawing a rectangle costs, in pixels: it walks the draw list, and each of its rows
// sets up every shape it crosses.
int64_t Cost(const PixelBounds& r) {
    return r.Empty() ? 0 : Area(r) + FrameDamage::kRowCost * (r.y1 - r.y0) + FrameDamage::kRectCost;
}

// Redrawing the union costs no more than redrawing both.
bool CheaperTogether(const PixelBounds& a, const PixelBounds& b) { return Cost(Union(a, b)) <= Cost(a) + Cost(b); }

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

bool Overlap(const PixelBounds& a, const PixelBounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Hands on the parts of `w` outside `d`, which overlaps it: whole rows above and below, then
// the sides.
template <class Take>
void Outside(const PixelBounds& w, const PixelBounds& d, Take&& take) {
    const int y0 = std::max(w.y0, d.y0), y1 = std::min(w.y1, d.y1);
    if (w.y0 < d.y0) take(PixelBounds{w.x0, w.y0, w.x1, d.y0});
    if (d.y1 < w.y1) take(PixelBounds{w.x0, d.y1, w.x1, w.y1});
    if (w.x0 < d.x0) take(PixelBounds{w.x0, y0, d.x0, y1});
    if (d.x1 < w.x1) take(PixelBounds{d.x1, y0, w.x1, y1});
}

// Where an upright opaque box or rounded box is wholly covered, whatever lies below: drawn, it
// writes just its colour there. Two crossing rectangles (a box's are the same), each kept two
// pixels clear of the anti-aliased edge, clamped to `within`.
bool SolidInside(const DrawCommand& c, const PixelBounds& within, PixelBounds (&inside)[2]) {
    if ((c.kind != ShapeKind::Rect && c.kind != ShapeKind::RoundedRect) || !Upright(c.toScreen) ||
        c.fill != FillMethod::None || !(c.color.a >= 1))
        return false;
    const Affine2& f = c.toScreen;
    const float w = f.a * c.size.x, h = f.d * c.size.y;
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(f.tx) || !std::isfinite(f.ty) || !(w > 0 && h > 0))
        return false;
    const float r = c.kind == ShapeKind::RoundedRect
                        ? std::clamp(c.radius * std::min(f.a, f.d), 0.0f, std::min(w, h) * 0.5f)
                        : 0.0f;
    constexpr float kEdge = 2;
    const auto at = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    // Pixel x covers [x, x + 1): only those wholly between the edges.
    const auto pixels = [&](float x0, float y0, float x1, float y1) {
        return PixelBounds{
            at(std::ceil(f.tx + x0), within.x0, within.x1), at(std::ceil(f.ty + y0), within.y0, within.y1),
            at(std::floor(f.tx + x1), within.x0, within.x1), at(std::floor(f.ty + y1), within.y0, within.y1)};
    };
    inside[0] = pixels(kEdge, r + kEdge, w - kEdge, h - r - kEdge);
    inside[1] = pixels(r + kEdge, kEdge, w - r - kEdge, h - kEdge);
    return true;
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

// Each rectangle may be cut in four by the next.
FrameDamage::FrameDamage() {
    pieces.reserve(4 * kMaxPieces + 4);
    solidMoves.reserve(kMaxRects);
}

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
                Outside(w, d, [this](const PixelBounds& piece) { pieces.push_back(piece); });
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
    if (KeepSolidMove(now, before, beforeText, nowBounds, beforeBounds)) return;
    AddRect(rects, nowBounds);
    AddRect(rects, beforeBounds);
}

// A solid box that only moved or was scaled (a pulsing button) leaves as it was where it covers
// wholly in both frames. Its damage waits for the rest of the frame's (see AddSolidMoves).
bool FrameDamage::KeepSolidMove(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText,
                                const PixelBounds& nowBounds, const PixelBounds& beforeBounds) {
    const PixelBounds whole = UnionOf(nowBounds, beforeBounds);
    PixelBounds in[2], was[2];
    if (!SolidInside(now, whole, in) || !SolidInside(before, whole, was)) return false;
    if (!MovedOnly(now, before, beforeText)) return false;
    const PixelBounds across = Intersect(in[0], was[0]), down = Intersect(in[1], was[1]);
    if (across.Empty() || down.Empty()) return false;
    solidMoves.push_back({nowBounds, beforeBounds, across, down});
    return true;
}

// Each solid move's boxes are damaged but where it covers wholly in both frames, unless the
// frame's other damage covers most of that anyway (a figure's limb under its other parts: the
// pieces would only cut up the figure's box), or the pieces cost more than the boxes.
void FrameDamage::AddSolidMoves(std::vector<PixelBounds>& rects) {
    for (const SolidMove& move : solidMoves) {
        const PixelBounds whole = UnionOf(move.now, move.before), inside = Union(move.across, move.down);
        int64_t covered = 0;
        for (const PixelBounds& r : rects) covered += Area(Intersect(r, inside));
        std::array<PixelBounds, 16> parts;
        size_t count = 0;
        const auto take = [&](const PixelBounds& r) { parts[count++] = r; };
        Outside(whole, move.down, [&](const PixelBounds& r) {
            if (Overlap(r, move.across)) Outside(r, move.across, take);
            else take(r);
        });
        int64_t cost = 0, area = 0;
        for (size_t i = 0; i < count; ++i) cost += Cost(parts[i]), area += Area(parts[i]);
        if (covered * 2 > Area(inside) || Area(whole) - area < kLeastKept ||
            cost >= Cost(move.now) + Cost(move.before)) {
            AddRect(rects, move.now);
            AddRect(rects, move.before);
            continue;
        }
        for (size_t i = 0; i < count; ++i) AddRect(rects, parts[i]);
    }
    solidMoves.clear();
}

// A field added to DrawCommand must be compared below, or its changes would never be drawn (and
// hashed in Hash, or a region's changes would be known again wrongly).
static_assert(sizeof(void*) != 8 || sizeof(DrawCommand) == 112, "compare the new DrawCommand field in Same()");

bool FrameDamage::Same(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText) {
    // A null text and an empty one are equal here, as Remember stores both as an empty string.
    const bool hasText = now.text && !now.text->empty();
    if (hasText != !beforeText.empty() || (hasText && *now.text != beforeText)) return false;
    return now.kind == before.kind && SameMap(now.toScreen, before.toScreen) && now.size == before.size &&
           now.color == before.color && now.color2 == before.color2 && now.radius == before.radius &&
           now.gradient == before.gradient && now.fill == before.fill && now.fillAmount == before.fillAmount &&
           now.fontSize == before.fontSize && now.align == before.align && now.valign == before.valign &&
           now.wrap == before.wrap && now.bold == before.bold && now.clip == before.clip;
}

bool FrameDamage::MovedOnly(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText) {
    DrawCommand placed = before;
    placed.toScreen = now.toScreen, placed.size = now.size;
    return Same(now, placed, beforeText);
}

namespace {
void AddRegion(Hasher& h, const PixelBounds& r, Color clear) {
    h.Add(uint64_t{static_cast<uint32_t>(r.x0)} << 32 | static_cast<uint32_t>(r.y0));
    h.Add(uint64_t{static_cast<uint32_t>(r.x1)} << 32 | static_cast<uint32_t>(r.y1));
    h.Add(clear.r, clear.g), h.Add(clear.b, clear.a);
}
}  // namespace

uint64_t FrameDamage::Hash(const DrawCommand& c, const std::string& text) {
    Hasher h{static_cast<uint64_t>(c.kind) | static_cast<uint64_t>(c.gradient) << 8 |
             static_cast<uint64_t>(c.fill) << 16 | static_cast<uint64_t>(c.align) << 24 |
             static_cast<uint64_t>(c.valign) << 32 | static_cast<uint64_t>(c.wrap) << 40 |
             static_cast<uint64_t>(c.bold) << 48};
    const Affine2& f = c.toScreen;
    h.Add(f.a, f.b), h.Add(f.c, f.d), h.Add(f.tx, f.ty), h.Add(c.size.x, c.size.y);
    h.Add(c.color.r, c.color.g), h.Add(c.color.b, c.color.a), h.Add(c.color2.r, c.color2.g),
        h.Add(c.color2.b, c.color2.a);
    h.Add(c.radius, c.fillAmount), h.Add(c.fontSize, c.clip.x), h.Add(c.clip.y, c.clip.w), h.Add(c.clip.h, 0);
    h.Add(text.size());
    for (size_t i = 0; i < text.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<size_t>(8, text.size() - i));
        h.Add(word);
    }
    return h.Done();
}

void FrameDamage::Reach(const std::vector<PixelBounds>& bounds, const PixelBounds& region) {
    reachedNow.clear(), reachedBefore.clear();
    for (size_t i = 0; i < bounds.size(); ++i)
        if (Overlap(bounds[i], region)) reachedNow.push_back(static_cast<uint32_t>(i));
    for (size_t i = 0; i < covered.size(); ++i)
        if (Overlap(covered[i], region)) reachedBefore.push_back(static_cast<uint32_t>(i));
}

uint64_t FrameDamage::HashNow(const DrawList& list, const std::vector<PixelBounds>& bounds, const PixelBounds& band) {
    static const std::string none;
    Hasher h{1};
    AddRegion(h, band, clearColor);
    const auto& now = list.Commands();
    for (const uint32_t i : reachedNow) {
        if (!Overlap(bounds[i], band)) continue;
        uint64_t& known = nowHashes[i];
        if (known == 0) known = Hash(now[i], now[i].text ? *now[i].text : none) | 1;
        h.Add(known);
    }
    return h.Done();
}

uint64_t FrameDamage::HashBefore(const PixelBounds& band) {
    Hasher h{1};
    AddRegion(h, band, clearColor);
    for (const uint32_t i : reachedBefore) {
        if (!Overlap(covered[i], band)) continue;
        uint64_t& known = rememberedHashes[i];
        if (known == 0) known = Hash(commands[i], texts[i]) | 1;
        h.Add(known);
    }
    return h.Done();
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
    // The hashes worked out for this list (by Compare's pairs and the frame's lookups) stay its own.
    if (nowHashes.size() == now.size()) rememberedHashes.swap(nowHashes);
    else rememberedHashes.assign(now.size(), 0);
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
