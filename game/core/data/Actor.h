#pragma once
// The speakers of dialogue lines; characters and rivals name the one they are.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

enum class Actor : int32_t {
    Player = 0,
    Tutorial = 1,
    MayaOrtiz = 2,
    TyBarnes = 3,
    KeiTanaka = 4,
    DeonWilde = 5,
    LanaBrooks = 6,
    ReinaAlvarez = 7,
    NovaLiang = 8,
    ZoeDelgado = 9,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 10> ActorNames{
    "Player",    "Tutorial",   "MayaOrtiz",    "TyBarnes",  "KeiTanaka",
    "DeonWilde", "LanaBrooks", "ReinaAlvarez", "NovaLiang", "ZoeDelgado",
};

}  // namespace Tessarin::Corvantine::Core::Data
