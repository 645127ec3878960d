/*
 * Numbers the wardrobe categories and names them in a parallel table, so both must change
 * together: Head is 8 and its name is the ninth entry.
 */
#pragma once
// Wardrobe categories.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class InventoryType : int32_t {
    Dress = 0,
    Shirt = 1,
    Trousers = 2,
    Shoes = 3,
    Glasses = 4,
    Bag = 5,
    Earring = 6,
    Hair = 7,
    Head = 8,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 9> InventoryTypeNames{
    "Dress", "Shirt", "Trousers", "Shoes", "Glasses", "Bag", "Earring", "Hair", "Head",
};

}  // namespace Tessarin::Corvantine::Core::Data
