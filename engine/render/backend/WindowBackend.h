#pragma once
// A resizable SDL2 window showing the software rasterizer's frame through a streaming texture.
// Construction throws std::runtime_error (with SDL's reason) when no window can be opened,
// so the caller can fall back to another backend.
#include "engine/render/RenderBackend.h"
#include "engine/render/backend/SoftwareRasterizer.h"

#include <cstdint>
#include <memory>
#include <optional>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine::render {

class WindowBackend final : public RenderBackend {
public:
    WindowBackend(int width, int height, const std::string& title);
    ~WindowBackend() override;

    BackendKind Kind() const override { return BackendKind::Window; }
    int Width() const override { return rasterizer.Width(); }
    int Height() const override { return rasterizer.Height(); }
    void Render(const DrawList& list, Color clearColor) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    const std::vector<uint32_t>* Pixels() const override { return &rasterizer.Pixels(); }
    void SetTextInputActive(bool active) override;

private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct Destroy {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };

    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void Resize(int width, int height, std::vector<PlatformEvent>& out);
    bool MakeTexture();

    VideoSubsystem video;  // first in, last out
    std::unique_ptr<SDL_Window, Destroy> window;
    std::unique_ptr<SDL_Renderer, Destroy> renderer;
    std::unique_ptr<SDL_Texture, Destroy> texture;
    SoftwareRasterizer rasterizer;
    std::optional<int64_t> activeFinger;  // one finger drives the pointer; others are ignored
    bool textInput = false;
};

}  // namespace engine::render
