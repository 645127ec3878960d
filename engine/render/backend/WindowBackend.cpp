#include "engine/render/backend/WindowBackend.h"

#include "engine/core/Log.h"
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/PngWriter.h"

#include <SDL.h>

#include <algorithm>

#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine::render {

namespace {
[[noreturn]] void Throw(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

PlatformEvent Pointer(PlatformEvent::Type type, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.position = {x, y};
    return e;
}

PlatformEvent Simple(PlatformEvent::Type type) {
    PlatformEvent e;
    e.type = type;
    return e;
}
}  // namespace

WindowBackend::VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Throw("cannot start SDL video");
    // Without a display SDL quietly picks a driver that shows nothing; a window no one can see
    // must fail so the caller falls back, unless that driver was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool headless = driver == "offscreen" || driver == "dummy";
    if (headless && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: no display (SDL fell back to its \"" + driver +
                                 "\" video driver)");
    }
}
WindowBackend::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool ShowErrorDialog(const std::string& title, const std::string& message) {
    return WindowBackend::ShowMessage(title, message);
}

bool WindowBackend::ShowMessage(const std::string& title, const std::string& message) {
    try {
        const VideoSubsystem video;  // refuses where nothing would be seen
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

void WindowBackend::Destroy::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void WindowBackend::Destroy::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void WindowBackend::Destroy::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

WindowBackend::WindowBackend(int width, int height, const std::string& title) : rasterizer(width, height) {
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, rasterizer.Width(),
                                  rasterizer.Height(), SDL_WINDOW_RESIZABLE));
    if (!window) Throw("cannot open a window");
    // The window manager may have given us another size than asked.
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    if (w != rasterizer.Width() || h != rasterizer.Height()) rasterizer.Resize(w, h);
    // SDL starts with text input on; keys would type into nothing (and a phone would show its
    // keyboard) until a field asks for it.
    SDL_StopTextInput();
    // Our pixels are made on the CPU, so the window's own surface is the shortest way to the
    // screen: only the changed rectangles are converted and sent. A renderer with a streaming
    // texture is the fallback where the platform gives no surface.
    // SDL would otherwise back the surface with a GL texture, costlier than the copy it saves.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window.get())) return;
    SDL_ClearError();
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) Throw("cannot create a renderer for the window");
    if (!MakeTexture()) Throw("cannot create the window's texture");
}

WindowBackend::~WindowBackend() = default;

bool WindowBackend::MakeTexture() {
    if (!renderer) return true;  // drawing to the window's surface
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    rasterizer.Width(), rasterizer.Height()));
    return texture != nullptr;
}

// An unchanged frame costs nothing past the draw list: nothing is drawn, uploaded or presented
// unless the window itself asks (exposed, resized). A changed one uploads only what changed.
void WindowBackend::Render(const DrawList& list, Color clearColor) {
    if (!renderer) AimAtSurface();
    const auto& changed = rasterizer.Update(list, clearColor);
    if (changed.empty() && !presentAgain) return;
    const bool shown = renderer ? ShowThroughTexture(changed) : ShowOnSurface(changed);
    if (shown) ++presents;
    presentAgain = !shown;
}

// The surface keeps what was drawn into it between frames (the damage tracking relies on it), so
// showing a frame only sends its changed rectangles. A new surface, or the same one moved, is
// drawn whole.
void WindowBackend::AimAtSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    const int w = rasterizer.Width(), h = rasterizer.Height();
    const bool ours =
        surface && !SDL_MUSTLOCK(surface) && surface->w == w && surface->h == h && surface->pitch == w * 4 &&
        (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888);
    if (!ours) return rasterizer.DrawInto({});
    rasterizer.DrawInto({static_cast<uint32_t*>(surface->pixels), static_cast<size_t>(w) * h});
}

bool WindowBackend::ShowOnSurface(const std::vector<PixelBounds>& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface || surface->w != rasterizer.Width() || surface->h != rasterizer.Height()) return false;
    const PixelBounds whole{0, 0, rasterizer.Width(), rasterizer.Height()};
    const std::span<const PixelBounds> rects = presentAgain ? std::span(&whole, 1) : std::span(changed);
    const bool drawnThere = rasterizer.Pixels().data() == surface->pixels;
    if (!drawnThere && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    sdlRects.clear();
    for (const PixelBounds& r : rects) {
        if (!drawnThere) CopyToSurface(*surface, r);
        sdlRects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (!drawnThere && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurfaceRects(window.get(), sdlRects.data(), static_cast<int>(sdlRects.size())) == 0;
}

void WindowBackend::CopyToSurface(SDL_Surface& surface, const PixelBounds& r) const {
    const uint32_t* from = rasterizer.Pixels().data() + static_cast<size_t>(r.y0) * rasterizer.Width() + r.x0;
    auto* to = static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(r.y0) * surface.pitch +
               static_cast<ptrdiff_t>(r.x0) * surface.format->BytesPerPixel;
    const Uint32 format = surface.format->format;
    const auto rowBytes = static_cast<size_t>(r.x1 - r.x0) * 4;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        // The usual desktop layout, the one we draw in: rows copied as they are.
        for (int y = r.y0; y < r.y1; ++y, from += rasterizer.Width(), to += surface.pitch)
            std::memcpy(to, from, rowBytes);
    } else if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888) {
        for (int y = r.y0; y < r.y1; ++y, from += rasterizer.Width(), to += surface.pitch)
            pixel::SwapRedBlue(reinterpret_cast<uint32_t*>(to), from, r.x1 - r.x0);
    } else {
        SDL_ConvertPixels(r.x1 - r.x0, r.y1 - r.y0, SDL_PIXELFORMAT_ARGB8888, from, rasterizer.Width() * 4, format, to,
                          surface.pitch);
    }
}

