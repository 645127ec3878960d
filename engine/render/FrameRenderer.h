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
class Drawable;
class SpriteRenderer;
class WorldText;

class FrameRenderer {
public:
    explicit FrameRenderer(Engine& engine) : eng(engine) {}
    void Render(RenderBackend& backend, Color clearColor);
    // Builds the list without drawing (tests read what would be drawn).
    void Collect(DrawList& out);
    const DrawList& LastList() const { return list; }

private:
    // The world pass's walk, kept while the hierarchy stands still (Engine::HierarchyVersion):
    // every object that has something to draw in the world and the objects above it, parents
    // first. Whether each is active and enabled, and where it stands, is read every frame.
    struct WorldNode {
        GameObject* object = nullptr;
        const SpriteRenderer* sprite = nullptr;  // its GetComponent answers
        const WorldText* text = nullptr;
        uint32_t firstDrawable = 0, drawableCount = 0;  // its Drawables, in `drawables`
        int32_t parent = -1;                            // node index; -1 for a root
        uint32_t end = 0;                               // one past its subtree's last node
        bool operator==(const WorldNode&) const = default;
    };
    struct WorldPlan {
        std::vector<WorldNode> nodes;
        std::vector<const Drawable*> drawables;
        void Build(Engine& eng);
        bool Plan(GameObject& object, int32_t parent);
    };

    void Collect(DrawList& out, const Camera* camera);
    const WorldPlan& CurrentWorldPlan();
    void CollectWorld(const WorldNode& node, const Affine2& toWorld);
    void KeyWorld(size_t from, int order);
    void CollectCanvases(DrawList& out);

    Engine& eng;
    DrawList list;
    Affine2 worldToScreen;  // the main camera's, for the frame being collected
    WorldPlan worldPlan;
    WorldPlan checkPlan;  // checked builds: planned afresh, to compare
    uint64_t plannedVersion = 0;
    bool planned = false;
    std::vector<Affine2> nodeToWorld;  // per node, this frame
    // Working lists, kept between frames for their capacity. A world command's key is its
    // sorting order (biased to sort as unsigned) over its collection index.
    std::vector<DrawCommand> world;
    std::vector<uint64_t> worldKeys;
    std::vector<ui::Canvas*> canvases;
};

}  // namespace engine::render
