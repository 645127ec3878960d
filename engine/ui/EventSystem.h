#pragma once
// Pointer events to UI elements: the topmost raycast target under the pointer takes the press;
// the selectable on it (or above it) is pressed, dragged and released.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
}

namespace engine::ui {

class Canvas;
class Selectable;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : eng(engine) {}
    void Handle(const render::PlatformEvent& e);
    // The topmost UI object that blocks the pointer at this screen point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;
    bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    bool IsPointerOverUI() const;
    // Root canvases, in drawing order (first drawn first).
    std::vector<Canvas*> SortedCanvases() const;
    // The same into a list the caller keeps, so that a frame's lookup allocates nothing.
    void SortedCanvases(std::vector<Canvas*>& out) const;

private:
    Selectable* SelectableAt(Vec2 screenPoint) const;

    Engine& eng;
    Ref<Selectable> pressed;
    Vec2 lastPointer;
    mutable std::vector<Canvas*> canvases;  // Raycast's working list
};

}  // namespace engine::ui