bool WindowBackend::ShowThroughTexture(const std::vector<PixelBounds>& changed) {
    if (!texture) return false;
    const int pitch = rasterizer.Width() * 4;
    for (const PixelBounds& r : changed) {
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        const uint32_t* first = rasterizer.Pixels().data() + static_cast<size_t>(r.y0) * rasterizer.Width() + r.x0;
        SDL_UpdateTexture(texture.get(), &rect, first, pitch);
    }
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer.get());
    return true;
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    return PngWriter::Save(rasterizer.Pixels(), rasterizer.Width(), rasterizer.Height(), file);
}

void WindowBackend::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
}

void WindowBackend::SetTextInputActive(bool active) {
    if (active == textInput) return;
    textInput = active;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void WindowBackend::Resize(int width, int height, std::vector<PlatformEvent>& out) {
    if (width <= 0 || height <= 0 || (width == rasterizer.Width() && height == rasterizer.Height())) return;
    rasterizer.Resize(width, height);  // the next frame is drawn whole
    presentAgain = true;
    if (!MakeTexture()) Log::Error(std::string("window: cannot resize the frame texture: ") + SDL_GetError());
    PlatformEvent e = Simple(PlatformEvent::Type::Resize);
    e.width = rasterizer.Width();
    e.height = rasterizer.Height();
    out.push_back(e);
}

void WindowBackend::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using T = PlatformEvent::Type;
    const float w = static_cast<float>(rasterizer.Width()), h = static_cast<float>(rasterizer.Height());
    switch (event.type) {
        case SDL_QUIT: out.push_back(Simple(T::Quit)); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL drops the window's surface, even at the same size: the new one is blank
                // and may come at the old one's address, so the frame is no longer drawn there.
                rasterizer.DrawInto({});
                presentAgain = true;
                Resize(event.window.data1, event.window.data2, out);
            }
            // Uncovered or shown again: the window's contents may be gone, the texture is not.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                presentAgain = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as fingers; their mouse copies would double every tap.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                                  static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            out.back().clicks = std::max<int>(1, event.button.clicks);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(
                Pointer(T::PointerMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Fractions come from smooth wheels and touchpads. A "natural" (flipped) setting is
            // the player's choice for scrolling, so the values are taken as they come.
            PlatformEvent e =
                Pointer(T::Wheel, static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            e.wheel = {event.wheel.preciseX, event.wheel.preciseY};
            if (e.wheel != Vec2{}) out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already reported
            if (event.type == SDL_FINGERDOWN) {
                if (activeFinger) break;
                activeFinger = f.fingerId;
            } else if (activeFinger != f.fingerId) {
                break;
            }
            const T type = event.type == SDL_FINGERDOWN ? T::PointerDown
                           : event.type == SDL_FINGERUP ? T::PointerUp
                                                        : T::PointerMove;
            if (type == T::PointerUp) activeFinger.reset();
            out.push_back(Pointer(type, f.x * w, f.y * h));
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // A held Backspace keeps deleting; every other key counts once.
            if (key == SDLK_BACKSPACE) {
                out.push_back(Simple(T::Backspace));
                break;
            }
            // Held, the arrows keep moving a slider, as the wheel does.
            if (key == SDLK_LEFT || key == SDLK_RIGHT) {
                out.push_back(Simple(key == SDLK_LEFT ? T::ArrowLeft : T::ArrowRight));
                break;
            }
            if (event.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) out.push_back(Simple(T::BackKey));
            else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) out.push_back(Simple(T::Enter));
            // While typing, the backquote is a character, not the debug toggle.
            else if (key == SDLK_F1 || (key == SDLK_BACKQUOTE && !textInput)) out.push_back(Simple(T::DebugKey));
            break;
        }
        case SDL_TEXTINPUT: {
            if (!textInput) break;
            PlatformEvent e = Simple(T::TextInput);
            e.text = event.text.text;
            out.push_back(std::move(e));
            break;
        }
        default: break;
    }
}

}  // namespace engine::render
