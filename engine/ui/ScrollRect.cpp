#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Below this many units per second the glide and the spring stop.
constexpr float RestSpeed = 1;
// A drag past the edge moves the content less the further it goes, never beyond one view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
// A critically damped spring towards target (the usual smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: rest on the target
        out = target;
        velocity = 0;
    }
    return out;
}
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
// An element's rectangle in root-canvas units, laid out as the canvas walk lays it out.
Rect LayoutRect(const GameObject& object, const Canvas& root) {
    if (&object == &root.gameObject()) return root.RootRect();
    const GameObject* parent = object.Parent();
    const Rect outer = parent ? LayoutRect(*parent, root) : root.RootRect();
    const auto* rt = object.GetComponent<RectTransform>();
    return rt ? rt->ComputeRect(outer) : outer;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::UpdateBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    canvas = UILayout::FindCanvas(gameObject());
    if (!c || !v || !canvas) return false;
    const Rect view = LayoutRect(v->gameObject(), *canvas);
    const Rect inner = LayoutRect(c->gameObject(), *canvas);
    viewBounds = {{view.x, view.y}, {view.x + view.w, view.y + view.h}};
    contentBounds = {{inner.x, inner.y}, {inner.x + inner.w, inner.y + inner.h}};
    // Content smaller than the view rests against the view as its pivot says (top-left for a
    // list pivoted there), so it is treated as view-sized around that point.
    for (int axis = 0; axis < 2; ++axis) {
        const float shortBy = Axis(viewBounds.Size(), axis) - Axis(contentBounds.Size(), axis);
        if (shortBy <= 0) continue;
        const float pivot = Axis(c->pivot, axis);
        Axis(contentBounds.min, axis) -= shortBy * pivot;
        Axis(contentBounds.max, axis) += shortBy * (1 - pivot);
    }
    return true;
}

// How far the content, moved by delta, must move back to sit inside the view.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds.min, max = contentBounds.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds.min.x) offset.x = viewBounds.min.x - min.x;
        else if (max.x < viewBounds.max.x) offset.x = viewBounds.max.x - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        // A list reads from the top: its top edge wins when it is shorter than the view.
        if (max.y < viewBounds.max.y) offset.y = viewBounds.max.y - max.y;
        else if (min.y > viewBounds.min.y) offset.y = viewBounds.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    UpdateBounds();
}

float ScrollRect::NormalizedOn(int axis) const {
    if (!UpdateBounds()) return 0;
    const float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
    const float start = Axis(viewBounds.min, axis) - Axis(contentBounds.min, axis);
    if (hidden <= 1e-4f) return start > 0 ? 1.0f : 0.0f;
    return start / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value) || !UpdateBounds()) return;
    const float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
    const float wantedMin = Axis(viewBounds.min, axis) - value * hidden;
    float& position = Axis(c->anchoredPosition, axis);
    const float target = position + wantedMin - Axis(contentBounds.min, axis);
    if (std::fabs(position - target) <= 0.01f) return;
    position = target;
    Axis(speed, axis) = 0;
    UpdateBounds();
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

void ScrollRect::OnInitializePotentialDrag(Vec2) {
    // A touch catches a gliding list.
    speed = {};
}

// Who takes the drag waits for its first move, which tells the main axis.
void ScrollRect::OnBeginDrag(Vec2 screenPoint) {
    if (!content.Get() || !isActiveAndEnabled() || !UpdateBounds()) return;
    pointerStart = screenPoint;
    passedTo.Reset();
    choosing = true;
}

ScrollRect* ScrollRect::EnclosingOn(int axis) const {
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (auto* outer = o->GetComponent<ScrollRect>(); outer && outer->isActiveAndEnabled() && outer->MovesOn(axis))
            return outer;
    return nullptr;
}

void ScrollRect::TakeDrag() {
    RectTransform* c = content.Get();
    if (!c) return;
    contentStart = c->anchoredPosition;
    dragging = true;
    Invoke(onBeginDrag, "onBeginDrag");
}

