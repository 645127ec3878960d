#pragma once
// Easing curves for tweens. Evaluate maps linear progress 0..1 to eased progress; every curve is
// pinned to exactly 0 and 1 at its ends so a finished tween lands on its end value.
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kBackOvershoot = 1.70158f;

// Progress outside 0..1 is clamped.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// The names above, as written in data files ("OutBack"); empty for anything else.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::tween
