/*
 * Turns pointer, wheel and key input into button clicks and slider values, and tints the target
 * image by state. Pointer calls set or clear the shared pressed flag, which LateUpdate later reads
 * with IsInteractable to pick a colour. A button clicks when released over itself. A slider finds
 * its own rectangle by walking the canvas, turns the point into a value, clamps it and tells its
 * listeners if it changed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at this object, so a group beside the component counts too. A group that ignores its
    // parents still applies its own flag before the climb ends.
    for (GameObject* o = &gameObject(); o; o = o->Parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(Vec2) { pressed = true; }
void Selectable::OnPointerDrag(Vec2) {}
void Selectable::OnPointerUp(Vec2, bool) { pressed = false; }

void Selectable::LateUpdate() {
    Image* graphic = targetGraphic.Get();
    if (!graphic) return;
    graphic->color = !IsInteractable() ? disabledColor : (pressed ? pressedColor : normalColor);
}

void Button::Click() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Listeners may change the list (a screen rebinds its buttons); walk a copy.
    const auto listeners = onClick;
    for (const auto& f : listeners) {
        try {
            f();
        } catch (...) {
            Engine::ReportException("onClick of " + Describe());
        }
    }
}

void Button::OnPointerUp(Vec2 p, bool over) {
    // The base clears pressed first, so a listener run by Click already sees the button as
    // released.
    Selectable::OnPointerUp(p, over);
    if (over) Click();
}

float Slider::NormalizedValue() const { return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0; }

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs its low bound no greater than its high one, so the ends are sorted in case
    // the range is set backwards.
    current = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    ApplyVisual();
}

void Slider::SetValue(float v) {
    const float before = current;
    SetValueWithoutNotify(v);
    // Compared after clamping: with maxValue 1 and current 1, SetValue(5) stays at 1 and calls no
    // listener.
    if (current == before) return;
    const auto listeners = onValueChanged;
    for (const auto& f : listeners) {
        try {
            f(current);
        } catch (...) {
            Engine::ReportException("onValueChanged of " + Describe());
        }
    }
}

void Slider::ApplyVisual() {
    const float n = NormalizedValue();
    if (auto* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
    }
    if (auto* handle = handleRect.Get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
    }
}

void Slider::SetFromPoint(Vec2 screenPoint) {
    ElementInfo mine;
    bool found = false;
    if (Canvas* canvas = UILayout::FindCanvas(gameObject())) {
        UILayout::Walk(*canvas, [&](const ElementInfo& e) {
            if (e.object == &gameObject()) {
                mine = e;
                found = true;
                return false;
            }
            // Once found, later elements are declined too, which skips their subtrees.
            return !found;
        });
    }
    if (!found || mine.rect.w <= 0) return;
    const Vec2 local = mine.toScreen.Inverse().Apply(screenPoint);
    SetValue(Lerp(minValue, maxValue, Clamp01(local.x / mine.rect.w)));
}

void Slider::OnPointerDown(Vec2 p) {
    Selectable::OnPointerDown(p);
    SetFromPoint(p);
}

void Slider::OnPointerDrag(Vec2 p) { SetFromPoint(p); }

void Slider::OnScroll(Vec2 notches) { Nudge(notches.y + notches.x); }

void Slider::Nudge(float steps) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // The step is a share of the range: from 0 to 10 with step 0.1, two notches add 2.
    SetValue(current + steps * step * (maxValue - minValue));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Reapplied here so that a direct change of minValue or maxValue shows without a SetValue
    // call.
    ApplyVisual();
}

}  // namespace engine::ui
