/*
 * Gives the gender values and their names; the numbers run from 0 without gaps because each
 * indexes the table.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class Gender : int32_t {
    Unspecified = 0,
    Male = 1,
    Female = 2,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 3> GenderNames{"Unspecified", "Male", "Female"};

}  // namespace Tessarin::Corvantine::Core::Data
