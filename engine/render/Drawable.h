#pragma once
// A component that draws itself into the world pass (particles, debug lines): it appends
// screen-space commands for the given world-to-screen map to `out`, which already holds the
// frame's earlier world commands (left as they are). Drawn by sorting order with sprites.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine::render {

class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(const Affine2& worldToScreen, std::vector<DrawCommand>& out) const = 0;
};

// A component that also draws itself inside its UI rectangle when it sits under a canvas
// (skeleton portraits). Mixed into a component; the canvas pass draws it after the element's
// image and before its text.
class CanvasDrawable {
public:
    virtual ~CanvasDrawable() = default;
    // rectToScreen maps the element's local box [0,size.x] x [0,size.y] (canvas units, y down) to
    // screen pixels; alpha is the product of the canvas groups above; clip is in screen pixels.
    virtual void DrawOnCanvas(const Affine2& rectToScreen, Vec2 size, float alpha, Rect clip, DrawList& out) const = 0;
};

}  // namespace engine::render
