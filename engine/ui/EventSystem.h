#pragma once
// Pointer events to UI elements: the topmost raycast target under the pointer takes the press;
// the selectable on it (or above it) is pressed, dragged and released. A drag handler on it (or
// above it) takes the drag once the pointer has moved dragThreshold pixels: the pressed
// selectable is then let go without a click (a button inside a scroll view). A pressed slider
// keeps its own drags. Masks stop hits outside them. Typed text, Backspace and Enter go to the
// focused input field; a press anywhere but on it ends its editing. A wheel turned over the UI
// goes to the nearest wheel handler at or above the topmost target under the pointer.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class InputField;
class Selectable;
class Slider;

// A component that follows drags (scroll views). Screen pixels, top-left origin.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // The pointer went down on it or below it; a drag may follow.
    virtual void OnInitializePotentialDrag(Vec2 screenPoint) { (void)screenPoint; }
    // At the press point, once the pointer has moved far enough.
    virtual void OnBeginDrag(Vec2 screenPoint) = 0;
    virtual void OnDrag(Vec2 screenPoint) = 0;
    virtual void OnEndDrag(Vec2 screenPoint) = 0;
};

// A component that a mouse wheel scrolls (scroll views).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // notches: x to the right, y away from the player (up); fractions from smooth wheels.
    virtual void OnScroll(Vec2 notches) = 0;
    // One that takes no wheel now (a disabled slider) lets it pass to the view around it.
    virtual bool TakesScroll() const { return true; }
};

class EventSystem {
public:
    float dragThreshold = 10;  // pixels the pointer moves before a press becomes a drag

    explicit EventSystem(Engine& engine) : eng(engine) {}
    // False when the event stops here and goes on to no one else (see SwallowGesture).
    bool Handle(const render::PlatformEvent& e);
    // The pointer's gesture under way ends at the UI: its later events, up to its release, every
    // pointer event left in the frame of that release, and the further clicks of a double click
    // (each up to its release) reach neither the UI nor the game.
    // An overlay closed by a tap calls it, so nothing beneath it hears the tap or its echoes. A
    // release whose press the game heard still reaches it, so no gesture is left open there.
    void SwallowGesture();
    // The topmost UI object that blocks the pointer at this screen point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;
    bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    bool IsPointerOverUI() const;
    // Root canvases, in drawing order (first drawn first).
    std::vector<Canvas*> SortedCanvases() const;
    // The same into a list the caller keeps, so that a frame's lookup allocates nothing.
    void SortedCanvases(std::vector<Canvas*>& out) const;
    bool IsDragging() const { return dragging; }

    // Keyboard focus; the fields themselves call these (InputField::ActivateInputField).
    InputField* FocusedField() const { return focused.Get(); }
    void SetFocusedField(InputField* field);          // ends the editing of the one before
    void ClearFocusedField(const InputField& field);  // when it is the focused one

private:
    Selectable* SelectableAt(Vec2 screenPoint) const;
    static Selectable* SelectableFrom(GameObject* hit);
    static Component* DragOwnerFrom(GameObject* hit, const Selectable* pressedSelectable);
    static ScrollHandler* ScrollHandlerFrom(GameObject* hit);
    DragHandler* LiveDragHandler() const;
    void EndDrag(Vec2 screenPoint);
    void HandleKeyboard(const render::PlatformEvent& e);
    void HandlePointer(const render::PlatformEvent& e);
    bool Swallowed(const render::PlatformEvent& e);

    Engine& eng;
    Ref<Selectable> pressed;
    Ref<InputField> focused;
    Ref<Slider> keySlider;  // the last slider pressed: the arrow keys move it
    Vec2 lastPointer;
    Ref<Component> dragOwner;  // the drag handler of the current press, as a component
    Vec2 pressPosition;
    bool dragging = false;
    struct Swallow {
        bool on = false;
        bool held = false;   // the pointer is down in the swallowed gesture
        uint64_t frame = 0;  // the frame whose remaining pointer events go too
    } swallow;
    bool gameHeld = false;                  // the game heard a press and not yet its release
    mutable std::vector<Canvas*> canvases;  // Raycast's working list
};

}  // namespace engine::ui
