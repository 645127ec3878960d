#pragma once
// Handle to a sequence. Build it in the frame it was made: the layout is fixed at its first
// update, and tweens put in it are driven by the sequence only.
#include <functional>

#include "engine/tween/BasicTweenHandle.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;

    SequenceHandle& Append(const TweenHandle& child) {
        return Build([&](SequenceTween& s) { s.Append(child.tween); });
    }
    SequenceHandle& Append(const SequenceHandle& child) {
        return Build([&](SequenceTween& s) { s.Append(child.tween); });
    }
    // Runs together with the last appended or inserted tween.
    SequenceHandle& Join(const TweenHandle& child) {
        return Build([&](SequenceTween& s) { s.Join(child.tween); });
    }
    SequenceHandle& Join(const SequenceHandle& child) {
        return Build([&](SequenceTween& s) { s.Join(child.tween); });
    }
    SequenceHandle& Insert(float atTime, const TweenHandle& child) {
        return Build([&](SequenceTween& s) { s.Insert(atTime, child.tween); });
    }
    SequenceHandle& Insert(float atTime, const SequenceHandle& child) {
        return Build([&](SequenceTween& s) { s.Insert(atTime, child.tween); });
    }
    SequenceHandle& AppendCallback(std::function<void()> callback) {
        return Build([&](SequenceTween& s) { s.AppendCallback(std::move(callback)); });
    }
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback) {
        return Build([&](SequenceTween& s) { s.InsertCallback(atTime, std::move(callback)); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return Build([&](SequenceTween& s) { s.AppendInterval(seconds); });
    }
    // Shifts everything added so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds) {
        return Build([&](SequenceTween& s) { s.PrependInterval(seconds); });
    }

    operator TweenHandle() const { return TweenHandle(tween); }

private:
    friend class TweenManager;
    explicit SequenceHandle(std::shared_ptr<SequenceTween> record) : BasicTweenHandle(std::move(record)) {}

    template <class F>
    SequenceHandle& Build(F&& change) {
        if (tween) change(static_cast<SequenceTween&>(*tween));
        return *this;
    }
};

}  // namespace engine::tween
