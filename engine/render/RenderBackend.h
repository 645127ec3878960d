#pragma once
// One interface, three backends: an SDL2 window, an offscreen software surface that writes PNG
// screenshots without a display, and none. SDL is included only inside engine/render/backend
// and engine/audio/backend.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelView.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

enum class BackendKind { Window, Offscreen, None };

// What a backend's event pump reports; headless tests inject the same events.
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        BackKey,
        DebugKey,
        Resize,
        Quit,
        TextInput,
        Backspace,
        Enter,
        Wheel,
        ArrowLeft,
        ArrowRight
    };
    Type type = Type::PointerMove;
    Vec2 position;  // pointer events and Wheel: screen pixels, origin top-left
    Vec2 wheel;     // Wheel: notches turned, x to the right, y away from the player (up)
    int width = 0;  // Resize
    int height = 0;
    std::string text;  // TextInput: UTF-8, one or more characters as typed
    int clicks = 1;    // PointerDown: its place in a run of quick clicks (2: a double click's second)
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual BackendKind Kind() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws one frame: clear, then every command in list order.
    virtual void Render(const DrawList& list, Color clearColor) = 0;
    // Writes the last rendered frame as PNG; false (with a log line) on failure or without pixels.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Appends what happened since the last call (window only; others report nothing).
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Offscreen and window: the pixels of the last frame; none for the others.
    virtual PixelView Pixels() const { return {}; }
    // Typed text is reported only while a text field has focus (the window starts and stops
    // the platform's text input; the others have none).
    virtual void SetTextInputActive(bool active) { (void)active; }
};

std::unique_ptr<RenderBackend> CreateBackend(BackendKind kind, int width, int height, const std::string& title);

// A message the player must see before the game can open a window (it cannot start), in the
// platform's own small dialog; waits until it is closed. False where no display can show one.
bool ShowErrorDialog(const std::string& title, const std::string& message);

}  // namespace engine::render
