#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Services {

// The boutique's buy tutorial: a free shirt, a free item of the trousers tab, then the way out.
enum class ShopTutorialState : int32_t { None = 0, BuyShirt = 1, BuySkirt = 3, Back = 4, Done = 5 };

}  // namespace Tessarin::Corvantine::Gameplay::Services
