/*
 * Passes each frame to the rasterizer's Update and writes its current pixels as a PNG, so a
 * screenshot shows the last rendered state.
 */
#include "engine/render/backend/OffscreenBackend.h"

#include "engine/render/backend/PngWriter.h"

namespace engine::render {

OffscreenBackend::OffscreenBackend(int width, int height) : rasterizer(width, height) {}

void OffscreenBackend::Render(const DrawList& list, Color clearColor) { rasterizer.Update(list, clearColor); }

bool OffscreenBackend::SaveScreenshot(const std::filesystem::path& file) {
    return PngWriter::Save(rasterizer.Pixels(), rasterizer.Width(), rasterizer.Height(), file);
}

}  // namespace engine::render
