#pragma once
// Read first: keeps the scene's markers in step with the camera's view (shown while their
// object is in view, all hidden while `showing` is off, as during a conversation) and hands taps
// on short-task spots to the spots. It sets up once the scene's camera service is ready; a
// scene without one gets a warning and no markers, never a cover that stays up.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <vector>

namespace Tessarin::Corvantine::Core::System {
class SceneContext;
}
namespace Tessarin::Corvantine::Gameplay::Components {
class ClickIndicator;
class ClickTaskTarget;
}  // namespace Tessarin::Corvantine::Gameplay::Components

namespace Tessarin::Corvantine::Gameplay::Services {

class CameraController;

class PlaceController : public Core::System::BaseService {
public:
    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void SetAllVisibilityPlaces(bool show);
    // Takes a marker out of this service's hands for the rest of the scene.
    void AddDisabled(Components::ClickIndicator& indicator);
    void OnObjectClick(ObjectClick click);

    const std::vector<engine::Ref<Components::ClickIndicator>>& Indicators() const { return placeIndicators; }
    const std::vector<engine::Ref<Components::ClickTaskTarget>>& Tasks() const { return tasks; }
    bool Showing() const { return showing; }

protected:
    // Every frame once set up, while the scene is Active and markers may show.
    void Update() override;

private:
    engine::Routine SetupPlaces();
    bool IsDisabled(const Components::ClickIndicator& indicator) const;

    engine::Ref<CameraController> kamera;
    std::vector<engine::Ref<Components::ClickIndicator>> placeIndicators;
    std::vector<engine::Ref<Components::ClickTaskTarget>> tasks;
    engine::Ref<Core::System::SceneContext> scene;
    std::vector<engine::Ref<Components::ClickIndicator>> disabledIndicators;
    bool showing = true;
    bool setUp = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
