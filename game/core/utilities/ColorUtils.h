#pragma once
#include "engine/core/Math.h"

namespace Tessarin::Corvantine::Core::Utilities {

// The game's colour equality: the squared channel differences sum to less than 1e-10.
inline bool SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
