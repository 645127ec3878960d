/*
 * Places labels on screen and blends their cached images into the target. Drawing, bounds,
 * touching and comparing all go through Place, which turns a command into a font size and wrap
 * width, fetches the image from the cache or lays it out, and aligns it in the command's box. Each
 * such lookup stamps the entry with the current frame number. EndFrame advances that number, and
 * both the age sweep and the memory budget choose what to drop by the stamp.
 */
#include "engine/render/backend/TextRenderer.h"

#include "engine/render/backend/FontSet.h"
#include "engine/render/backend/Hasher.h"
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/PixelTarget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine::render {

namespace {

constexpr int kMinPixelSize = 2;  // smaller text is unreadable: skip it
constexpr int kMaxPixelSize = 512;
constexpr uint64_t kSweepEvery = 16;

// Covers the text and every field of the params. A field left out would not show a wrong image, as
// Lookup compares in full, but labels differing only in it would keep replacing each other.
uint64_t Hash(const std::string& text, const TextLayoutParams& p) {
    Hasher h;
    h.Add(text.size());
    for (const char c : text) h.Add(static_cast<unsigned char>(c));
    // The casts to 32 bits keep a wrapWidth of -1 from spreading its sign over the pixel size in
    // the upper half.
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(p.pixelSize)) << 32 | static_cast<uint32_t>(p.wrapWidth));
    h.Add(static_cast<uint64_t>(p.bold) | static_cast<uint64_t>(p.align) << 1 | uint64_t{p.rgb} << 8);
    return h.Done();
}

// Labels laid out with different wrap widths are often the same pixels. Two pixels a step in
// four lanes, so the steps do not wait on each other: a label is tens of thousands of pixels,
// hashed when it is laid out.
uint64_t ContentHash(const TextImage& image) {
    std::array<Hasher, 4> lanes{Hasher{1}, Hasher{2}, Hasher{3}, Hasher{4}};
    const uint32_t* p = image.pixels.data();
    const size_t n = image.pixels.size();
    size_t i = 0;
    // Each round takes eight pixels, two per lane. An image of 20 pixels makes two rounds, and the
    // last four are added singly below.
    for (; i + 8 <= n; i += 8)
        for (size_t k = 0; k < lanes.size(); ++k) {
            uint64_t word = 0;
            std::memcpy(&word, p + i + 2 * k, sizeof word);
            lanes[k].Add(word);
        }
    Hasher h;
    // The size goes in too, so 2 x 3 and 3 x 2 images with equal pixels hash differently.
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(image.width)) << 32 | static_cast<uint32_t>(image.height));
    for (const Hasher& lane : lanes) h.Add(lane.h);
    for (; i < n; ++i) h.Add(p[i]);
    return h.Done();
}

float Factor(TextAlign a) { return a == TextAlign::Left ? 0.0f : a == TextAlign::Right ? 1.0f : 0.5f; }
float Factor(TextVAlign a) { return a == TextVAlign::Top ? 0.0f : a == TextVAlign::Bottom ? 1.0f : 0.5f; }

void Blend(const TextImage& image, int left, int top, uint32_t alpha, const PixelTarget& target) {
    const PixelBounds& b = target.bounds;
    const int y0 = std::max(b.y0, top), y1 = std::min(b.y1, top + image.height);
    const int x0 = std::max(b.x0, left), x1 = std::min(b.x1, left + image.width);
    // The row loop ends by itself when there is no height, but a negative width would reach the
    // blending calls.
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
        // Starts at the first visible column: a label at -10 clipped at 0 is read from column 10.
        const uint32_t* src = image.pixels.data() + static_cast<size_t>(y - top) * image.width + (x0 - left);
        uint32_t* dst = target.Row(y) + x0;
        if (target.opaque) {
            pixel::BlendImageOntoOpaque(dst, src, x1 - x0, alpha);
            continue;
        }
        for (int i = 0; i < x1 - x0; ++i) {
            const uint32_t p = src[i];
            const uint32_t a = pixel::A(p);
            if (a) dst[i] = pixel::BlendOver(dst[i], p & 0x00FFFFFFu, alpha >= 255 ? a : pixel::Div255(a * alpha));
        }
    }
}

}  // namespace

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

bool TextRenderer::FontsAvailable() {
    if (!fontsTried) {
        // Set before opening, so fonts that failed to open are not tried again for every label.
        fontsTried = true;
        fonts = std::make_unique<FontSet>();
    }
    return fonts->Ready();
}

