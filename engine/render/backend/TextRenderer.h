#pragma once
// Draws Text commands: lays labels out once and keeps the images while they are being drawn,
// so a label shown every frame costs one blend, not a font render. Fonts open on first use.
#include "engine/render/DrawList.h"
#include "engine/render/backend/PixelTarget.h"
#include "engine/render/backend/TextImage.h"
#include "engine/render/backend/TextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine::render {

class FontSet;

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Translation and uniform scale of the command are honoured; rotation is not.
    void Draw(const DrawCommand& command, const PixelTarget& target);
    // The pixels the label covers, within `clip` (empty when it draws nothing).
    PixelBounds Bounds(const DrawCommand& command, const PixelBounds& clip);
    // Keeps the label's image cached as if drawn (a partial redraw that did not reach it).
    void Touch(const DrawCommand& command);
    // The two labels put the same pixels in the same place (a label scaled with its pulsing
    // button often keeps its rendered size, and so its pixels).
    bool SamePixels(const DrawCommand& a, const DrawCommand& b);
    // Ends a frame: images not drawn for a while are dropped.
    void EndFrame();

    // False (after one logged error) when the fonts cannot be found or opened.
    bool FontsAvailable();
    size_t CachedCount() const { return cache.size(); }
    uint64_t RenderCount() const { return renders; }  // labels laid out so far (cache misses)

    static constexpr uint64_t kEvictAfterFrames = 90;
    static constexpr size_t kBudgetBytes = 32u << 20;

private:
    struct Entry {
        std::string text;
        TextLayoutParams params;
        TextImage image;
        uint64_t lastUsed = 0;
    };

    struct Placement {
        const TextImage* image;
        int left, top;
        uint32_t alpha;
    };
    std::optional<Placement> Place(const DrawCommand& command);
    const TextImage& Lookup(const std::string& text, const TextLayoutParams& params);
    void EvictIfOverBudget();
    void Erase(std::unordered_map<uint64_t, Entry>::iterator it);

    std::unique_ptr<FontSet> fonts;
    bool fontsTried = false;
    std::unordered_map<uint64_t, Entry> cache;  // by hash; a colliding label replaces the other
    size_t cachedBytes = 0;
    uint64_t frame = 0;
    uint64_t renders = 0;
};

}  // namespace engine::render
