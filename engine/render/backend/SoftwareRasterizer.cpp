#include "engine/render/backend/SoftwareRasterizer.h"

#include "engine/core/Engine.h"
#include "engine/render/backend/Hasher.h"
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/PixelTarget.h"
#include "engine/render/backend/ShapeCoverage.h"
#include "engine/render/backend/ShapeMask.h"
#include "engine/render/backend/ShapeSpans.h"
#include "engine/render/backend/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

namespace engine::render {

namespace {

using namespace spans;

// Pixel index of a screen coordinate, kept in range even for absurd or NaN input.
int ToPixel(float v, int lo, int hi) {
    // std::clamp lets NaN through, and lround has no defined result for it. Clamping before
    // rounding also keeps huge values within int.
    if (std::isnan(v)) return lo;
    return static_cast<int>(std::lround(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi))));
}

bool Invisible(const DrawCommand& cmd) {
    if (!(cmd.size.x > 0 && cmd.size.y > 0)) return true;  // also NaN
    if (cmd.fill != FillMethod::None && cmd.fillAmount <= 0) return true;
    const bool gradient = cmd.kind == ShapeKind::Gradient;
    // A gradient is still visible when just one of its two colours is transparent.
    return cmd.color.a <= 0 && (!gradient || cmd.color2.a <= 0);
}

// A clip width of 0 or less means no clip. Both edges are rounded on their own, so x 10.4 and
// width 5.2 give columns 10 to 15 (x1 is 16), and a clip starting at 15.6 begins at 16 without a
// gap.
PixelBounds ClipBounds(const DrawCommand& cmd, int width, int height) {
    PixelBounds b{0, 0, width, height};
    if (cmd.clip.w > 0) {
        b.x0 = ToPixel(cmd.clip.x, 0, width);
        b.y0 = ToPixel(cmd.clip.y, 0, height);
        b.x1 = ToPixel(cmd.clip.x + cmd.clip.w, 0, width);
        b.y1 = ToPixel(cmd.clip.y + cmd.clip.h, 0, height);
    }
    return b;
}

// Rows the transformed box (plus the anti-aliasing pixel) can touch, within the target.
bool RowRange(const DrawCommand& cmd, const PixelBounds& b, int& y0, int& y1) {
    // Under rotation or mirroring any corner may be the outermost, so all four are mapped.
    const Vec2 corners[4] = {cmd.toScreen.Apply({0, 0}), cmd.toScreen.Apply({cmd.size.x, 0}),
                             cmd.toScreen.Apply({0, cmd.size.y}), cmd.toScreen.Apply(cmd.size)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    if (maxX < static_cast<float>(b.x0) - 1 || minX > static_cast<float>(b.x1) + 1) return false;
    // The end row is exclusive: minY 10.3 and maxY 20.6 give y0 = 9 and y1 = 22, before clamping
    // to the bounds.
    y0 = ToPixel(std::floor(minY) - 1, b.y0, b.y1);
    y1 = ToPixel(std::ceil(maxY) + 1, b.y0, b.y1);
    return y0 < y1;
}

uint64_t HashOf(const ShapeMask::Key& k) {
    Hasher h;
    h.Add(k.toScreen.a, k.toScreen.b), h.Add(k.toScreen.c, k.toScreen.d), h.Add(k.toScreen.tx, k.toScreen.ty);
    h.Add(k.size.x, k.size.y);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 | static_cast<uint32_t>(k.height));
    return h.Done();
}

// A partial fill over a stored ellipse.
void DrawMasked(ShapeMask& mask, const DrawCommand& cmd, const PixelTarget& t, const Mapping& m, int y0, int y1,
                const SolidShade& shade) {
    const float amount = Clamp01(cmd.fillAmount);
    switch (amount >= 1 ? FillMethod::None : cmd.fill) {
        case FillMethod::Horizontal: return mask.Draw(t, m, y0, y1, coverage::FillLeft{amount * m.w}, shade);
        case FillMethod::Vertical: return mask.Draw(t, m, y0, y1, coverage::FillBottom{m.h * (1 - amount)}, shade);
        case FillMethod::Radial360: return mask.Draw(t, m, y0, y1, coverage::FillRadial::Make(m.w, m.h, amount), shade);
        case FillMethod::None: break;
    }
    mask.Draw(t, y0, y1, shade);
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int w, int h) : text(std::make_unique<TextRenderer>()) {
    changed.reserve(FrameDamage::kMaxPieces);
    drawn.reserve(FrameDamage::kMaxPieces * 8);
    starts.reserve(FrameDamage::kMaxPieces);
    masks.reserve(kMaxMasks);
    gradients.reserve(kMaxGradients);
    maskHashes.reserve(kMaxMasks);
    Resize(w, h);
}
SoftwareRasterizer::~SoftwareRasterizer() = default;

