#pragma once
// A tween that only takes time: delayed calls.
#include "engine/tween/Tween.h"

namespace engine::tween {

class IntervalTween final : public Tween {
public:
    explicit IntervalTween(float seconds) : Tween(seconds, Ease::Linear) {}

protected:
    void Render(int64_t, float) override {}
};

}  // namespace engine::tween