void ScrollRect::OnDrag(Vec2 screenPoint) {
    if (choosing) {
        choosing = false;
        const Vec2 moved = screenPoint - pointerStart;
        const int axis = std::fabs(moved.x) > std::fabs(moved.y) ? 0 : 1;
        ScrollRect* outer = MovesOn(axis) ? nullptr : EnclosingOn(axis);
        if (outer) {
            passedTo = outer;
            outer->OnInitializePotentialDrag(pointerStart);
            outer->OnBeginDrag(pointerStart);
        } else {
            TakeDrag();
        }
    }
    if (ScrollRect* outer = passedTo.Get()) {
        outer->OnDrag(screenPoint);
        return;
    }
    RectTransform* c = content.Get();
    if (!dragging || !c || !UpdateBounds()) return;
    const float f = canvas->ScaleFactor();
    if (!(f > 0)) return;
    // Screen pixels are y down; canvas units are y up.
    const Vec2 moved{(screenPoint.x - pointerStart.x) / f, (pointerStart.y - screenPoint.y) / f};
    Vec2 position = contentStart + moved;
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(Vec2 screenPoint) {
    choosing = false;
    if (ScrollRect* outer = passedTo.Get()) {
        passedTo.Reset();
        outer->OnEndDrag(screenPoint);
        return;
    }
    if (!dragging) return;
    dragging = false;
    Invoke(onEndDrag, "onEndDrag");
}

// Wheel up shows what lies above, so the content goes down; a wheel to the right shows what
// lies further right, so the content goes left. A sideways-only list reads down as right.
void ScrollRect::OnScroll(Vec2 notches) {
    if (!isActiveAndEnabled()) return;
    if (notches.y != 0) {
        if (vertical) WheelBy({0, -notches.y * wheelStep});
        else if (ScrollRect* outer = EnclosingOn(1)) outer->WheelBy({0, -notches.y * outer->wheelStep});
        else if (horizontal) WheelBy({notches.y * wheelStep, 0});
    }
    if (notches.x != 0) {
        if (horizontal) WheelBy({-notches.x * wheelStep, 0});
        else if (ScrollRect* outer = EnclosingOn(0)) outer->WheelBy({-notches.x * outer->wheelStep, 0});
    }
}

// The wheel never stretches the content past an edge: there is no release to spring back from.
void ScrollRect::WheelBy(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c || dragging || !std::isfinite(delta.x) || !std::isfinite(delta.y) || !UpdateBounds()) return;
    if (delta.x != 0) speed.x = 0;
    if (delta.y != 0) speed.y = 0;
    SetContentPosition(c->anchoredPosition + delta + CalculateOffset(delta));
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c || !UpdateBounds()) return;
    const float dt = engine().Clock().unscaledDeltaTime;
    if (dt > 0) {
        const Vec2 offset = CalculateOffset({});
        if (!dragging && (offset != Vec2{} || speed != Vec2{})) {
            Vec2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& p = Axis(position, axis);
                float& v = Axis(speed, axis);
                const float o = Axis(offset, axis);
                if (movementType == MovementType::Elastic && o != 0) {
                    p = SmoothDamp(p, p + o, v, elasticity, dt);
                    if (std::fabs(v) < RestSpeed) v = 0;
                } else if (inertia) {
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < RestSpeed) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
            SetContentPosition(position);
        }
        if (dragging && inertia && havePrevious) {
            const Vec2 frameSpeed = (c->anchoredPosition - previousPosition) / dt;
            speed = Lerp(speed, frameSpeed, std::min(1.0f, dt * 10));
        }
    }
    const bool moved =
        viewBounds != previousView || contentBounds != previousContent || c->anchoredPosition != previousPosition;
    const bool first = !havePrevious;
    previousView = viewBounds;
    previousContent = contentBounds;
    previousPosition = c->anchoredPosition;
    havePrevious = true;
    if (moved && !first) NotifyValueChanged();
}

void ScrollRect::OnDisable() {
    // A drag handed on ends with this view: the event system sends it nothing more.
    if (ScrollRect* outer = passedTo.Get()) outer->OnEndDrag(outer->pointerStart);
    passedTo.Reset();
    choosing = false;
    dragging = false;
    speed = {};
    havePrevious = false;
}

void ScrollRect::Invoke(const std::vector<std::function<void()>>& listeners, const char* what) {
    // Listeners may change the list; walk a copy.
    const auto copy = listeners;
    for (const auto& f : copy) {
        try {
            f();
        } catch (...) {
            Engine::ReportException(std::string(what) + " of " + Describe());
        }
    }
}

void ScrollRect::NotifyValueChanged() {
    if (onValueChanged.empty()) return;
    const Vec2 value = normalizedPosition();
    const auto copy = onValueChanged;
    for (const auto& f : copy) {
        try {
            f(value);
        } catch (...) {
            Engine::ReportException("onValueChanged of " + Describe());
        }
    }
}

}  // namespace engine::ui