ShapeMask* SoftwareRasterizer::MaskFor(const DrawCommand& cmd, const Mapping& m, const coverage::Ellipse& shape) {
    // Asked again for the next region of the same command: the same answer.
    if (maskAsked.command == &cmd && maskAsked.frame == frame) return maskAsked.mask;
    ShapeMask* mask = FindMask(cmd, m, shape);
    maskAsked = {&cmd, frame, mask};
    return mask;
}

ShapeMask* SoftwareRasterizer::FindMask(const DrawCommand& cmd, const Mapping& m, const coverage::Ellipse& shape) {
    const ShapeMask::Key key{cmd.toScreen, cmd.size, width, height};
    ++maskClock;
    const auto found = [this](ShapeMask& mask) {
        mask.used = maskClock;
        lastMask = &mask;
        return mask.usable ? &mask : nullptr;
    };
    // The shape asked last again (a ring and the timer drawn over it): no hash to work out.
    if (lastMask && lastMask->key == key) return found(*lastMask);
    const uint64_t hash = HashOf(key);
    for (size_t i = 0; i < maskHashes.size(); ++i)
        if (maskHashes[i] == hash && masks[i].key == key) return found(masks[i]);
    // Stored when seen unmoved from one frame to the next, so animation costs no building (a pop
    // that passes through the same poses at the same place each time it plays is still moving).
    Seen& slot = seen[hash % seen.size()];
    if (slot.hash != hash || slot.frame + 1 != frame) {
        slot = {hash, frame};
        return nullptr;
    }
    int y0 = 0, y1 = 0;
    if (!RowRange(cmd, {0, 0, width, height}, y0, y1)) return nullptr;
    size_t index = masks.size();
    if (masks.size() < kMaxMasks) {
        masks.emplace_back();
        maskHashes.push_back(hash);
    } else {
        index = 0;
        for (size_t i = 1; i < masks.size(); ++i)
            if (masks[i].used < masks[index].used) index = i;
        maskHashes[index] = hash;
    }
    ShapeMask& mask = masks[index];
    mask.Build(key, m, shape, y0, y1);
    return found(mask);
}
const uint32_t* SoftwareRasterizer::GradientTableFor(Color from, Color to) {
    static_assert(std::tuple_size_v<decltype(GradientTable::steps)> == GradientShade::kSteps);
    ++gradientClock;
    const auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    GradientTable* slot = nullptr;
    for (GradientTable& g : gradients) {
        if (same(g.from, from) && same(g.to, to)) {
            g.used = gradientClock;
            return g.steps.data();
        }
        if (!slot || g.used < slot->used) slot = &g;
    }
    if (gradients.size() < kMaxGradients) slot = &gradients.emplace_back();
    slot->from = from, slot->to = to, slot->used = gradientClock;
    for (int i = 0; i < GradientShade::kSteps; ++i)
        slot->steps[static_cast<size_t>(i)] = GradientShade::Step(from, to, i);
    return slot->steps.data();
}

// A moved vector keeps its storage, so `pixels` still points at the right buffer.
SoftwareRasterizer::SoftwareRasterizer(SoftwareRasterizer&&) noexcept = default;
SoftwareRasterizer& SoftwareRasterizer::operator=(SoftwareRasterizer&&) noexcept = default;

void SoftwareRasterizer::Resize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    own.assign(static_cast<size_t>(width) * height, 0);
    pixels = own;
    opaque = false;
    masks.clear();
    maskHashes.clear();
    lastMask = nullptr;
    memo.Reset(static_cast<size_t>(width) * height, static_cast<size_t>(width) * height);  // a screen's worth
    if constexpr (CheckedBuild) {  // comparing allocates nothing in a frame
        checkedRegions.reserve(FrameDamage::kMaxPieces * 32);
        checkedPixels.reserve(static_cast<size_t>(width) * height);
    }
    damage.Forget();
}

