#pragma once
// The saved state of a plain place (gym, market, studio, boutique), an integer in the player's
// place states: it only tells whether the player has been there.
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Contexts {

enum class GeneralLocationState : int32_t { Unvisited = 0, Visited = 1 };

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
