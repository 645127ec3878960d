#pragma once
// A label that shows one stat (with the outfit's bonuses) once the player data is ready.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/Attribute.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class StatLabel : public engine::Component {
public:
    // Authored.
    Core::Data::Attribute type = Core::Data::Attribute::Charm;
    engine::Ref<engine::ui::Text> label;

protected:
    void Start() override;

private:
    engine::Routine ShowWhenReady();
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
