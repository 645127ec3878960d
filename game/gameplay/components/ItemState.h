#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Components {

// A shop cell: not yet sold to this level, on sale, or owned.
enum class ItemState : int32_t { Locked = 0, Unlocked = 1, Bought = 2 };

}  // namespace Tessarin::Corvantine::Gameplay::Components
