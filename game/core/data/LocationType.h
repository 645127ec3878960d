#pragma once
// Kind of place; the number indexes the place markers' icon table.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class LocationType : int32_t {
    Apartment = 0,
    Salon = 1,
    Boutique = 2,
    Beauty = 3,
    Charm = 4,
    Talent = 5,
    Sporty = 6,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 7> LocationTypeNames{
    "Apartment", "Salon", "Boutique", "Beauty", "Charm", "Talent", "Sporty",
};

}  // namespace Tessarin::Corvantine::Core::Data
