#pragma once
// Lays out a marked-up label (word wrap, '\n', alignment of lines) and renders it to a TextImage.
#include "engine/render/DrawList.h"
#include "engine/render/backend/TextImage.h"

#include <cstdint>
#include <string_view>

namespace engine::render {

class FontSet;

struct TextLayoutParams {
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = -1;  // pixels; below 0: no wrapping
    TextAlign align = TextAlign::Center;
    uint32_t rgb = 0xFFFFFF;  // the label's colour where no <color> tag applies (PixelTarget format)
    bool operator==(const TextLayoutParams&) const = default;
};

class TextLayout {
public:
    // Lines are aligned within the image, which is as wide as the widest line.
    static TextImage Render(FontSet& fonts, std::string_view text, const TextLayoutParams& params);
};

}  // namespace engine::render
