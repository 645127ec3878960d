#pragma once
#include <cstdint>

namespace engine {

// The frame clock: one per engine; headless runs and tests step it with a fixed delta.
struct FrameClock {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;

    void Advance(float unscaledDelta) {
        unscaledDeltaTime = unscaledDelta;
        deltaTime = unscaledDelta * timeScale;
        unscaledTime += unscaledDelta;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
