#pragma once
// Buttons and sliders: pointer handling through the UI input of the engine.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Image;
class RectTransform;

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // tinted by state; optional
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // UI input: pointer went down on / moved while pressed / came up (over = still on it).
    virtual void OnPointerDown(Vec2 canvasPoint);
    virtual void OnPointerDrag(Vec2 canvasPoint);
    virtual void OnPointerUp(Vec2 canvasPoint, bool over);

protected:
    void LateUpdate() override;

    bool pressed = false;
};

class Button : public Selectable {
public:
    // Callbacks run in the order added; an exception in one is logged and the next runs.
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Same as a tap on the button (tests, keyboard).
    void Click();
    void OnPointerUp(Vec2 canvasPoint, bool over) override;
};

// Pressed or dragged along its width; a wheel notch or an arrow key (once it was pressed) moves
// it by `step` of its range.
class Slider : public Selectable, public ScrollHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float step = 0.1f;
    Ref<RectTransform> fillRect;    // its anchorMax.x follows the value
    Ref<RectTransform> handleRect;  // its anchors follow the value
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);  // clamps, notifies on change
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(Vec2 canvasPoint) override;
    void OnPointerDrag(Vec2 canvasPoint) override;
    bool TakesScroll() const override { return IsInteractable(); }
    void OnScroll(Vec2 notches) override;
    // Steps along the range (negative: towards minValue), as the arrow keys move it.
    void Nudge(float steps);

protected:
    void LateUpdate() override;

private:
    void SetFromPoint(Vec2 canvasPoint);
    void ApplyVisual();
    float current = 0;
};

}  // namespace engine::ui
