#pragma once
// A world-space shape drawn from its authored description, centred on its object.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine::render {

class SpriteRenderer : public Component {
public:
    ShapeKind shape = ShapeKind::Rect;
    // A named picture drawn over the box, tinted by `color`; when set it replaces the shape.
    const Sprite* sprite = nullptr;
    Vec2 size{1, 1};         // world units
    Vec2 pivot{0.5f, 0.5f};  // (0,0) bottom-left of the box
    Color color = Color::White();
    Color color2 = Color::White();
    float radius = 0;  // world units, rounded rects
    GradientDirection gradient = GradientDirection::TopToBottom;
    int sortingOrder = 0;
    bool flipX = false;
};

// World-space text (labels over characters, signs).
class WorldText : public Component {
public:
    std::string text;
    float fontSize = 0.4f;  // world units
    Vec2 size{4, 1};        // layout box, world units
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    int sortingOrder = 10;
    bool bold = false;
};

}  // namespace engine::render
