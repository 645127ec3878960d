#pragma once
// A named picture: authored shapes laid out inside a unit box. Sprites live in the one
// SpriteRegistry for the whole run, so a sprite is handed around as `const Sprite*` and two
// pictures are the same exactly when the pointers are equal (icons are swapped and compared).
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace engine::render {

struct SpriteLayer {
    ShapeKind shape = ShapeKind::Rect;
    // Fractions of the picture's box, origin top-left, y down: {x, y, w, h}.
    Rect box{0, 0, 1, 1};
    Color color = Color::White();
    Color color2 = Color::White();  // gradients
    float radius = 0;               // fraction of the layer's shorter side
    GradientDirection gradient = GradientDirection::TopToBottom;
};

class Sprite {
public:
    Sprite(std::string name, std::vector<SpriteLayer> layers)
        : spriteName(std::move(name)), shapes(std::move(layers)) {}
    const std::string& name() const { return spriteName; }
    const std::vector<SpriteLayer>& Layers() const { return shapes; }

    // Appends one command per layer for a picture whose local box [0,size] (y down) maps to
    // the screen by `toScreen`. The tint multiplies every layer's colours.
    void AppendCommands(const DrawCommand& base, std::vector<DrawCommand>& out) const;
    void AppendCommands(const DrawCommand& base, DrawList& out) const;

private:
    friend class SpriteRegistry;  // redefines the layers in place
    DrawCommand LayerCommand(const DrawCommand& base, const SpriteLayer& layer) const;
    std::string spriteName;
    std::vector<SpriteLayer> shapes;
};

}  // namespace engine::render
