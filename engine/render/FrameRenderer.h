#pragma once
// Turns the loaded scenes into a DrawList: world shapes through the main camera (by sorting
// order), then camera canvases, then overlay canvases (each by sorting order).
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Canvas;
}

namespace engine::render {

class Camera;

class FrameRenderer {
public:
    explicit FrameRenderer(Engine& engine) : eng(engine) {}
    void Render(RenderBackend& backend, Color clearColor);
    // Builds the list without drawing (tests read what would be drawn).
    void Collect(DrawList& out);
    const DrawList& LastList() const { return list; }

private:
    struct WorldItem {
        int order;
        size_t sequence;
        DrawCommand command;
    };
    void CollectWorld(GameObject& object, const Camera& camera);
    void CollectCanvases(DrawList& out);

    Engine& eng;
    DrawList list;
    // Working lists, kept between frames for their capacity.
    std::vector<WorldItem> world;
    std::vector<DrawCommand> scratch;
    std::vector<ui::Canvas*> canvases;
};

}  // namespace engine::render
