#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The tabs of the wardrobe and the boutique. Numbered apart from InventoryType: each tab record
// carries both values.
enum class TabType : int32_t { Dresses = 0, Shirts = 1, Trousers = 2, Shoes = 3, Glasses = 4, Bags = 5, Hair = 6 };

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
