#pragma once
// Drawable UI elements: images from authored shapes and rich text.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine::ui {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    // A named picture drawn over the box, tinted by `color`; when set it replaces the shape.
    const render::Sprite* sprite = nullptr;
    render::ShapeKind shape = render::ShapeKind::Rect;
    Color color2 = Color::White();  // gradients
    float radius = 0;               // rounded corners, canvas units
    render::GradientDirection gradient = render::GradientDirection::TopToBottom;
    render::FillMethod fillMethod = render::FillMethod::None;
    float fillAmount = 1;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;  // canvas units
    render::TextAlign align = render::TextAlign::Center;
    render::TextVAlign valign = render::TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
};

// Multiplies the alpha of everything below it and gates input.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
