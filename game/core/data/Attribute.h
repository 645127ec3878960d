#pragma once
// The player's stats and currencies. The numbers are saved and index per-attribute tables.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class Attribute : int32_t {
    Charm = 0,
    Beauty = 1,
    Talent = 2,
    Exp = 3,
    Cash = 4,
    Followers = 5,
    Gems = 6,
    Level = 7,
    SkillPoint = 8,
};

inline constexpr int32_t AttributeCount = 9;

inline constexpr std::array<std::string_view, AttributeCount> AttributeNames = {
    "Charm", "Beauty", "Talent", "Exp", "Cash", "Followers", "Gems", "Level", "SkillPoint"};

// The member name, or the number for a value saved by a newer build.
inline std::string_view AttributeName(Attribute a) {
    const auto i = static_cast<int32_t>(a);
    return i >= 0 && i < AttributeCount ? AttributeNames[static_cast<size_t>(i)] : std::string_view("?");
}

inline std::optional<Attribute> ParseAttribute(std::string_view name) {
    for (int32_t i = 0; i < AttributeCount; ++i)
        if (AttributeNames[static_cast<size_t>(i)] == name) return static_cast<Attribute>(i);
    return std::nullopt;
}

}  // namespace Tessarin::Corvantine::Core::Data
