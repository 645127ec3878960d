#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Services {

// The first-wardrobe tutorial: a shirt, then trousers, then the way out.
enum class DressTutState : int32_t { NonTutorial = 0, Shirt = 1, Pants = 2, Complete = 3 };

}  // namespace Tessarin::Corvantine::Gameplay::Services
