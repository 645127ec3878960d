#pragma once
// Turns the loaded scenes into a DrawList: world shapes through the main camera (by sorting
// order), then camera canvases, then overlay canvases (each by sorting order).
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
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
    void Collect(DrawList& out, const Camera* camera);
    // parentToWorld: the parent's local-to-world map, null for a root.
    void CollectWorld(GameObject& object, const Affine2* parentToWorld);
    void AddWorld(int order, const DrawCommand& command);
    void CollectCanvases(DrawList& out);

    Engine& eng;
    DrawList list;
    Affine2 worldToScreen;  // the main camera's, for the frame being collected
    // Working lists, kept between frames for their capacity. A world command's key is its
    // sorting order (biased to sort as unsigned) over its collection index.
    std::vector<DrawCommand> world;
    std::vector<uint64_t> worldKeys;
    std::vector<DrawCommand> scratch;
    std::vector<ui::Canvas*> canvases;
};

}  // namespace engine::render
