#pragma once
// A scroll view: the pointer drags `content` inside `viewport`; released, it glides on and
// slows down (inertia), and at the content's edges it springs back (Elastic) or stops
// (Clamped). Positions are canvas units of the root canvas, y up. A drag along an axis this
// view does not scroll goes to the nearest enclosing scroll view that does (a vertical list
// of horizontal rows scrolls both ways). A mouse wheel moves the content a fixed step a notch,
// stopping at the edges, along the same rule; a view that scrolls only sideways takes the
// upright wheel as a sideways one when no view around it scrolls upright.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Canvas;
class RectTransform;

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // the fraction of speed left after one second
    float wheelStep = 160;            // canvas units the content moves per wheel notch

    // Callbacks run in the order added; an exception in one is logged and the next runs.
    // onValueChanged gets the normalized position, at most once a frame, when it moved.
    std::vector<std::function<void(Vec2)>> onValueChanged;
    std::vector<std::function<void()>> onBeginDrag;
    std::vector<std::function<void()>> onEndDrag;

    // 0 left / bottom, 1 right / top. Content no larger than the view reads 0 (or 1 when it
    // has been pushed past the start). Setting moves the content and stops its motion on
    // that axis; values outside 0..1 move past the edge (the spring brings it back).
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }

    Vec2 velocity() const { return speed; }  // canvas units per second
    void SetVelocity(Vec2 v) { speed = v; }
    void StopMovement() { speed = {}; }
    bool IsDragging() const { return dragging; }
    // Scrolls along this axis (0 horizontal, 1 vertical).
    bool MovesOn(int axis) const { return axis == 0 ? horizontal : vertical; }

    // Pointer input from the event system (screen pixels).
    void OnInitializePotentialDrag(Vec2 screenPoint) override;
    void OnBeginDrag(Vec2 screenPoint) override;
    void OnDrag(Vec2 screenPoint) override;
    void OnEndDrag(Vec2 screenPoint) override;
    void OnScroll(Vec2 notches) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect() const;
    bool UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    void Invoke(const std::vector<std::function<void()>>& listeners, const char* what);
    void NotifyValueChanged();
    ScrollRect* EnclosingOn(int axis) const;
    void TakeDrag();
    void WheelBy(Vec2 delta);

    // Layout caches, refreshed from the rectangles whenever they are read.
    mutable Bounds viewBounds, contentBounds;
    mutable Canvas* canvas = nullptr;
    Vec2 speed;
    bool dragging = false;
    bool choosing = false;     // begun, waiting for the first move to tell the drag's axis
    Ref<ScrollRect> passedTo;  // the enclosing view this drag went to
    Vec2 pointerStart;
    Vec2 contentStart;
    bool havePrevious = false;
    Bounds previousView, previousContent;
    Vec2 previousPosition;
};

}  // namespace engine::ui