void SoftwareRasterizer::DrawInto(std::span<uint32_t> buffer) {
    const size_t size = static_cast<size_t>(width) * height;
    if (buffer.size() != size) buffer = {};
    const bool drawingOwn = pixels.data() == own.data();
    if (buffer.empty() ? drawingOwn : buffer.data() == pixels.data()) return;
    if (buffer.empty()) {
        own.assign(size, 0);
        pixels = own;
    } else {
        pixels = buffer;
        own = {};  // not needed while the frame lives elsewhere
    }
    opaque = false;
    damage.Forget();
}

void SoftwareRasterizer::Render(const DrawList& list, Color clearColor) {
    ++frame;
    damage.Forget();  // nothing kept for Update: a whole frame is only drawing
    const PixelBounds whole{0, 0, width, height};
    DrawRegions(list, clearColor, {&whole, 1}, false);
    text->EndFrame();
}

const std::vector<PixelBounds>& SoftwareRasterizer::Update(const DrawList& list, Color clearColor) {
    ++frame;
    const bool compared = damage.Compare(
        list, clearColor, [this](const DrawCommand& c) { return CommandBounds(c); },
        [this](const DrawCommand& a, const DrawCommand& b) { return text->SamePixels(a, b); }, bounds, changed);
    if (compared && changed.empty()) return changed;  // the pixels already show this frame
    int64_t area = 0;
    for (const PixelBounds& r : changed) area += int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
    if (!compared || area * 10 > int64_t{width} * height * 6) {
        DrawWhole(list, clearColor);
        changed.assign(1, PixelBounds{0, 0, width, height});
    } else {
        ReplayKnownChanges(list);
        DrawRegions(list, clearColor, drawn, true);
        memo.Store(pixels, width);
        if constexpr (CheckedBuild) CheckReplayed(list, clearColor);
        for (size_t i = 0; i < list.Commands().size(); ++i)  // labels not drawn stay cached
            if (list.Commands()[i].kind == ShapeKind::Text && !Reached(bounds[i])) text->Touch(list.Commands()[i]);
        damage.Remember(list, clearColor, bounds);
    }
    text->EndFrame();
    return changed;
}

void SoftwareRasterizer::DrawWhole(const DrawList& list, Color clearColor) {
    const auto& commands = list.Commands();
    bounds.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) bounds[i] = CommandBounds(commands[i]);
    const PixelBounds whole{0, 0, width, height};
    DrawRegions(list, clearColor, {&whole, 1}, true);
    damage.Remember(list, clearColor, bounds);
}

// Each changed rectangle is looked up in bands of rows, so something that never repeats (a
// bobbing marker) costs only the bands it reaches. Bands to draw next to each other are drawn
// as one. A look costs a pass over the commands and a few cache misses a band: while few of the
// bands looked up were seen before (a live show, where little comes round), only one frame in
// kProbeEvery looks, which still finds a loop.
void SoftwareRasterizer::ReplayKnownChanges(const DrawList& list) {
    drawn.clear();
    const bool look = keepChanges && (!lookingSeldom || frame % kProbeEvery == 0);
    const auto bandArea = [](const PixelBounds& r) {
        return int64_t{r.x1 - r.x0} * std::min(r.y1 - r.y0, RegionMemo::kBandRows);
    };
    // Only the largest few are looked up: a figure is one or two, and many small changes (a show's
    // targets) would cost more looked up than they give back.
    int64_t least = RegionMemo::kMinArea;
    if (look && changed.size() > kMostLooked) {
        std::array<int64_t, FrameDamage::kMaxPieces> areas{};
        const size_t n = std::min(changed.size(), areas.size());
        for (size_t i = 0; i < n; ++i) areas[i] = bandArea(changed[i]);
        std::nth_element(areas.begin(), areas.begin() + (kMostLooked - 1), areas.begin() + n, std::greater<>());
        least = std::max(least, areas[kMostLooked - 1]);
    }
    bool worth = false;  // a change big enough to look up, looked up or not
    for (const PixelBounds& r : changed) {
        const size_t most = static_cast<size_t>(r.y1 - r.y0) / RegionMemo::kBandRows / 2 + 2;  // rectangles drawn
        const bool big = bandArea(r) >= least;
        worth |= big;
        if (!look || !big || drawn.size() + most > drawn.capacity()) {
            drawn.push_back(r);
            continue;
        }
        damage.Reach(bounds, r);
        int from = r.y0;  // the first row of the bands still to draw
        for (int y = r.y0; y < r.y1; y += RegionMemo::kBandRows) {
            const PixelBounds band{r.x0, y, r.x1, std::min(r.y1, y + RegionMemo::kBandRows)};
            const RegionMemo::Key key{band, damage.HashBefore(band), damage.HashNow(list, bounds, band)};
            const RegionMemo::Look seen = memo.Find(key);
            ++bandsLooked;
            bandsKnown += seen != RegionMemo::Look::First;
            if (seen == RegionMemo::Look::Again) memo.Save(key, pixels, width);
            if (seen != RegionMemo::Look::Stored) continue;
            memo.Replay(key, pixels, width), ++replayed;
            if constexpr (CheckedBuild) checkedRegions.push_back(band);
            if (from < y) drawn.push_back({r.x0, from, r.x1, y});
            from = band.y1;
        }
        if (from < r.y1) drawn.push_back({r.x0, from, r.x1, r.y1});
    }
    if (keepChanges && worth && ++framesJudged >= kJudgeEvery && bandsLooked > 0) {
        lookingSeldom = bandsKnown * 20 < bandsLooked;  // under one in twenty seen before
        framesJudged = bandsLooked = bandsKnown = 0;
    }
}

