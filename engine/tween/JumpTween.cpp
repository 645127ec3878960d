/*
 * Moves a point along the straight line from start to end and adds a hop height to y at each
 * render. The start is read once through the getter, and a relative end becomes start plus offset.
 */
#include "engine/tween/JumpTween.h"

#include <cmath>
#include <utility>

namespace engine::tween {

JumpTween::JumpTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 endValue, float jumpPower,
                     int jumpCount, float seconds, Ease ease)
    : Tween(seconds, ease),
      getter(std::move(get)),
      setter(std::move(set)),
      end(endValue),
      power(jumpPower),
      jumps(jumpCount < 1 ? 1 : jumpCount) {}

void JumpTween::Release() {
    getter = nullptr;
    setter = nullptr;
    Tween::Release();
}

void JumpTween::Capture() {
    if (getter) start = getter();
    if (relative) end = start + end;
}

void JumpTween::Render(int64_t cycle, float cycleTime) {
    if (!setter) return;
    const float p = Progress(cycle, cycleTime);
    Vec3 point = Lerp(start, end, p);
    // Each hop is a parabola that peaks at `power` halfway and lands on the straight path.
    const float hops = p * static_cast<float>(jumps);
    // The fraction of the current hop: with 2 jumps at p 0.25, hops is 0.5 and the lift is the
    // full power; at p 1 it is 0, so the end is exact.
    const float phase = hops - std::floor(hops);
    point.y += power * 4 * phase * (1 - phase);
    setter(point);
}

bool JumpTween::SwapToFrom() {
    Capture();
    std::swap(start, end);
    if (setter) setter(start);
    return true;
}

}  // namespace engine::tween
