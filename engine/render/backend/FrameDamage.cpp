/*
 * Holds the comparison, storage and rectangle merging behind redrawing only what changed. Compare
 * uses Same to find changed commands and AddRect to collect their pixels; Remember then stores the
 * list as the next baseline. The bounds given to Remember need one entry per command, because
 * Compare later reads them by command index.
 */
#include "engine/render/backend/FrameDamage.h"

#include <algorithm>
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

// Shared edges count as meeting: spans 0 to 10 and 10 to 20 merge.
bool Meet(const PixelBounds& a, const PixelBounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

// A field added to DrawCommand must be compared below, or its changes would never be drawn.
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

void FrameDamage::Remember(const DrawList& list, Color clear, const std::vector<PixelBounds>& bounds) {
    const auto& now = list.Commands();
    commands.assign(now.begin(), now.end());
    // Only ever grows, so strings keep their buffers between frames; entries past the command
    // count are stale.
    if (texts.size() < now.size()) texts.resize(now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        // The label's string may be gone by the next frame, so the copy in `texts` stands in for
        // it.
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
    // Fold in every rectangle the new one meets, until it meets none.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!Meet(rects[i], merged)) continue;
            merged = Union(rects[i], merged);
            // Order doesn't matter, so the last entry fills the gap. The scan then restarts,
            // because the larger rectangle may meet ones already passed.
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
        // Growing a 10 by 10 rectangle to 20 by 10 costs 100.
        const int64_t g = Area(Union(rects[i], merged)) - Area(rects[i]);
        if (g < growth) growth = g, best = i;
    }
    const PixelBounds grown = Union(rects[best], merged);
    rects[best] = rects.back();
    rects.pop_back();
    // The grown rectangle may now meet others, so it is added afresh; one entry fewer each time
    // makes the recursion end.
    AddRect(rects, grown);
}

}  // namespace engine::render
