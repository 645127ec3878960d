#pragma once
// Colour of a dialogue choice button.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class ButtonType : int32_t {
    Pink = 0,
    White = 1,
    Purple = 2,
    Yellow = 3,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 4> ButtonTypeNames{"Pink", "White", "Purple", "Yellow"};

}  // namespace Tessarin::Corvantine::Core::Data
