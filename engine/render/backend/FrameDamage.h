#pragma once
// Read first: remembers the last drawn frame (every command, its labels' texts, and the pixels
// each command covered) so the next frame redraws only where something changed. Commands are
// matched by position: equal lists give no damage; a changed command damages where it was and
// where it is now; commands added or removed in one place (matched from both ends) damage where
// they are or were, and the commands between pair up around that place as changed or kept.
// The damage is rectangles, one per changed part where that is cheaper than their union, merged
// where the union costs no more than the parts, or when they grow too many; then split where
// they overlap, so that no pixel is redrawn (or copied to the screen) twice.
#include "engine/render/DrawList.h"
#include "engine/render/backend/PixelTarget.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

class FrameDamage {
public:
    FrameDamage();
    static constexpr size_t kMaxRects = 64;
    // The pieces the rectangles may be split into where they overlap; past it, overlapping
    // rectangles are merged instead.
    static constexpr size_t kMaxPieces = 96;
    // What one more rectangle costs, in pixels redrawn (each walks the draw list once).
    static constexpr int64_t kRectCost = 1024;
    // And what one more row of a rectangle costs (a narrow strip is dear for its height).
    static constexpr int64_t kRowCost = 16;

    // The fewest pixels a moved or scaled solid box must leave as they were to be redrawn around
    // them: filling fewer costs less than setting up its pieces (the title's pulsing button leaves
    // about 100,000 at 1080 x 1920, and at 540 x 960 is cheaper drawn whole).
    static constexpr int64_t kLeastKept = 32768;

    // Forget the last frame: the next one is drawn whole (resize, first frame).
    void Forget() { valid = false; }
    bool Valid() const { return valid; }

    // Compares `list` with the remembered frame. Fills `bounds` with each new command's pixels
    // (boundsOf is asked only for commands that changed) and `rects` with the damage. A label
    // only moved or scaled is kept when samePixels(now, before) holds: it draws the same pixels
    // in the same place. False when there is nothing to compare with (draw everything).
    template <class BoundsOf, class SamePixels>
    bool Compare(const DrawList& list, Color clear, BoundsOf&& boundsOf, SamePixels&& samePixels,
                 std::vector<PixelBounds>& bounds, std::vector<PixelBounds>& rects);
    // Keeps `list` (texts copied) and its bounds as the frame on screen.
    void Remember(const DrawList& list, Color clear, const std::vector<PixelBounds>& bounds);

    // Adds a damaged rectangle, merged with one where their union costs no more than the two
    // apart (or with the cheapest when too many). They may overlap until MakeDisjoint.
    static void AddRect(std::vector<PixelBounds>& rects, const PixelBounds& r);
    // Replaces `rects` by rectangles covering the same pixels, none overlapping another (at most
    // kMaxPieces; past that, those that overlap are merged into their bounding box).
    void MakeDisjoint(std::vector<PixelBounds>& rects);
    static bool Same(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText);
    // Same but for where it is and its size.
    static bool MovedOnly(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText);
    // What a frame shows in a band of a damaged region: the commands whose bounds reach it, in
    // order, and the clear; equal hashes mean equal pixels there. After a Compare that found the
    // frames alike: Reach picks the commands reaching the region (the new list's `bounds`, and the
    // remembered frame's), then each band within it is hashed as the new frame and as the
    // remembered one. Each command is hashed once a frame, and not at all while it stays the same.
    void Reach(const std::vector<PixelBounds>& bounds, const PixelBounds& region);
    uint64_t HashNow(const DrawList& list, const std::vector<PixelBounds>& bounds, const PixelBounds& band);
    uint64_t HashBefore(const PixelBounds& band);
    // Likely the same thing a frame on (its kind, size and fill), for pairing commands across an
    // insertion or removal.
    static bool Alike(const DrawCommand& now, const DrawCommand& before);
    // The damage of one command that changed in place: a radial fill that only advanced damages
    // the wedge it swept (a timer's ring ticks by a sliver a frame); a solid box only moved or
    // scaled, both boxes but where it covers wholly in both; anything else both boxes.
    void AddChange(std::vector<PixelBounds>& rects, const DrawCommand& now, const DrawCommand& before,
                   const std::string& beforeText, const PixelBounds& nowBounds, const PixelBounds& beforeBounds);

private:
    // A solid box moved or scaled: its boxes, and where it covers wholly in both frames.
    struct SolidMove {
        PixelBounds now, before, across, down;
    };
    bool KeepSolidMove(const DrawCommand& now, const DrawCommand& before, const std::string& beforeText,
                       const PixelBounds& nowBounds, const PixelBounds& beforeBounds);
    void AddSolidMoves(std::vector<PixelBounds>& rects);
    // A hash of everything Same compares.
    static uint64_t Hash(const DrawCommand& command, const std::string& text);

