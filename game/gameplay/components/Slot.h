#pragma once
// Marks a part of a character's body in a scene; nothing reads it yet.
#include "engine/core/Component.h"
#include "game/gameplay/components/WearablePart.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class Slot : public engine::Component {
public:
    WearablePart Type = WearablePart::Head;  // authored
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
