/*
 * Shortens a whole number to fit a label by trying forms from most to least exact: grouped digits,
 * then suffixes from the largest down, then the leading digits. Both public entries share one
 * routine and differ in a flag that picks rounding through doubles or cutting through integers.
 * The helpers aim at the length limit, but the shared routine measures each result again before
 * accepting it.
 */
#include "game/core/utilities/NumberUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Tessarin::Corvantine::Core::Utilities {

namespace {
constexpr double Powers[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18};  // all exact in a double

// to_chars never looks at the locale; exact halves round to even.
std::string Fixed(double value, int decimals) {
    char buf[64];
    // A suffix is tried only when maxLength is 12 or less, as 2 147 483 647 grouped takes 13
    // characters. That keeps decimals small, so the buffer suffices and the error code goes
    // unchecked.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string NumberUtils::FormatNumber(int32_t number, int32_t maxLength) { return Format(number, maxLength, false); }

std::string NumberUtils::FormatAmount(int32_t number, int32_t maxLength) { return Format(number, maxLength, true); }

std::string NumberUtils::Format(int32_t number, int32_t maxLength, bool cut) {
    if (maxLength < 1) throw std::invalid_argument("maxLength must be \u22651");
    const auto max = static_cast<size_t>(maxLength);
    const std::string digits = std::to_string(number);

    std::string grouped = GroupWithSpaces(digits);
    if (grouped.size() <= max) return grouped;

    for (size_t i = Suffixes.size(); i >= 1; --i) {
        const double scale = Powers[i];
        // Zero and negative numbers skip every suffix here, since the smallest scale is 1000; an
        // int32_t also stays below the scale of T.
        if (scale > static_cast<double>(number)) continue;
        // 14 660 in 4 gives 14K when cut and 15K when rounded; in 5 it gives 14.6K and 14.7K.
        std::string text = cut ? CutWithSuffix(number, static_cast<int64_t>(scale), Suffixes[i - 1], maxLength)
                               : FormatWithSuffix(static_cast<double>(number) / scale, Suffixes[i - 1], maxLength);
        if (text.size() <= max) return text;
    }
    return digits.size() <= max ? digits : digits.substr(0, max);
}

std::string NumberUtils::GroupWithSpaces(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t p = 0; p < n; ++p) {
        out += digits[p];
        const size_t after = n - p - 1;
        if (after > 0 && after % 3 == 0) out += ' ';
    }
    return out;
}

std::string NumberUtils::FormatWithSuffix(double value, std::string_view suffix, int32_t maxLength) {
    const int32_t room = maxLength - static_cast<int32_t>(suffix.size());
    if (room <= 0) return std::string(suffix);

    const std::string whole = std::to_string(static_cast<int64_t>(std::trunc(value)));
    const auto wholeLength = static_cast<int32_t>(whole.size());
    if (wholeLength >= room) return whole + std::string(suffix);

    const int32_t decimals = std::max(0, room - wholeLength - 1);
    std::string text = Fixed(value, decimals);
    // Without a point the zeros belong to the whole part and must stay. 1 200 000 in 6 yields
    // 1.200 here, trimmed to 1.2 and returned as 1.2M.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text + std::string(suffix);
}

std::string NumberUtils::CutWithSuffix(int32_t number, int64_t scale, std::string_view suffix, int32_t maxLength) {
    const int32_t room = maxLength - static_cast<int32_t>(suffix.size());
    if (room <= 0) return std::string(suffix);
    std::string text = std::to_string(number / scale);
    const auto wholeLength = static_cast<int32_t>(text.size());
    if (wholeLength < room) {
        // Long division in integers: no binary fraction can tip a digit up.
        const int32_t decimals = std::max(0, room - wholeLength - 1);
        int64_t rest = number % scale;
        std::string fraction;
        for (int32_t d = 0; d < decimals; ++d) {
            // rest is below scale, so ten times it can pass 32 bits but fits in 64: for 14 660 by
            // K, 660 becomes 6600 and yields the digit 6.
            rest *= 10;
            fraction += static_cast<char>('0' + rest / scale);
            rest %= scale;
        }
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) text += "." + fraction;
    }
    return text + std::string(suffix);
}

}  // namespace Tessarin::Corvantine::Core::Utilities