    bool valid = false;
    Color clearColor;
    std::vector<DrawCommand> commands;  // text pointers cleared; the texts live in `texts`
    std::vector<std::string> texts;
    std::vector<PixelBounds> covered;
    std::vector<PixelBounds> pieces;  // MakeDisjoint's, kept for its capacity
    // Each command's Hash (0 not yet worked out), the remembered frame's and the compared one's.
    std::vector<uint64_t> rememberedHashes, nowHashes;
    std::vector<uint32_t> reachedNow, reachedBefore;  // Reach's
    std::vector<SolidMove> solidMoves;                // Compare's, kept for their capacity
};

template <class BoundsOf, class SamePixels>
bool FrameDamage::Compare(const DrawList& list, Color clear, BoundsOf&& boundsOf, SamePixels&& samePixels,
                          std::vector<PixelBounds>& bounds, std::vector<PixelBounds>& rects) {
    rects.clear();
    const auto& now = list.Commands();
    bounds.resize(now.size());
    nowHashes.assign(now.size(), 0);
    if (!valid || !(clear == clearColor)) return false;
    const size_t n = now.size(), p = commands.size();
    size_t head = 0;
    const auto keep = [&](size_t i, size_t j) { bounds[i] = covered[j], nowHashes[i] = rememberedHashes[j]; };
    while (head < n && head < p && Same(now[head], commands[head], texts[head])) keep(head, head), ++head;
    if (head == n && head == p) return true;
    size_t tail = 0;
    if (n != p) {
        while (tail < n - head && tail < p - head &&
               Same(now[n - 1 - tail], commands[p - 1 - tail], texts[p - 1 - tail])) {
            keep(n - 1 - tail, p - 1 - tail);
            ++tail;
        }
    }
    // The middle: commands added or removed in one place (a target appearing, a comment going)
    // while others change around them. The rest is paired in order on either side of that place,
    // which is put where the most pairs are alike.
    const size_t a = n - tail - head, b = p - tail - head;
    const size_t shift = a > b ? a - b : b - a, pairs = std::min(a, b);
    const auto alike = [&](size_t i, size_t j) { return Alike(now[head + i], commands[head + j]); };
    size_t split = pairs, best = 0, after = 0;
    if (n != p) {
        for (size_t m = 0; m < pairs; ++m) after += a > b ? alike(m + shift, m) : alike(m, m + shift);
        size_t before = 0;
        best = after, split = 0;
        for (size_t k = 1; k <= pairs; ++k) {
            before += alike(k - 1, k - 1);
            after -= a > b ? alike(k - 1 + shift, k - 1) : alike(k - 1, k - 1 + shift);
            if (before + after > best) best = before + after, split = k;
        }
    }
    const auto pair = [&](size_t i, size_t j) {
        if (Same(now[i], commands[j], texts[j])) {
            keep(i, j);
            return;
        }
        if (now[i].kind == ShapeKind::Text && MovedOnly(now[i], commands[j], texts[j])) {
            DrawCommand before = commands[j];
            before.text = &texts[j];
            if (samePixels(now[i], before)) {
                keep(i, j);  // its pixels, and so its bounds and what its hash stands for
                return;
            }
        }
        bounds[i] = boundsOf(now[i]);
        AddChange(rects, now[i], commands[j], texts[j], bounds[i], covered[j]);
    };
    for (size_t m = 0; m < split; ++m) pair(head + m, head + m);
    for (size_t m = split; m < pairs; ++m) a > b ? pair(head + m + shift, head + m) : pair(head + m, head + m + shift);
    for (size_t m = split; m < split + shift; ++m) {
        if (a > b) {
            bounds[head + m] = boundsOf(now[head + m]);
            AddRect(rects, bounds[head + m]);
        } else {
            AddRect(rects, covered[head + m]);
        }
    }
    AddSolidMoves(rects);
    MakeDisjoint(rects);
    return true;
}

}  // namespace engine::render
