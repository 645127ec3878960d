#pragma once
// Moves a point to an end point in a number of hops of a given height (on y).
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class JumpTween final : public Tween {
public:
    JumpTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 endValue, float jumpPower, int jumpCount,
              float seconds, Ease ease);

    void Release() override;

protected:
    void Capture() override;
    void Render(int64_t cycle, float cycleTime) override;
    bool SwapToFrom() override;

private:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 start;
    Vec3 end;
    float power;
    int jumps;
};

}  // namespace engine::tween
