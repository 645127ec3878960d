#pragma once
// Steps a TweenManager with a fixed delta. 1/16 s is exact in binary, so frame counts are exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween::tests {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.0625f;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) manager.Update(kStep, kStep);
    }

    // A linear tween of `value`, counting setter calls.
    TweenHandle Move(float end, float duration) {
        return manager.To<float>([this] { return value; }, [this](float v) { value = v, ++sets; }, end, duration)
            .SetEase(Ease::Linear);
    }
    TweenHandle MoveOther(float end, float duration) {
        return manager.To<float>([this] { return other; }, [this](float v) { other = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    TweenManager manager;
    float value = 0;
    float other = 0;
    int sets = 0;
    std::vector<std::string> events;
};

}  // namespace engine::tween::tests
