#pragma once
// Fits a whole number into a label of a few characters: space-grouped digits when they fit,
// else a K/M/B suffix with as many decimals as fit, else the leading digits.
// Independent of the process locale: the decimal separator is always ".".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Utilities {

class NumberUtils {
public:
    // Entry i (from 1) stands for 1000^i.
    static constexpr std::array<std::string_view, 6> Suffixes = {"K", "M", "B", "T", "P", "E"};

    // At most maxLength characters; throws std::invalid_argument when maxLength is below 1.
    static std::string FormatNumber(int32_t number, int32_t maxLength);
    // The same, for an amount the player holds and reaches goals and prices with (followers, cash,
    // gems): a shortened figure is cut, never rounded up, so 14 660 in 4 reads 14K, not 15K.
    static std::string FormatAmount(int32_t number, int32_t maxLength);

private:
    static std::string Format(int32_t number, int32_t maxLength, bool cut);
    static std::string GroupWithSpaces(std::string_view digits);
    static std::string FormatWithSuffix(double value, std::string_view suffix, int32_t maxLength);
    // number / scale with as many decimals as fit, cut toward zero; number >= scale > 0.
    static std::string CutWithSuffix(int32_t number, int64_t scale, std::string_view suffix, int32_t maxLength);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