// Checked builds draw every replayed region again and compare.
void SoftwareRasterizer::CheckReplayed(const DrawList& list, Color clearColor) {
    checkedPixels.clear();
    for (const PixelBounds& r : checkedRegions)
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* row = pixels.data() + static_cast<ptrdiff_t>(y) * width;
            checkedPixels.insert(checkedPixels.end(), row + r.x0, row + r.x1);
        }
    DrawRegions(list, clearColor, checkedRegions, true);
    size_t i = 0;
    for (const PixelBounds& r : checkedRegions)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x, ++i)
                if (checkedPixels[i] != PixelAt(x, y))
                    throw std::logic_error("a change written back differs from drawing it, at pixel " +
                                           std::to_string(x) + "," + std::to_string(y));
    checkedRegions.clear();
}

bool SoftwareRasterizer::Reached(const PixelBounds& b) const {
    for (const PixelBounds& r : drawn)
        if (b.x0 < r.x1 && r.x0 < b.x1 && b.y0 < r.y1 && r.y0 < b.y1) return true;
    return false;
}

void SoftwareRasterizer::DrawRegions(const DrawList& list, Color clearColor, std::span<const PixelBounds> regions,
                                     bool useBounds) {
    const auto& commands = list.Commands();
    const uint32_t clear = pixel::Pack(clearColor);
    // Opaque rectangles over a whole region hide the clear and everything before them; over
    // part of it, the clear is needed only in the rows they leave open.
    starts.clear();
    size_t earliest = commands.size();
    for (const PixelBounds& region : regions) {
        const size_t first = FirstShownOverBands(commands, region);
        if (first < commands.size()) {
            starts.push_back({first, true});
        } else {
            ClearOpenRows(region, clear);
            starts.push_back({0, pixel::A(clear) == 255});
        }
        earliest = std::min(earliest, starts.back().first);
    }
    // Each command into every region it reaches before the next command: the regions do not
    // overlap, so each pixel sees the same commands in the same order as region by region, and
    // a command's set-up is asked for in a row (the mask of an upright circle is found once).
    // Most commands reach few of the regions: one test each, its sides joined without branching.
    const PixelBounds all{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (size_t i = earliest; i < commands.size(); ++i) {
        const PixelBounds& b = useBounds ? bounds[i] : all;
        for (size_t r = 0; r < regions.size(); ++r) {
            const PixelBounds& region = regions[r];
            const bool reaches = (i >= starts[r].first) & (b.x0 < region.x1) & (region.x0 < b.x1) & (b.y0 < region.y1) &
                                 (region.y0 < b.y1);
            if (!reaches) continue;
            opaque = starts[r].opaque;
            DrawIn(commands[i], region);
        }
    }
    // What holds for the whole buffer afterwards: a covered region says nothing about the rest.
    opaque = pixel::A(clear) == 255;
}

// Relies on the bandRows that FirstShownOverBands has just filled for this same region, indexed
// from region.y0. With region rows 10 to 19 and a band over 14 to 16, it fills [10,14) and
// [17,20).
void SoftwareRasterizer::ClearOpenRows(const PixelBounds& region, uint32_t packed) {
    for (int y = region.y0; y < region.y1;) {
        if (bandRows[static_cast<size_t>(y - region.y0)]) {
            ++y;
            continue;
        }
        const int from = y;
        while (y < region.y1 && !bandRows[static_cast<size_t>(y - region.y0)]) ++y;
        FillRegion({region.x0, from, region.x1, y}, packed);
    }
    opaque = pixel::A(packed) == 255;
}

void SoftwareRasterizer::FillRegion(const PixelBounds& region, uint32_t packed) {
    if (region.x0 == 0 && region.x1 == width) {
        pixel::FillRun(pixels.data() + static_cast<ptrdiff_t>(region.y0) * width, (region.y1 - region.y0) * width,
                       packed);
    } else {
        for (int y = region.y0; y < region.y1; ++y)
            pixel::FillRun(pixels.data() + static_cast<ptrdiff_t>(y) * width + region.x0, region.x1 - region.x0,
                           packed);
    }
    opaque = pixel::A(packed) == 255;  // and every blend onto opaque pixels stays opaque
}

bool SoftwareRasterizer::CoversOpaque(const DrawCommand& cmd, const PixelBounds& region) const {
    const bool flat =
        cmd.kind == ShapeKind::Rect || (cmd.kind == ShapeKind::Gradient && pixel::ToByte(cmd.color2.a) == 255);
    if (!flat || pixel::ToByte(cmd.color.a) != 255 || (cmd.fill != FillMethod::None && cmd.fillAmount < 1))
        return false;
    const Affine2& f = cmd.toScreen;
    if (f.b != 0 || f.c != 0 || !(f.a > 0) || !(f.d > 0)) return false;
    const PixelBounds clip = ClipBounds(cmd, width, height);
    if (clip.x0 > region.x0 || clip.y0 > region.y0 || clip.x1 < region.x1 || clip.y1 < region.y1) return false;
    // Every pixel whose whole square lies in the box is covered exactly once.
    return f.tx <= static_cast<float>(region.x0) && f.ty <= static_cast<float>(region.y0) &&
           f.tx + f.a * cmd.size.x >= static_cast<float>(region.x1) &&
           f.ty + f.d * cmd.size.y >= static_cast<float>(region.y1);
}

// A screen's backdrop is often opaque bands stacked top to bottom (sky, then ground), or one
// rectangle over it all. Once every row of the region lies wholly inside such a band (flat,
// opaque, as wide as the region), what was drawn before the earliest of them is hidden and so
// is the clear: each of its pixels is written over whatever was there. Returns that band's
// index, or commands.size() when the bands leave a row open (bandRows then marks the rows that
// some band covers wholly: anything drawn there before it is written over).
size_t SoftwareRasterizer::FirstShownOverBands(const std::vector<DrawCommand>& commands, const PixelBounds& region) {
    const int rows = region.y1 - region.y0;
    if (rows <= 0) return commands.size();
    bandRows.assign(static_cast<size_t>(rows), 0);
    int open = rows;
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& cmd = commands[i];
        if (cmd.kind != ShapeKind::Rect && cmd.kind != ShapeKind::Gradient) continue;
        const PixelBounds clip = ClipBounds(cmd, width, height);
        const float top = std::ceil(cmd.toScreen.ty),
                    bottom = std::floor(cmd.toScreen.ty + cmd.toScreen.d * cmd.size.y);
        if (!std::isfinite(top) || !std::isfinite(bottom)) continue;
        const int y0 =
            std::max({region.y0, clip.y0,
                      top > static_cast<float>(region.y1) ? region.y1 : static_cast<int>(std::max(top, -1.0f))});
        const int y1 =
            std::min({region.y1, clip.y1,
                      bottom < static_cast<float>(region.y0) ? region.y0 : static_cast<int>(std::min(bottom, 1e9f))});
        if (y0 >= y1 || !CoversOpaque(cmd, {region.x0, y0, region.x1, y1})) continue;
        for (int y = y0; y < y1; ++y)
            if (!bandRows[static_cast<size_t>(y - region.y0)]) bandRows[static_cast<size_t>(y - region.y0)] = 1, --open;
        if (open == 0) return i;
    }
    return commands.size();
}

