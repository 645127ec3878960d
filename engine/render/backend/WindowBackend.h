#pragma once
// A resizable SDL2 window showing the software rasterizer's frame: drawn into the window's surface
// where its layout allows, else copied there, or through a streaming texture where there is none.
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
struct SDL_Rect;
struct SDL_Surface;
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
    PixelView Pixels() const override { return rasterizer.Pixels(); }
    void SetTextInputActive(bool active) override;
    uint64_t Presents() const { return presents; }  // frames shown so far

    // The platform's message dialog, where a display can show it (see ShowErrorDialog).
    static bool ShowMessage(const std::string& title, const std::string& message);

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
    // Where the window's surface is laid out as our pixels, the frame is drawn straight into it.
    void AimAtSurface();
    // Show the changed rectangles (all of them after an expose); false when nothing was shown.
    bool ShowOnSurface(const std::vector<PixelBounds>& changed);
    void CopyToSurface(SDL_Surface& surface, const PixelBounds& r) const;
    bool ShowThroughTexture(const std::vector<PixelBounds>& changed);

    VideoSubsystem video;  // first in, last out
    std::unique_ptr<SDL_Window, Destroy> window;
    std::unique_ptr<SDL_Renderer, Destroy> renderer;  // none when drawing to the window's surface
    std::unique_ptr<SDL_Texture, Destroy> texture;
    std::vector<SDL_Rect> sdlRects;  // kept for its capacity
    SoftwareRasterizer rasterizer;
    std::optional<int64_t> activeFinger;  // one finger drives the pointer; others are ignored
    bool textInput = false;
    bool presentAgain = true;  // the window needs the frame shown even if it did not change
    uint64_t presents = 0;
};

}  // namespace engine::render
