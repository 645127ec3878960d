#pragma once
// What a frame draws, in screen pixels, in drawing order. The scene's renderers fill it; a
// backend turns it into pixels. Nothing here knows about SDL.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

enum class ShapeKind : uint8_t {
    Rect,         // the whole local box
    RoundedRect,  // corners rounded by `radius` local units
    Circle,       // the ellipse inscribed in the local box
    Gradient,     // the box, `color` at the start edge blending to `color2` at the far edge
    Text,         // `text` laid out inside the box
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class GradientDirection : uint8_t { TopToBottom, LeftToRight };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct DrawCommand {
    ShapeKind kind = ShapeKind::Rect;
    // Local box is [0,size.x] x [0,size.y], origin top-left, y down; toScreen maps it to pixels.
    Affine2 toScreen;
    Vec2 size;
    Color color;
    Color color2;  // gradients: the far colour
    float radius = 0;
    GradientDirection gradient = GradientDirection::TopToBottom;
    // Partial fill (progress bars, radial timers): the fraction of the shape drawn.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    // Text (kind Text): valid until the frame has been rendered. Rich-text tags are honoured:
    // <color=#RRGGBB[AA]> or <color=name> ... </color>, <alpha=#AA> (rest of the text, or until
    // </alpha>), <s> ... </s>, <b> ... </b>.
    const std::string* text = nullptr;
    float fontSize = 32;  // local units
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    // Clip rectangle in screen pixels; w <= 0 means none.
    Rect clip;
};

class DrawList {
public:
    void Clear() { commands.clear(); }
    DrawCommand& Add() { return commands.emplace_back(); }
    void Add(const DrawCommand& c) { commands.push_back(c); }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    bool Empty() const { return commands.empty(); }

private:
    std::vector<DrawCommand> commands;  // cleared each frame, capacity kept
};

}  // namespace engine::render
