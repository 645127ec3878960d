/*
 * Checks the easing curves as pure functions from progress to eased value: their exact ends, some
 * values worked out by hand, overshoot, out-of-range input and the conversion to and from names.
 * The tests share no state beyond one table of curves, over which the general rules are looped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

// Kept by hand: a curve added to Ease is not covered by the looping tests until it is listed here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

// The ends are compared exactly, so a finished tween lands on its target and not a rounding error
// beside it. The near checks catch a curve whose ends are right only because they are
// special-cased.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : kAll) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        // Close to the ends the curves meet them (no jump at the last frame).
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975. The Out curves mirror the In
    // ones, so OutBack gives 1 + 0.0876975, and the bounce pair 0.765625 and 0.234375 adds up to
    // 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, BackAndElasticLeaveTheRange) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    for (int i = 1; i < 100; ++i) {
        // Samples strictly between the ends in steps of 0.01. The curve is flat around its peak,
        // so missing the exact top costs less than the 0.002 allowed.
        const float t = static_cast<float>(i) / 100;
        outBackMax = std::fmax(outBackMax, Evaluate(Ease::OutBack, t));
        inBackMin = std::fmin(inBackMin, Evaluate(Ease::InBack, t));
        outElasticMax = std::fmax(outElasticMax, Evaluate(Ease::OutElastic, t));
    }
    // The 1.70158 overshoot peaks about 10% past the end.
    EXPECT_NEAR(outBackMax, 1.1f, 0.002f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.002f);
    EXPECT_GT(outElasticMax, 1.0f);
}

TEST(TweenEase, ProgressOutsideTheRangeIsClamped) {
    for (const Ease ease : kAll) {
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN compares false with everything, so a clamp made of plain comparisons could let it
        // through. It has to count as no progress.
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(TweenEase, NamesRoundTrip) {
    for (const Ease ease : kAll) EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    // Parsing is case-sensitive, and text that matches no name gives an empty optional instead of
    // a default curve.
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace engine::tween