PixelBounds SoftwareRasterizer::CommandBounds(const DrawCommand& cmd) {
    if (Invisible(cmd)) return {};
    const PixelBounds clip = ClipBounds(cmd, width, height);
    if (clip.Empty()) return {};
    if (cmd.kind == ShapeKind::Text) return text->Bounds(cmd, clip);
    const Vec2 corners[4] = {cmd.toScreen.Apply({0, 0}), cmd.toScreen.Apply({cmd.size.x, 0}),
                             cmd.toScreen.Apply({0, cmd.size.y}), cmd.toScreen.Apply(cmd.size)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
    // The anti-aliased edge reaches a little over a pixel past the box.
    const PixelBounds b{ToPixel(std::floor(minX) - 2, clip.x0, clip.x1),
                        ToPixel(std::floor(minY) - 2, clip.y0, clip.y1), ToPixel(std::ceil(maxX) + 2, clip.x0, clip.x1),
                        ToPixel(std::ceil(maxY) + 2, clip.y0, clip.y1)};
    return b.Empty() ? PixelBounds{} : b;
}

void SoftwareRasterizer::Clear(Color color) {
    damage.Forget();
    FillRegion({0, 0, width, height}, pixel::Pack(color));
}

void SoftwareRasterizer::Draw(const DrawList& list) {
    ++frame;
    damage.Forget();
    for (const DrawCommand& command : list.Commands()) DrawIn(command, {0, 0, width, height});
}

void SoftwareRasterizer::Draw(const DrawCommand& command) {
    ++frame;
    damage.Forget();
    DrawIn(command, {0, 0, width, height});
}

void SoftwareRasterizer::DrawIn(const DrawCommand& command, const PixelBounds& region) {
    if (Invisible(command)) return;
    PixelBounds b = ClipBounds(command, width, height);
    // Clip and region may not meet at all; the crossed edges then make the target's bounds empty,
    // which ends the draw below.
    b = {std::max(b.x0, region.x0), std::max(b.y0, region.y0), std::min(b.x1, region.x1), std::min(b.y1, region.y1)};
    // The target copies `opaque` now, so the flag has to be settled before this call.
    PixelTarget target{pixels.data(), width, height, b, opaque};
    if (target.bounds.Empty()) return;
    if (command.kind == ShapeKind::Text) {
        text->Draw(command, target);
        return;
    }
    // A flattened transform has no inverse, which MakeMapping needs. Text has already left by its
    // own path.
    if (std::fabs(command.toScreen.Determinant()) < 1e-12f) return;
    DrawShape(command, target);
}

void SoftwareRasterizer::DrawShape(const DrawCommand& cmd, PixelTarget& target) {
    int y0 = 0, y1 = 0;
    if (!RowRange(cmd, target.bounds, y0, y1)) return;
    const Mapping m = MakeMapping(cmd);
    const SolidShade solid{pixel::Pack(cmd.color)};
    switch (cmd.kind) {
        case ShapeKind::Rect: return WithFill(cmd, target, m, y0, y1, coverage::Box{m.w, m.h}, solid);
        case ShapeKind::RoundedRect: {
            const float scale = std::min(m.w / cmd.size.x, m.h / cmd.size.y);
            const float r = std::clamp(cmd.radius * scale, 0.0f, std::min(m.w, m.h) * 0.5f);
            return WithFill(cmd, target, m, y0, y1, coverage::Rounded{m.w, m.h, r}, solid);
        }
        case ShapeKind::Circle: {
            const float rx = m.w * 0.5f, ry = m.h * 0.5f;
            const coverage::Ellipse shape{rx, ry, 1 / (rx * rx), 1 / (ry * ry)};
            if (std::fabs(m.xy) < 1e-9f && m.yx == 0)
                if (ShapeMask* mask = MaskFor(cmd, m, shape)) return DrawMasked(*mask, cmd, target, m, y0, y1, solid);
            return WithFill(cmd, target, m, y0, y1, shape, solid);
        }
        case ShapeKind::Gradient: {
            const bool horizontal = cmd.gradient == GradientDirection::LeftToRight;
            // Kept steps even where a row asks only one: a background redrawn in many thin
            // rectangles asks a step per row of each.
            const float scale = (GradientShade::kSteps - 1) / (horizontal ? m.w : m.h);
            const GradientShade shade{GradientTableFor(cmd.color, cmd.color2), cmd.color, cmd.color2, horizontal,
                                      scale};
            return WithFill(cmd, target, m, y0, y1, coverage::Box{m.w, m.h}, shade);
        }
        case ShapeKind::Text: break;
    }
}

}  // namespace engine::render
