#pragma once
// The value types a property tween can drive, and how each one blends and offsets.
#include <algorithm>
#include <climits>
#include <cmath>
#include <concepts>

#include "engine/core/Math.h"

namespace engine::tween {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

inline float Blend(float a, float b, float p) { return Lerp(a, b, p); }
inline Vec2 Blend(Vec2 a, Vec2 b, float p) { return Lerp(a, b, p); }
inline Vec3 Blend(Vec3 a, Vec3 b, float p) { return Lerp(a, b, p); }
inline Color Blend(Color a, Color b, float p) { return Lerp(a, b, p); }
// Counters run into the millions: blend in double so every whole step shows, then round.
inline int Blend(int a, int b, float p) {
    const double v = std::round(a + (static_cast<double>(b) - a) * p);
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

inline float Offset(float a, float b) { return a + b; }
inline Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Offset(Vec3 a, Vec3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline int Offset(int a, int b) {
    const long long v = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace engine::tween
