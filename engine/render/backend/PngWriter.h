#pragma once
// Writes an 8-bit-per-channel frame (PixelTarget format) as a PNG file, creating missing parent folders.
#include "engine/render/PixelView.h"

#include <filesystem>

namespace engine::render {

class PngWriter {
public:
    // False, with an error naming the file and the cause, when it cannot be written.
    static bool Save(PixelView pixels, int width, int height, const std::filesystem::path& file);
};

}  // namespace engine::render
