#pragma once
// The shipped "Main" starts its debug overlay with every option off, so game messages (DBG) do
// not reach the log. Tests that read those lines turn the log pass-through on right after the
// boot, before the overlay's service starts.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/services/DebugHUD.h"

namespace testing_support {

inline void ShowDebugLogs(engine::Engine& eng, Tessarin::Corvantine::Core::Services::DebugOptions options =
                                                   Tessarin::Corvantine::Core::Services::DebugOptions::ShowLogs) {
    using Tessarin::Corvantine::Core::Services::DebugHUD;
    auto set = [&](const engine::Scene& scene) {
        if (engine::GameObject* o = scene.Find("DebugHUD"))
            if (auto* hud = o->GetComponent<DebugHUD>()) hud->debugOptions = options;
    };
    for (const auto& scene : eng.Scenes().Loaded()) set(*scene);
    set(eng.Scenes().PersistentScene());
}

}  // namespace testing_support
