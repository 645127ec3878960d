#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::ui {

namespace {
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
    GameObject* hit = nullptr;
    SortedCanvases(canvases);
    for (Canvas* canvas : canvases) {
        // Later elements draw on top, so the last hit in drawing order wins.
        UILayout::Walk(*canvas, [&](const ElementInfo& e) {
            if (!e.blocksRaycasts) return true;
            auto* g = e.object->GetComponent<Graphic>();
            if (g && g->enabled() && g->raycastTarget && UILayout::Contains(e, screenPoint)) hit = e.object;
            return true;
        });
    }
    return hit;
}

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(eng.Input().PointerPosition()); }

Selectable* EventSystem::SelectableAt(Vec2 screenPoint) const {
    for (GameObject* o = Raycast(screenPoint); o; o = o->Parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

void EventSystem::Handle(const render::PlatformEvent& e) {
    using T = render::PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown: {
            lastPointer = e.position;
            Selectable* s = SelectableAt(e.position);
            if (s && s->IsInteractable()) {
                pressed = s;
                s->OnPointerDown(e.position);
            }
            break;
        }
        case T::PointerMove:
            lastPointer = e.position;
            if (auto* s = pressed.Get()) s->OnPointerDrag(e.position);
            break;
        case T::PointerUp: {
            lastPointer = e.position;
            if (auto* s = pressed.Get()) {
                pressed.Reset();
                s->OnPointerUp(e.position, SelectableAt(e.position) == s);
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine::ui
