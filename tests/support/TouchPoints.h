#pragma once
// Where a player's finger would land on a named object, shared by the scripted roads (headless
// and in the window): shown objects only, the scene on top first, and a widget only where it is
// really the one under the point.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"

#include <string>

namespace testing_support {

// A shown object by name: the scene on top first (a place covers the district's own HUD), then
// the kept-alive scene.
inline engine::GameObject* VisibleObject(engine::Engine& e, const std::string& name) {
    const auto& loaded = e.Scenes().Loaded();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (auto* o = (*it)->Find(name); o && o->activeInHierarchy()) return o;
    auto* o = e.Scenes().PersistentScene().Find(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

inline bool Within(const engine::GameObject* hit, const engine::GameObject& o) {
    for (const auto* g = hit; g; g = g->Parent())
        if (g == &o) return true;
    return false;
}

// The screen point to touch `o` at: a widget's centre, which must be that widget's, or a world
// object's place on screen. Empty when it can be touched; otherwise what stops the finger.
inline std::string TouchPoint(engine::Engine& e, engine::GameObject& o, engine::Vec2& p) {
    if (!engine::ui::UILayout::ScreenCenter(o, p)) {
        auto* cam = engine::render::Camera::Main(e);
        if (!cam) return "\"" + o.name() + "\" is off screen";
        p = cam->WorldToScreen(o.transform().Position());
        return {};
    }
    if (auto* hit = e.UIEvents().Raycast(p); !Within(hit, o))
        return "\"" + o.name() + "\" is covered by \"" + (hit ? hit->name() : "") + "\" in \"" +
               (hit ? hit->scene().name() : "") + "\"";
    return {};
}

}  // namespace testing_support
