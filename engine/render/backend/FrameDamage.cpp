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

}  // namespace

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
    AddRect(rects, nowBounds);
    AddRect(rects, beforeBounds);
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
