#pragma once
// Pointer and key state. The window's event pump and headless tests feed the same events; they
// are applied at the start of the next frame, before any hook runs.
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class InputState {
public:
    using Event = render::PlatformEvent;

    void Inject(const Event& e) { queue.push_back(e); }
    void PressAt(Vec2 p, int clicks = 1) {
        Event e{Event::Type::PointerDown, p};
        e.clicks = clicks;
        queue.push_back(e);
    }
    void MoveTo(Vec2 p) { Inject({Event::Type::PointerMove, p}); }
    void ReleaseAt(Vec2 p) { Inject({Event::Type::PointerUp, p}); }
    // A mouse wheel turned over p: notches.y > 0 away from the player (up), x > 0 to the right.
    void ScrollAt(Vec2 p, Vec2 notches) {
        Event e{Event::Type::Wheel, p};
        e.wheel = notches;
        queue.push_back(e);
    }
    void PressBack() { Inject({Event::Type::BackKey, {}}); }
    void PressDebug() { Inject({Event::Type::DebugKey, {}}); }
    // Keyboard text, as the platform's text input reports it (UTF-8).
    void TypeText(std::string text) {
        Event e{Event::Type::TextInput, {}};
        e.text = std::move(text);
        queue.push_back(std::move(e));
    }
    void PressBackspace() { Inject({Event::Type::Backspace, {}}); }
    void PressEnter() { Inject({Event::Type::Enter, {}}); }

    Vec2 PointerPosition() const { return pointer; }
    bool Pressed() const { return pressed; }
    // Position reads (0,0) until the pointer is first seen, as on a touch screen.
    bool PointerKnown() const { return known; }

    // Engine side.
    std::vector<Event>& Queue() { return queue; }
    void Apply(const Event& e) {
        switch (e.type) {
            case Event::Type::PointerDown:
                pointer = e.position;
                pressed = true;
                known = true;
                break;
            case Event::Type::PointerUp:
                pointer = e.position;
                pressed = false;
                break;
            case Event::Type::PointerMove:
            case Event::Type::Wheel:
                pointer = e.position;
                known = true;
                break;
            default: break;
        }
    }

private:
    std::vector<Event> queue;
    Vec2 pointer;
    bool pressed = false;
    bool known = false;
};

}  // namespace engine
