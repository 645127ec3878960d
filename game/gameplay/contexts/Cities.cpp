/*
 * Turns a press on the map, the back key or the HUD's back button into one scene change. Presses
 * are matched to a city through a physics lookup and two parallel lists, while both ways back
 * share one choice of scene. All of them end in GoTo, where the listening flag lets only the first
 * through.
 */
#include "game/gameplay/contexts/Cities.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/services/DBG.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::BackPress;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;
using Core::System::InputKey;

void Cities::StartContext() {
    App().Subscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
    App().Subscribe(EventHandler<InputKey>(this, &Cities::OnInputKey));
    listening = true;
    Subscribe(EventHandler<BackPress>(this, &Cities::OnBackPress));
    SceneContext::StartContext();
}

void Cities::EndContext() {
    // The app object may already be gone when the context ends, and then there is nothing to
    // unsubscribe from.
    if (auto* app = GameInstance::Instance()) {
        // GoTo has already dropped the click handler if a way out was taken; the key handler stays
        // subscribed until here.
        if (listening) app->Unsubscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
        app->Unsubscribe(EventHandler<InputKey>(this, &Cities::OnInputKey));
    }
    listening = false;
    SceneContext::EndContext();
}

void Cities::OnInputKey(InputKey key) {
    // Key events come from the app, not from this scene, so they count only while this context is
    // the active one.
    if (sceneState == Core::System::SceneState::Active && key.Type == Core::System::KeyType::Back) BackToDistrict();
}

void Cities::OnBackPress(BackPress) { BackToDistrict(); }

void Cities::BackToDistrict() {
    std::string to = parentScene;
    // Opened from a scene, parentScene wins; with none, the first city's scene is used if that
    // entry is set.
    if (to.empty() && !cities.empty() && cities.front()) to = cities.front()->SceneName;
    if (to.empty()) {
        Core::Services::DBG::Warning("Cities: no district to go back to");
        return;
    }
    GoTo(to);
}

// One way out only: a city picked or the way back, whichever comes first.
void Cities::GoTo(const std::string& sceneName) {
    if (!listening) return;
    App().Unsubscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
    // Cleared before the change starts, so a second press or a back key during it returns at the
    // check above.
    listening = false;
    StartRoutine(ChangeScene(sceneName, false, 0.2f));
}

void Cities::OnInputClick(InputClick click) {
    if (click.ClickType != Core::System::ClickType::ClickDown || !listening) return;
    auto* cam = Kamera();
    if (!cam) return;
    const engine::Vec3 world = cam->ScreenToWorld(click.Position);
    auto* hit = engine::physics::Physics2D::OverlapPoint(
        engine(), {world.x, world.y}, engine::physics::LayerMask::Bit(engine::physics::LayerMask::Clickable));
    if (!hit) return;
    Core::Services::DBG::Log("Clicked on city object " + hit->gameObject().name());
    // Stops at the shorter list: with three objects and two cities, only indices 0 and 1 are
    // tried, and a press on the third does nothing.
    for (size_t i = 0; i < cityChoices.size() && i < cities.size(); ++i) {
        if (cityChoices[i].Get() != &hit->gameObject() || !cities[i]) continue;
        GoTo(cities[i]->SceneName);
        return;
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
