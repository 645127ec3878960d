#pragma once
// A district map: its doors open the places on top of it (a zoom onto the door, then the place),
// and the map sleeps until the place ends. The back key (while Active) and the HUD's back button
// lead to the parent map; the HUD's button waits while a door zoom or a scene change is under way.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/City.h"
#include "game/core/services/TaskEvents.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/core/system/SceneEvents.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <memory>

namespace Tessarin::Corvantine::Core {
class AudioManager;
}
namespace Tessarin::Corvantine::Core::Services {
class Fader;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class City : public Core::System::SceneContext {
public:
    // Authored.
    std::shared_ptr<const Core::Data::SO::City> city;
    engine::Ref<engine::ui::Text> labelCityName;

    void BackToMenu();

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void EndContext() override;
    void SuspendContext() override;
    void ResumeContext() override;

    void OnClickCity(Services::ObjectClick click);
    void OnKeyEvent(Core::System::InputKey key);
    void OnBackPress(Core::System::BackPress press);
    void OnTaskUpdate(Core::Services::TaskUpdate update);
    void PlayMusic() const;

    Core::AudioManager* audio = nullptr;
    Core::Services::Fader* fader = nullptr;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