std::optional<TextRenderer::Placement> TextRenderer::Place(const DrawCommand& cmd) {
    if (!cmd.text || cmd.text->empty() || !FontsAvailable()) return std::nullopt;
    const Affine2& f = cmd.toScreen;
    // The determinant is the area factor, so its root is the uniform scale: doubling both axes
    // gives 4, hence 2. The absolute value lets a mirrored command through.
    const float scale = std::sqrt(std::fabs(f.Determinant()));
    const float pixels = cmd.fontSize * scale;
    // The half pixel matches the rounding below: 1.5 becomes size 2 and is drawn, 1.4 is skipped.
    if (!(pixels >= kMinPixelSize - 0.5f)) return std::nullopt;  // also NaN
    const long size = std::lround(std::min(pixels, static_cast<float>(kMaxPixelSize)));
    const float boxW = cmd.size.x * scale, boxH = cmd.size.y * scale;
    // The clamp keeps the rounded width at 1 or more, since a value below 0 would mean no
    // wrapping.
    const float wrapWidth = std::clamp(boxW, 1.0f, 65536.0f);
    // The colour goes in without its alpha, which travels in the Placement instead, so a fading
    // label keeps hitting the same cache entry.
    const TextLayoutParams params{static_cast<int>(size), cmd.bold,
                                  cmd.wrap ? static_cast<int>(std::lround(wrapWidth)) : -1, cmd.align,
                                  pixel::Pack(cmd.color) & 0x00FFFFFFu};
    const TextImage& image = Lookup(*cmd.text, params);
    if (image.Empty()) return std::nullopt;
    const Vec2 origin = f.Apply({0, 0});
    // An image of 120 centred in a box of 200 starts 40 pixels in; in a box of 100 it starts 10
    // pixels before the box.
    const float left = origin.x + (boxW - static_cast<float>(image.width)) * Factor(cmd.align);
    const float top = origin.y + (boxH - static_cast<float>(image.height)) * Factor(cmd.valign);
    constexpr float kFar = 1 << 24;  // beyond any buffer, still safe to round to int
    if (!(std::fabs(left) < kFar && std::fabs(top) < kFar)) return std::nullopt;
    // Points into the cache, so it holds only until another Place, which may drop the entry.
    return Placement{&image, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                     pixel::ToByte(cmd.color.a)};
}

void TextRenderer::Draw(const DrawCommand& cmd, const PixelTarget& target) {
    if (const auto p = Place(cmd)) Blend(*p->image, p->left, p->top, p->alpha, target);
}

PixelBounds TextRenderer::Bounds(const DrawCommand& cmd, const PixelBounds& clip) {
    const auto p = Place(cmd);
    if (!p) return {};
    // A label beyond the clip gives crossed edges rather than zeros: at 120 with a clip ending at
    // 100, x0 is 120 and x1 is 100.
    return {std::max(clip.x0, p->left), std::max(clip.y0, p->top), std::min(clip.x1, p->left + p->image->width),
            std::min(clip.y1, p->top + p->image->height)};
}

void TextRenderer::Touch(const DrawCommand& cmd) { (void)Place(cmd); }

bool TextRenderer::SamePixels(const DrawCommand& a, const DrawCommand& b) {
    // What `a` puts where, copied: placing `b` may lay out another label and drop an entry.
    struct Look {
        uint64_t content;
        int width, height, left, top;
        uint32_t alpha;
        bool operator==(const Look&) const = default;
    };
    const auto look = [this](const DrawCommand& c) -> std::optional<Look> {
        const auto p = Place(c);
        if (!p) return std::nullopt;
        return Look{p->image->content, p->image->width, p->image->height, p->left, p->top, p->alpha};
    };
    const auto first = look(a);
    // Two labels that draw nothing compare equal, as both are nullopt.
    return first == look(b);
}

const TextImage& TextRenderer::Lookup(const std::string& text, const TextLayoutParams& params) {
    const uint64_t key = Hash(text, params);
    if (auto it = cache.find(key); it != cache.end()) {
        // Equal hashes do not prove equal labels, so the text and params are compared too.
        if (it->second.text == text && it->second.params == params) {
            it->second.lastUsed = frame;
            return it->second.image;
        }
        // The colliding entry must go first, because emplace leaves an existing key as it is.
        Erase(it);
    }
    // Needs `fonts` to be set, which Place ensures through FontsAvailable. An empty result is
    // cached as well, so text that yields no image is not laid out again each frame.
    Entry entry{text, params, TextLayout::Render(*fonts, text, params), frame};
    entry.image.content = ContentHash(entry.image);
    ++renders;
    cachedBytes += entry.image.Bytes();
    const auto inserted = cache.emplace(key, std::move(entry)).first;
    EvictIfOverBudget();  // never the entry just added: it is in use this frame
    // The map keeps its elements in place when it grows or drops others, so the reference survives
    // later insertions.
    return inserted->second.image;
}

void TextRenderer::EndFrame() {
    ++frame;
    if (frame % kSweepEvery != 0) return;
    for (auto it = cache.begin(); it != cache.end();) {
        const auto next = std::next(it);
        // With a sweep every 16 frames, an image last used in frame 5 goes at 96 (91 idle), while
        // one used in frame 6 is only 90 idle then and stays until 112.
        if (frame - it->second.lastUsed > kEvictAfterFrames) Erase(it);
        it = next;
    }
}

void TextRenderer::EvictIfOverBudget() {
    while (cachedBytes > kBudgetBytes) {
        auto oldest = cache.end();
        // Entries used in the current frame are passed over, as their images may still be wanted
        // before it ends. The cache can therefore exceed its budget for a while.
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (it->second.lastUsed < frame && (oldest == cache.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == cache.end()) return;  // everything is on screen now
        Erase(oldest);
    }
}

// Entries leave the cache through here, which keeps cachedBytes in step. The size is read first,
// because erasing ends the iterator.
void TextRenderer::Erase(std::unordered_map<uint64_t, Entry>::iterator it) {
    cachedBytes -= it->second.image.Bytes();
    cache.erase(it);
}

}  // namespace engine::render
