#pragma once
// Whole numbers with their thousands grouped ("12,345", "-1 000 000"), independent of the locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string FormatGrouped(int64_t value, std::string_view separator = ",");

}  // namespace engine
