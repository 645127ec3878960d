#pragma once
// A laid-out label as pixels, ready to blend: straight alpha in the PixelTarget format,
// with the label's own alpha left out so fades reuse the same image.
#include <cstdint>
#include <vector>

namespace engine::render {

struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, top row first
    uint64_t content = 0;          // a hash of the size and pixels: images alike have the same
    bool Empty() const { return width <= 0 || height <= 0; }
    size_t Bytes() const { return pixels.size() * sizeof(uint32_t); }
};

}  // namespace engine::render
