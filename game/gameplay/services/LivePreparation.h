#pragma once
// The live show's preparation panel: the player's stats with their outfit bonuses, shown in
// place of the stage screen on request and refreshed when the wardrobe closes.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/ServiceEvents.h"

namespace Tessarin::Corvantine::Gameplay::Services {

class LivePreparation : public Core::System::BaseService {
public:
    // Authored.
    engine::Ref<engine::ui::RectTransform> rootGameplay, rootPrep;
    engine::Ref<engine::ui::Text> charm, beauty, talent;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void RefreshStats();
    void OpenPreparation();
    void ClosePreparation();
    bool IsOpen() const;

private:
    engine::Routine SetupPreparation();
    void OnContextResume(Core::System::ContextResume resume);
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
