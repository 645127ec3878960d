#pragma once
// The city-choice map: one tappable object per city. The first press on one replaces this map
// with that city's district; later presses are ignored until then.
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
    bool listening = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
