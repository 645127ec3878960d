#pragma once
// Handle to a value, jump or delayed-call tween (or to a sequence, seen as a plain tween).
#include "engine/tween/BasicTweenHandle.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease) {
        return Apply([&](Tween& t) { t.SetEase(ease); });
    }
    // Reads the property now, jumps it to the end value and tweens it back to what was read.
    TweenHandle& From() {
        return Apply([](Tween& t) { t.MakeFrom(); });
    }
    // The end value is an offset from the start value. Call before From().
    TweenHandle& SetRelative(bool value = true) {
        return Apply([&](Tween& t) { t.SetRelative(value); });
    }

private:
    friend class TweenManager;
    friend class SequenceHandle;
    explicit TweenHandle(std::shared_ptr<Tween> record) : BasicTweenHandle(std::move(record)) {}
};

}  // namespace engine::tween
