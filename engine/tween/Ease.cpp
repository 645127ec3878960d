/*
 * Maps linear progress from 0 to 1 onto an easing curve, and converts curves to and from their
 * names. Evaluate settles the ends first and then picks a formula, so the helpers for the longer
 * curves only deal with progress inside the range. Both name functions search one table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness that meet at 1. The first reaches 1 at t = 1/2.75; each
// later one is shifted to its own middle and raised, so its low points are 0.75, 0.9375 and
// 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Both halves give 0.5 at the middle (u = 1 and u = -1), so the curve has no jump there.
float InOutBack(float t) {
    constexpr float c2 = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((c2 + 1) * u - c2) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
}

float InOutElastic(float t) {
    constexpr float c5 = 2 * kPi / 4.5f;
    // At t = 0.5 the sine's angle is -1.125 * c5, a quarter turn back, so both formulas give 0.5.
    if (t < 0.5f) return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2;
    return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
}

// A curve missing here would be named "Linear" by EaseName and not be found by ParseEase.
constexpr std::array<std::pair<Ease, std::string_view>, 19> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Also catches NaN: a broken duration must not push a property to NaN.
    if (!(t > 0)) return 0;
    // Makes the end exact: the OutElastic formula alone would give about 1.0005 at t = 1. Between
    // the ends, back and elastic curves may leave 0 to 1.
    if (t >= 1) return 1;
    constexpr float c1 = kBackOvershoot;
    constexpr float c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
        case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs OutBounce at double speed, the first one mirrored: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Linear";
}

// The match is exact, including case; an unknown name gives nullopt, leaving the choice of a
// default to the caller.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine::tween
