#pragma once
// Draws a DrawList into an 8-bit-per-channel buffer on the CPU; the window and offscreen backends share it.
// Pixel format: see PixelTarget.h (B | G<<8 | R<<16 | A<<24, top row first).
// Shapes are anti-aliased over about one pixel and blended source-over; text goes through
// TextRenderer, which caches rendered labels between frames.
#include "engine/render/DrawList.h"
#include "engine/render/PixelView.h"
#include "engine/render/backend/FrameDamage.h"
#include "engine/render/backend/PixelTarget.h"
#include "engine/render/backend/RegionMemo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::render {

namespace spans {
struct Mapping;
struct ShapeMask;
}  // namespace spans
namespace coverage {
struct Ellipse;
}

class TextRenderer;

class SoftwareRasterizer {
public:
    SoftwareRasterizer(int width, int height);
    ~SoftwareRasterizer();
    SoftwareRasterizer(SoftwareRasterizer&&) noexcept;
    SoftwareRasterizer& operator=(SoftwareRasterizer&&) noexcept;

    int Width() const { return width; }
    int Height() const { return height; }
    // Sizes below 1 become 1. The contents are cleared to transparent black, in the rasterizer's
    // own buffer.
    void Resize(int newWidth, int newHeight);
    // Draws from now on into `buffer` (Width() x Height() pixels, rows packed; a window's surface),
    // which must outlive its use here, or into the rasterizer's own buffer when `buffer` is empty or
    // another size. Another buffer holds unknown pixels: the next Update draws the whole frame.
    void DrawInto(std::span<uint32_t> buffer);

    // One whole frame: clear, draw every command in order, then age the text cache. The next
    // Update draws its frame whole.
    void Render(const DrawList& list, Color clearColor);
    // One frame, redrawn only where it differs from the last frame drawn by Render or Update.
    // Returns the rectangles that changed; none when the pixels already show this frame.
    // The pixels are the same as Render's, byte for byte.
    const std::vector<PixelBounds>& Update(const DrawList& list, Color clearColor);
    // Drawing outside a frame (tests, tools); the next Update then draws the whole frame.
    void Clear(Color color);
    void Draw(const DrawList& list);
    void Draw(const DrawCommand& command);

    PixelView Pixels() const { return std::span<const uint32_t>(pixels); }
    uint32_t PixelAt(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    TextRenderer& Text() { return *text; }
    // Changed rectangles written back from an earlier frame's change rather than drawn, so far.
    uint64_t Replayed() const { return replayed; }
    // Whether changes that come round again are kept and written back (on from the start);
    // benchmarks turn it off to measure the drawing.
    void KeepChanges(bool on) { keepChanges = on; }

private:
    void DrawWhole(const DrawList& list, Color clearColor);
    // Redraws the regions, which must not overlap. useBounds: skip commands whose `bounds` miss a region.
    void DrawRegions(const DrawList& list, Color clearColor, std::span<const PixelBounds> regions, bool useBounds);
    void DrawIn(const DrawCommand& command, const PixelBounds& region);
    void DrawShape(const DrawCommand& command, PixelTarget& target);
    void FillRegion(const PixelBounds& region, uint32_t packed);
    void ClearOpenRows(const PixelBounds& region, uint32_t packed);  // the rows bandRows leaves open
    bool CoversOpaque(const DrawCommand& command, const PixelBounds& region) const;
    size_t FirstShownOverBands(const std::vector<DrawCommand>& commands, const PixelBounds& region);
    PixelBounds CommandBounds(const DrawCommand& command);
    // The stored span work of an upright ellipse seen before at this place and size; null the
    // first time (a shape in motion is never stored) or when it cannot be replayed exactly.
    spans::ShapeMask* MaskFor(const DrawCommand& command, const spans::Mapping& m, const coverage::Ellipse& shape);
    spans::ShapeMask* FindMask(const DrawCommand& command, const spans::Mapping& m, const coverage::Ellipse& shape);
    bool Reached(const PixelBounds& b) const;  // by this frame's drawn rectangles
    // The changed rectangles a frame must draw: the others' changes are written from `memo`.
    void ReplayKnownChanges(const DrawList& list);
    void CheckReplayed(const DrawList& list, Color clearColor);
    // The steps of a gradient between two colours, worked out once while they stay in use.
    const uint32_t* GradientTableFor(Color from, Color to);

    int width = 1;
    int height = 1;
    std::vector<uint32_t> own;   // the pixels, unless they are drawn into a buffer given to DrawInto
    std::span<uint32_t> pixels;  // where the frame is drawn: `own` or that buffer
    bool opaque = false;         // the last clear was opaque, so every pixel is
    std::unique_ptr<TextRenderer> text;
    FrameDamage damage;
    std::vector<PixelBounds> bounds;   // pixels each command of the frame covers
    std::vector<PixelBounds> changed;  // this frame's damage
    std::vector<PixelBounds> drawn;    // the part of it drawn (the rest replayed)
    RegionMemo memo;
    uint64_t replayed = 0;
    bool keepChanges = true;
    static constexpr size_t kMostLooked = 6;  // changed rectangles looked up a frame
    // How well looking up pays, judged every kJudgeEvery frames with a change worth looking up
    // (longer than a breath's loop, so its second time round is counted).
    static constexpr uint64_t kJudgeEvery = 240, kProbeEvery = 8;
    uint64_t framesJudged = 0, bandsLooked = 0, bandsKnown = 0;
    bool lookingSeldom = false;
    std::vector<PixelBounds> checkedRegions;  // checked builds: this frame's replayed ones
    std::vector<uint32_t> checkedPixels;
    std::vector<uint8_t> bandRows;  // FirstShownOverBands' rows covered so far, kept for its capacity
    struct RegionStart {
        size_t first;  // the first command shown there
        bool opaque;   // its pixels are opaque from that command on
    };
    std::vector<RegionStart> starts;  // DrawRegions', one per region
    static constexpr size_t kMaxMasks = 160;
    std::vector<spans::ShapeMask> masks;   // least recently used replaced first
    std::vector<uint64_t> maskHashes;      // each mask's key hashed, looked through in one sweep
    spans::ShapeMask* lastMask = nullptr;  // the mask FindMask found or built last
    struct Seen {
        uint64_t hash = 0, frame = 0;
    };
    std::array<Seen, 4096> seen{};  // shapes drawn in the last frame, not yet stored
    uint64_t maskClock = 0;
    struct MaskAsked {
        const DrawCommand* command = nullptr;
        uint64_t frame = 0;
        spans::ShapeMask* mask = nullptr;
    } maskAsked;  // MaskFor's last answer
    struct GradientTable {
        Color from, to;
        uint64_t used = 0;
        std::array<uint32_t, 1024> steps{};  // GradientShade::kSteps
    };
    // Upright gradients keep theirs too: a shop shows seven pairs, and a change of screen both screens' pairs.
    static constexpr size_t kMaxGradients = 16;
    std::vector<GradientTable> gradients;  // least recently used replaced first
    uint64_t gradientClock = 0;
    uint64_t frame = 1;  // counts Render, Update and the drawing outside frames
};

}  // namespace engine::render
