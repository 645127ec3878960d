/*
 * Expands a picture into one draw command per layer, in layer order; fields a layer does not set,
 * such as clip and fill, carry over from the base command.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine::render {

namespace {
Color Tint(Color layer, Color tint) { return {layer.r * tint.r, layer.g * tint.g, layer.b * tint.b, layer.a * tint.a}; }
}  // namespace

DrawCommand Sprite::LayerCommand(const DrawCommand& base, const SpriteLayer& layer) const {
    DrawCommand c = base;
    c.kind = layer.shape;
    c.size = {base.size.x * layer.box.w, base.size.y * layer.box.h};
    // Offset in the picture's local units, so the base transform scales and turns it too: on a 200
    // by 100 base, box {0.25, 0.5, 0.5, 0.5} gives a 100 by 50 layer at (50, 50).
    c.toScreen = base.toScreen * Affine2::Translate(base.size.x * layer.box.x, base.size.y * layer.box.y);
    c.color = Tint(layer.color, base.color);
    c.color2 = Tint(layer.color2, base.color);
    // Needs c.size from above: 0.2 on that 100 by 50 layer is 10.
    c.radius = layer.radius * std::min(c.size.x, c.size.y);
    c.gradient = layer.gradient;
    return c;
}

void Sprite::AppendCommands(const DrawCommand& base, std::vector<DrawCommand>& out) const {
    for (const auto& layer : shapes) out.push_back(LayerCommand(base, layer));
}

void Sprite::AppendCommands(const DrawCommand& base, DrawList& out) const {
    for (const auto& layer : shapes) out.Add(LayerCommand(base, layer));
}

}  // namespace engine::render
