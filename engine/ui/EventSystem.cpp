/*
 * Routes platform events to UI components and reports from Handle whether the game should get them
 * too. A pointer event first passes the swallow check, then HandlePointer raycasts the sorted
 * canvases and climbs the parents of the hit object to find who takes it. The press, drag owner
 * and focused field are kept between events, so moves and releases act on what the press picked.
 * Callbacks may change that state or switch components off, so it is often cleared before a call
 * and fetched again after.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Camera canvases sort before overlays whatever their sortingOrder: an overlay at -5 still comes
// after a camera canvas at 10. Equal orders compare false both ways, so such canvases keep the
// order in which they were listed.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay;
    const bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;
    return a->sortingOrder < b->sortingOrder;
}
}  // namespace

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> roots;
    SortedCanvases(roots);
    return roots;
}

void EventSystem::SortedCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    eng.ForEachObjectOfType<Canvas>([&out](Canvas* c) {
        if (c->enabled() && UILayout::FindCanvas(c->gameObject()) == c) out.push_back(c);
    });
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer; there are few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && DrawsBefore(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
    // One capture keeps the visitor inside std::function's own storage (no allocation).
    struct Pass {
        Vec2 point;
        GameObject* hit = nullptr;
        MaskClip clips;
    } pass{screenPoint};
    SortedCanvases(canvases);
    for (Canvas* canvas : canvases) {
        pass.clips.Reset();
        // Later elements draw on top, so the last hit in drawing order wins.
        UILayout::Walk(*canvas, [&pass](const ElementInfo& e) {
            const MaskClip::Clip clip = pass.clips.Enter(e);
            if (clip.Empty()) return false;  // masked away, with everything below
            if (!e.blocksRaycasts) return true;
            const Graphic* g = e.parts.graphic;
            if (g && g->enabled() && g->raycastTarget && clip.Allows(pass.point) && UILayout::Contains(e, pass.point))
                pass.hit = e.object;
            return true;
        });
    }
    return pass.hit;
}

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(eng.Input().PointerPosition()); }

// The nearest enabled Selectable wins; a disabled one is passed over and the search goes on
// upwards. Interactability is not looked at here, so a non-interactable one is still returned and
// hides its parents.
Selectable* EventSystem::SelectableFrom(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) const { return SelectableFrom(Raycast(screenPoint)); }

// Climbs to the nearest active DragHandler. A handler between the hit and the pressed slider still
// wins, since the slider ends the search only when the climb reaches it.
Component* EventSystem::DragOwnerFrom(GameObject* hit, const Selectable* pressedSelectable) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        // A slider being pressed drags its own handle, even inside a scroll view.
        if (pressedSelectable && &pressedSelectable->gameObject() == o &&
            dynamic_cast<const Slider*>(pressedSelectable))
            return nullptr;
        for (const auto& c : o->Components())
            if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<DragHandler*>(c.get())) return c.get();
    }
    return nullptr;
}

// A handler that answers no to TakesScroll is passed over, so an inner one can leave the wheel to
// an outer one.
ScrollHandler* EventSystem::ScrollHandlerFrom(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsAlive() && c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<ScrollHandler*>(c.get()); h && h->TakesScroll()) return h;
    return nullptr;
}

DragHandler* EventSystem::LiveDragHandler() const {
    Component* owner = dragOwner.Get();
    return owner && owner->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(owner) : nullptr;
}

void EventSystem::EndDrag(Vec2 screenPoint) {
    // The handler has to be fetched before the reset, which empties what LiveDragHandler reads.
    // State is cleared before OnEndDrag, so a nested EndDrag finds no drag and the handler hears
    // the end once. A press that never became a drag just drops its owner.
    DragHandler* handler = dragging ? LiveDragHandler() : nullptr;
    dragOwner.Reset();
    dragging = false;
    if (handler) handler->OnEndDrag(screenPoint);
}

void EventSystem::SetFocusedField(InputField* field) {
    InputField* before = focused.Get();
    if (before == field) return;
    // Focus moves before the old field is deactivated, so a ClearFocusedField for the old field no
    // longer matches and cannot drop the new one.
    focused = field;
    if (before) before->DeactivateInputField();
    // Asks the handle again instead of testing `field`, as the deactivation above may have changed
    // the focus.
    eng.Backend().SetTextInputActive(focused.Get() != nullptr);
}

void EventSystem::ClearFocusedField(const InputField& field) {
    if (focused.Get() != &field) return;
    focused.Reset();
    eng.Backend().SetTextInputActive(false);
}

void EventSystem::HandleKeyboard(const render::PlatformEvent& e) {
    using T = render::PlatformEvent::Type;
    InputField* field = focused.Get();
    if (!field) return;
    if (e.type == T::TextInput) field->OnTextInput(e.text);
    else if (e.type == T::Backspace) field->OnBackspace();
    else if (e.type == T::Enter) field->OnEnter();
}

namespace {
bool IsPointer(render::PlatformEvent::Type type) {
    using T = render::PlatformEvent::Type;
    return type == T::PointerDown || type == T::PointerMove || type == T::PointerUp || type == T::Wheel;
}
}  // namespace

// Starts swallowing the gesture under way. If nothing is pressed, the current frame counts as the
// frame of the release.
void EventSystem::SwallowGesture() {
    swallow.on = true;
    swallow.held = eng.Input().Pressed();
    swallow.frame = eng.Clock().frameCount;
}

// Whether a pointer event belongs to a swallowed gesture, or follows its release in the same frame.
bool EventSystem::Swallowed(const render::PlatformEvent& e) {
    using T = render::PlatformEvent::Type;
    if (!swallow.on) return false;
    // The release came in an earlier frame, so moves, releases and the wheel pass. A press with
    // clicks at 1 ends the swallowing and passes; one with clicks at 2 goes on below and is
    // swallowed.
    if (!swallow.held && swallow.frame != eng.Clock().frameCount) {
        // Later on, only the next clicks of a double click still belong to the closing tap.
        if (e.type != T::PointerDown) return false;
        if (e.clicks < 2) {
            swallow.on = false;
            return false;
        }
    }
    if (e.type == T::PointerDown) swallow.held = true;
    if (e.type == T::PointerUp) {
        swallow.held = false;
        swallow.frame = eng.Clock().frameCount;
        if (gameHeld) return false;  // the game heard this gesture's press: it hears the release
    }
    return true;
}

bool EventSystem::Handle(const render::PlatformEvent& e) {
    using T = render::PlatformEvent::Type;
    if (IsPointer(e.type)) {
        if (Swallowed(e)) return false;
        HandlePointer(e);
        // A tap that closed an overlay on its press takes the press from the game as well.
        if (e.type == T::PointerDown && swallow.on && swallow.held) return false;
        // Set only once the press really goes through to the game, so that Swallowed can let the
        // matching release out even if swallowing starts in mid-gesture.
        if (e.type == T::PointerDown) gameHeld = true;
        if (e.type == T::PointerUp) gameHeld = false;
        return true;
    }
    switch (e.type) {
        case T::TextInput:
        case T::Backspace:
        case T::Enter: HandleKeyboard(e); break;
        case T::ArrowLeft:
        case T::ArrowRight:
            if (auto* slider = keySlider.Get(); slider && !focused.Get())
                slider->Nudge(e.type == T::ArrowRight ? 1.0f : -1.0f);
            break;
        default: break;
    }
    return true;
}

void EventSystem::HandlePointer(const render::PlatformEvent& e) {
    using T = render::PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown: {
            lastPointer = e.position;
            EndDrag(e.position);  // a release we never saw ends the old drag
            GameObject* hit = Raycast(e.position);
            Selectable* s = SelectableFrom(hit);
            if (InputField* field = focused.Get(); field && field != s) field->DeactivateInputField();
            keySlider.Reset();
            // An end-edit listener may have switched off what is under the pointer.
            if (s && s->IsAlive() && s->isActiveAndEnabled() && s->IsInteractable()) {
                pressed = s;
                if (auto* slider = dynamic_cast<Slider*>(s)) keySlider = slider;
                s->OnPointerDown(e.position);
            }
            pressPosition = e.position;
            dragOwner = DragOwnerFrom(hit, pressed.Get());
            if (DragHandler* d = LiveDragHandler()) d->OnInitializePotentialDrag(e.position);
            break;
        }
        case T::PointerMove: {
            lastPointer = e.position;
            DragHandler* d = LiveDragHandler();
            if (d && !dragging && (e.position - pressPosition).Magnitude() >= dragThreshold) {
                dragging = true;
                if (auto* s = pressed.Get()) {
                    pressed.Reset();
                    s->OnPointerUp(e.position, false);  // no click: the press became a drag
                }
                // Begins at the press point; the OnDrag below then reports the current position
                // within the same event, so the handler also hears of the distance spent reaching
                // the threshold.
                d->OnBeginDrag(pressPosition);
                d = LiveDragHandler();  // a begin-drag listener may have switched it off
            }
            // `dragging` stays true when the handler has been switched off, so further moves go
            // neither to it nor to a pressed selectable.
            if (dragging) {
                if (d) d->OnDrag(e.position);
            } else if (auto* s = pressed.Get()) {
                s->OnPointerDrag(e.position);
            }
            break;
        }
        case T::PointerUp: {
            lastPointer = e.position;
            if (auto* s = pressed.Get()) {
                pressed.Reset();
                // The release is delivered either way, but counts as a click only if the raycast
                // leads back to the same selectable. Letting go over a child without a Selectable
                // of its own still clicks, as the search climbs the parents.
                s->OnPointerUp(e.position, SelectableAt(e.position) == s);
            }
            EndDrag(e.position);
            break;
        }
        case T::Wheel:
            if (ScrollHandler* h = ScrollHandlerFrom(Raycast(e.position))) h->OnScroll(e.wheel);
            break;
        default: break;
    }
}

}  // namespace engine::ui
