#include "game/gameplay/contexts/Cities.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/services/DBG.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;

void Cities::StartContext() {
    if (auto* app = GameInstance::Instance()) {
        app->Subscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
        listening = true;
    }
    SceneContext::StartContext();
}

void Cities::EndContext() {
    if (auto* app = GameInstance::Instance(); app && listening)
        app->Unsubscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
    listening = false;
    SceneContext::EndContext();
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
    for (size_t i = 0; i < cityChoices.size() && i < cities.size(); ++i) {
        if (cityChoices[i].Get() != &hit->gameObject() || !cities[i]) continue;
        // One press only: the district is on its way.
        if (auto* app = GameInstance::Instance()) app->Unsubscribe(EventHandler<InputClick>(this, &Cities::OnInputClick));
        listening = false;
        StartRoutine(ChangeScene(cities[i]->SceneName, false, 0.2f));
        return;
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
