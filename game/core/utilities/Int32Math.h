#pragma once
// Progression numbers are 32-bit and wrap on overflow like the shipped game's unchecked arithmetic;
// these keep that behaviour defined instead of leaving it to signed-overflow UB.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tessarin::Corvantine::Core::Utilities {

class Int32Math {
public:
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    // Nearest integer, halves to even; values beyond the 32-bit range stick to its ends.
    static int32_t RoundHalfEven(float value) {
        const float r = std::nearbyint(value);
        if (std::isnan(r)) return 0;
        if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
        if (r <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(r);
    }
};

}  // namespace Tessarin::Corvantine::Core::Utilities
