#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Components {

// The parts of a character's body a scene can mark.
enum class WearablePart : int32_t { Head = 0, Eye = 1, Shoulder = 2, Body = 3, Legs = 4, Feet = 5, Ear = 6, Hand = 7 };

}  // namespace Tessarin::Corvantine::Gameplay::Components
