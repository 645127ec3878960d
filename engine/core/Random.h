#pragma once
// The one seedable random source.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : gen(seed) {}
    void Seed(uint64_t seed) { gen.seed(seed); }
    // [min, max) for integers, as the game expects of an engine's integer range.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen);
    }
    // [min, max] for integers: the game's "from a to b" draws.
    int RangeInclusive(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(gen);
    }
    // [min, max] for floats.
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen;
};

}  // namespace engine
