#pragma once
// Draws nothing: for runs where no one looks (servers, logic-only tests).
#include "engine/render/RenderBackend.h"

namespace engine::render {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width, int height);

    BackendKind Kind() const override { return BackendKind::None; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Render(const DrawList&, Color) override {}
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void PollEvents(std::vector<PlatformEvent>&) override {}

private:
    int width;
    int height;
};

}  // namespace engine::render
