#pragma once
// Read first: the information panel of a place (its name and what time there adds to the stats),
// for any place scene that lists this service. The home shows the same panel itself and borrows
// the panel's steps from here.
//  - Its context must be a place (a `PlaceInfo`); elsewhere the panel stays empty and the
//    service reports ready all the same, so the scene still starts.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/system/BaseService.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core::Data::SO {
class Location;
}

namespace Tessarin::Corvantine::Gameplay::Services {

class Apartment : public Core::System::BaseService {
public:
    // Authored.
    engine::Ref<engine::GameObject> infoButton, infoPanel, descPanel;
    engine::Ref<engine::ui::Text> labelFollowers, labelCharm, labelBeauty, labelTalent, labelTitle;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override {}

    // Bound to the panel's buttons.
    void SetPanelInfo(bool show);
    void ToggleDescInfo();

    // One stat effect: red without a sign below zero, "+0" in grey, green above.
    static void SetLabelValue(engine::ui::Text& label, int32_t value);
    // The panel's title and its four effects from a place asset.
    static void FillLabels(const Core::Data::SO::Location& place, engine::ui::Text* title, engine::ui::Text* followers,
                           engine::ui::Text* charm, engine::ui::Text* beauty, engine::ui::Text* talent);
    // Shows the panel popping in and hides its button, or the reverse.
    static void ShowPanel(engine::GameObject* panel, engine::GameObject* button, bool show);
    static void ToggleShown(engine::GameObject* part);

private:
    engine::Routine SetupApartment();
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
