#pragma once
// What every handle to a tween offers. The manager owns the tween; a handle only keeps its record
// readable, so a handle kept past the end reads inactive and its setters do nothing.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

template <class Self>
class BasicTweenHandle {
public:
    // False once the tween finished or was killed, from the Update in which that happened.
    bool IsActive() const { return tween && tween->IsRunning(); }
    // Ran to its end, or was killed with completion.
    bool IsComplete() const { return tween && tween->State() == TweenState::Completed; }
    // With `complete` the tween jumps to its end and its OnComplete runs.
    void Kill(bool complete = false) {
        if (!tween) return;
        if (complete) tween->Finish();
        else tween->Die();
    }
    void Reset() { tween.reset(); }

    Self& SetDelay(float seconds) {
        return Apply([&](Tween& t) { t.SetDelay(seconds); });
    }
    // count -1: endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Apply([&](Tween& t) { t.SetLoops(count, type); });
    }
    Self& SetUnscaled(bool value = true) {
        return Apply([&](Tween& t) { t.SetUnscaled(value); });
    }
    // The tween dies silently, without completing, once the linked object is destroyed.
    Self& SetLink(LifeToken token) {
        return Apply([&](Tween& t) { t.SetLink(std::move(token)); });
    }
    // As above; the object also names the tween in its error lines.
    Self& SetLink(const Object& object) {
        return Apply([&](Tween& t) { t.SetLink(object); });
    }
    // Identity for TweenManager::KillTarget; never dereferenced.
    Self& SetTarget(const void* target) {
        return Apply([&](Tween& t) { t.SetTarget(target); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Apply([&](Tween& t) { t.SetOnUpdate(std::move(callback)); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Apply([&](Tween& t) { t.SetOnComplete(std::move(callback)); });
    }

protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<Tween> record) : tween(std::move(record)) {}

    template <class F>
    Self& Apply(F&& change) {
        if (IsActive()) change(*tween);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<Tween> tween;
};

}  // namespace engine::tween
