#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::ui {

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> roots;
    for (auto* c : eng.FindObjectsOfType<Canvas>())
        if (c->enabled() && UILayout::FindCanvas(c->gameObject()) == c) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
    GameObject* hit = nullptr;
    for (Canvas* canvas : SortedCanvases()) {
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
