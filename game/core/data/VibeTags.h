#pragma once
// Content themes as a flag set; a value may combine several members.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class VibeTags : int32_t {
    None = 0,
    Acting = 1,
    Cozy = 2,
    Edgy = 4,
    Elegant = 8,
    Fitness = 16,
    Foodie = 32,
    Glam = 64,
    Music = 128,
    Photo = 256,
    Social = 512,
    Street = 1024,
    Tech = 2048,
    Sport = 4096,
};

constexpr VibeTags operator|(VibeTags a, VibeTags b) {
    return static_cast<VibeTags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr VibeTags operator&(VibeTags a, VibeTags b) {
    return static_cast<VibeTags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr VibeTags& operator|=(VibeTags& a, VibeTags b) { return a = a | b; }
// True when every bit of `tags` is set in `flags` (None is in every value).
constexpr bool HasAll(VibeTags flags, VibeTags tags) { return (flags & tags) == tags; }

// Every member but None, in ascending order of value, with the names assets use.
struct VibeTagName {
    VibeTags Tag;
    std::string_view Name;
};
inline constexpr std::array<VibeTagName, 13> VibeTagNames{{
    {VibeTags::Acting, "Acting"},
    {VibeTags::Cozy, "Cozy"},
    {VibeTags::Edgy, "Edgy"},
    {VibeTags::Elegant, "Elegant"},
    {VibeTags::Fitness, "Fitness"},
    {VibeTags::Foodie, "Foodie"},
    {VibeTags::Glam, "Glam"},
    {VibeTags::Music, "Music"},
    {VibeTags::Photo, "Photo"},
    {VibeTags::Social, "Social"},
    {VibeTags::Street, "Street"},
    {VibeTags::Tech, "Tech"},
    {VibeTags::Sport, "Sport"},
}};

}  // namespace Tessarin::Corvantine::Core::Data
