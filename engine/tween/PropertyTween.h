#pragma once
// A tween of one value through a getter and a setter (To), or between two fixed values with an
// update callback (Value, which has no getter).
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {

template <TweenValue T>
class PropertyTween final : public Tween {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, T from, T to, float seconds, Ease ease)
        : Tween(seconds, ease), start(from), end(to), setter(std::move(set)), getter(std::move(get)) {}

    void Release() override {
        getter = nullptr;
        setter = nullptr;
        Tween::Release();
    }

protected:
    void Capture() override {
        if (getter) start = getter();
        if (relative) end = Offset(start, end);
    }
    void Render(int64_t cycle, float cycleTime) override {
        if (setter) setter(Blend(start, end, Progress(cycle, cycleTime)));
    }
    bool SwapToFrom() override {
        Capture();
        std::swap(start, end);
        if (setter) setter(start);
        return true;
    }

private:
    // What every frame reads first, next to the timing; the getter runs once.
    T start;
    T end;
    std::function<void(T)> setter;
    std::function<T()> getter;
};

}  // namespace engine::tween
