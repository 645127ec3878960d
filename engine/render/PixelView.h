#pragma once
// A frame's pixels, read only, wherever they live (a rasterizer's own buffer or a window's
// surface): B | G<<8 | R<<16 | A<<24, top row first, rows packed. Two views are equal when their
// pixels are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

class PixelView {
public:
    PixelView() = default;
    PixelView(std::span<const uint32_t> pixels) : pixels(pixels) {}
    PixelView(const std::vector<uint32_t>& pixels) : pixels(pixels) {}

    const uint32_t* data() const { return pixels.data(); }
    size_t size() const { return pixels.size(); }
    bool empty() const { return pixels.empty(); }
    auto begin() const { return pixels.begin(); }
    auto end() const { return pixels.end(); }
    uint32_t operator[](size_t i) const { return pixels[i]; }
    std::vector<uint32_t> Copy() const { return {pixels.begin(), pixels.end()}; }

    friend bool operator==(PixelView a, PixelView b) { return std::ranges::equal(a.pixels, b.pixels); }

private:
    std::span<const uint32_t> pixels;
};

}  // namespace engine::render
