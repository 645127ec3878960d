#pragma once
// Read first: the first district. Its doors, banner messages, ad banner and a one-time
// introductory pan follow the story step, so the story steers the player from place to place.
// The doors never let the story jump ahead: only the home at steps 0-4, only the cafe at 5, the
// cafe and home at 6-8, no boutique before 10 and no salon before 13.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Location.h"
#include "game/gameplay/contexts/City.h"

#include <memory>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class AdService;
class PlayerDataManager;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Gameplay::Components {
class PlaceIndicator;
}
namespace Tessarin::Corvantine::Gameplay::Services {
class NotificationController;
class PlaceController;
class PlayerInfo;
}  // namespace Tessarin::Corvantine::Gameplay::Services

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Harlem : public City {
public:
    // Authored.
    std::vector<engine::Ref<Components::PlaceIndicator>> allDoors;
    engine::Ref<Components::PlaceIndicator> cafe, boutiqe, salon, apartment;
    std::vector<std::shared_ptr<const Core::Data::SO::Location>> otherLocations;
    float initialCameraX = 6;
    engine::Ref<engine::ui::RectTransform> cityName;

    void CheckState();
    void ShowBanner(bool show);
    bool Panning() const { return panning; }

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void OnAllServicesReady() override;
    void SuspendContext() override;
    void ResumeContext() override;

private:
    engine::Routine AnimateCamera(Core::Data::GameState gState);
    void ShowDoors(bool show);
    void ShowDoor(engine::Ref<Components::PlaceIndicator>& door, bool show);
    bool AllOthersVisited();

    Services::PlaceController* placeController = nullptr;
    Services::PlayerInfo* playerInfo = nullptr;
    Services::NotificationController* notificationController = nullptr;
    Core::Services::AdService* adService = nullptr;
    Core::Services::PlayerDataManager* playerDataManager = nullptr;
    bool panning = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
