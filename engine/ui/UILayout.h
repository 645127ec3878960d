#pragma once
// Lays out a canvas and visits its active elements in drawing order (parents before children).
// Used by drawing, by pointer hits and by tests that need an element's screen position.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

#include <functional>

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class Mask;
class RectTransform;
class Text;

// An element's components as GetComponent finds them.
struct ElementParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    Graphic* graphic = nullptr;  // the first graphic, Image or Text: the one pointer hits ask
    Image* image = nullptr;
    Text* text = nullptr;
    bool drawsOnCanvas = false;  // one of its components is a CanvasDrawable
    bool operator==(const ElementParts&) const = default;
    static ElementParts Of(const GameObject& object);
};

struct ElementInfo {
    GameObject* object = nullptr;
    ElementParts parts;
    Rect rect;         // canvas units, y up, before rotation and scale
    Affine2 toScreen;  // local box [0,w]x[0,h] (y down) to screen pixels
    float alpha = 1;   // product of canvas groups
    bool interactable = true;
    bool blocksRaycasts = true;
};

class UILayout {
public:
    // The visitor returns false to skip the element's children. It must not change the
    // hierarchy (the walk follows the canvas's plan, made when the hierarchy last changed).
    static void Walk(Canvas& canvas, const std::function<bool(const ElementInfo&)>& visit);
    // Screen centre of an object's rectangle, when it is under an active canvas.
    static bool ScreenCenter(GameObject& object, Vec2& out);
    // A point of an object's rectangle on the screen: `at` runs 0..1 from its lower-left corner.
    static bool ScreenPoint(GameObject& object, Vec2 at, Vec2& out);
    // The canvas an object lives under, or null.
    static Canvas* FindCanvas(GameObject& object);
    static bool Contains(const ElementInfo& e, Vec2 screenPoint);
};

}  // namespace engine::ui
