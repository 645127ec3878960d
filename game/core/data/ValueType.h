#pragma once
// How a stat bonus applies.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class ValueType : int32_t {
    Flat = 0,        // adds Value
    Percentage = 1,  // adds Value percent of the base stat
};

inline std::optional<ValueType> ParseValueType(std::string_view name) {
    if (name == "Flat") return ValueType::Flat;
    if (name == "Percentage") return ValueType::Percentage;
    return std::nullopt;
}

}  // namespace Tessarin::Corvantine::Core::Data
