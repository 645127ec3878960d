/*
 * Wraps one rasterizer as a backend with no window: size and pixels are read straight from it, and
 * drawing and saving are defined out of line.
 */
#pragma once
// Renders into memory with the software rasterizer: tests, screenshots, headless runs.
#include "engine/render/RenderBackend.h"
#include "engine/render/backend/SoftwareRasterizer.h"

namespace engine::render {

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width, int height);

    BackendKind Kind() const override { return BackendKind::Offscreen; }
    // Asked of the rasterizer, not kept in a second field, so there is no copy of the size to keep
    // in step.
    int Width() const override { return rasterizer.Width(); }
    int Height() const override { return rasterizer.Height(); }
    void Render(const DrawList& list, Color clearColor) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // Leaves the caller's vector as it was, adding and clearing nothing.
    void PollEvents(std::vector<PlatformEvent>&) override {}
    PixelView Pixels() const override { return rasterizer.Pixels(); }

private:
    SoftwareRasterizer rasterizer;
};

}  // namespace engine::render
