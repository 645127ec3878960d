/*
 * Builds draw commands in pixel coordinates and measures what the rasterizer made of them, so that
 * a test can state its expectation as a colour or a bounding box. Shape is the base that Label
 * extends, and At and InkOf both read through PixelAt. FreshTempFolder stands apart and serves
 * tests that write files.
 */
#pragma once
// Small helpers shared by the render tests: building commands and reading pixels back.
#include "engine/render/DrawList.h"
#include "engine/render/backend/PixelTarget.h"
#include "engine/render/backend/SoftwareRasterizer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::render::testing {

// The position goes into the transform and the size stays local, so a test can replace `toScreen`
// to turn or scale the same shape.
inline DrawCommand Shape(ShapeKind kind, float x, float y, float w, float h, Color color) {
    DrawCommand c;
    c.kind = kind;
    c.toScreen = Affine2::Translate(x, y);
    c.size = {w, h};
    c.color = color;
    return c;
}

// Only the address of `text` is stored: a temporary string passed here is gone once the calling
// statement ends.
inline DrawCommand Label(const std::string& text, float x, float y, float w, float h, float fontSize = 24) {
    DrawCommand c = Shape(ShapeKind::Text, x, y, w, h, Color::White());
    c.text = &text;
    c.fontSize = fontSize;
    return c;
}

inline Color At(const SoftwareRasterizer& r, int x, int y) { return pixel::Unpack(r.PixelAt(x, y)); }

// Pixels that differ from `background`, and their bounding box (empty when count is 0).
struct Ink {
    int count = 0;
    // The minimums start above and the maximums below any real pixel, so the first one found sets
    // all four.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int Width() const { return count ? maxX - minX + 1 : 0; }
    int Height() const { return count ? maxY - minY + 1 : 0; }
};

// `x1` and `y1` are exclusive, and a negative value means the full width or height. Ink in columns
// 3 to 7 gives a Width of 5.
inline Ink InkOf(const SoftwareRasterizer& r, uint32_t background, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = r.Width();
    if (y1 < 0) y1 = r.Height();
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (r.PixelAt(x, y) != background) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// A fresh, empty folder for one test's files.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
    // An unset or empty variable falls back to the system's temporary folder.
    const char* root = std::getenv("CORVANTINE_TEST_TMP");
    const std::filesystem::path base =
        root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto folder = base / ("render-" + name + "-" + std::to_string(stamp));
    // A steady clock's count can come round again after a restart, so a leftover folder of the
    // same name is emptied out first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace engine::render::testing
