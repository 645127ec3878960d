#pragma once
// The city-choice map: one tappable object per city. The first press on one replaces this map
// with that city's district; later presses are ignored until then. The back key and the HUD's
// back button lead back to the district the map was opened from (the first city's when it was
// opened by nothing), so the map is never a dead end.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/data/so/City.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"

#include <memory>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Cities : public Core::System::SceneContext {
public:
    // Authored, parallel: the object at index i stands for the city at index i.
    std::vector<std::shared_ptr<const Core::Data::SO::City>> cities;
    std::vector<engine::Ref<engine::GameObject>> cityChoices;

protected:
    void StartContext() override;
    void EndContext() override;

private:
    void OnInputClick(Core::System::InputClick click);
    void OnInputKey(Core::System::InputKey key);
    void OnBackPress(Core::System::BackPress press);
    void BackToDistrict();
    void GoTo(const std::string& sceneName);
    bool listening = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
