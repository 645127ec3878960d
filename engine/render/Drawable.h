#pragma once
// A component that draws itself into the world pass (particles, debug lines): it appends
// screen-space commands for the given world-to-screen map. Drawn by sorting order with sprites.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine::render {

class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(const Affine2& worldToScreen, std::vector<DrawCommand>& out) const = 0;
};

}  // namespace engine::render
