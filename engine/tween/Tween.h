#pragma once
// Base of every tween: settings, timing (delay, loops, yoyo) and callbacks. Game code never sees
// this class; it holds a TweenHandle. The manager steps top-level tweens, a sequence seeks its
// children, and a subclass only says what one point of a cycle looks like.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::tween {

enum class TweenState : uint8_t { Running, Completed, Killed };

class Tween {
public:
    Tween(float duration, Ease ease);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease value) { ease = value; }
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool value) { unscaled = value; }
    void SetLink(LifeToken token) {
        link = std::move(token);
        linked = nullptr;
    }
    // Linked to an engine object, which also names the tween in its error lines.
    void SetLink(const Object& object);
    void SetTarget(const void* value) { target = value; }
    void SetRelative(bool value);
    void SetOnUpdate(std::function<void()> callback) { onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
    // Jumps to the end value now and will tween back to the value read now.
    void MakeFrom();

    TweenState State() const { return state; }
    bool IsRunning() const { return state == TweenState::Running; }
    bool Unscaled() const { return unscaled; }
    bool InSequence() const { return inSequence; }
    bool LinkDead() const { return link && !link->alive; }
    // Delay and every loop, in seconds; a tween in a sequence always has a finite span.
    float Span() const;
    // True once the tween was stepped, sought or frozen inside a started sequence.
    bool HasStarted() const { return position >= 0 || locked; }
    bool WasSought() const { return position >= 0; }

    // One frame of a top-level tween.
    void Advance(float delta);
    // Puts the tween at `time` seconds after its first update, delay included (sequences).
    void Seek(float time);
    // Kill(complete = true): end state, OnUpdate, OnComplete. Silent when the link is dead.
    void Finish();
    // Kill(complete = false): no setter and no callback runs any more.
    void Die();
    // Number of running tweens with this target killed here (sequences look inside too).
    virtual int KillTarget(const void* which, bool complete);

    // Sequence plumbing.
    void AdoptBySequence() { inSequence = true; }
    void Lock() { locked = true; }
    // Endless loops cannot sit in a timeline: they play once there. True when it changed.
    bool ClampEndless();
    virtual void Prepare() {}
    virtual bool Contains(const Tween* other) const { return other == this; }
    virtual void EndAsChild(TweenState final);
    // Frees callbacks and captured objects once the manager has let go of the tween.
    virtual void Release();

protected:
    // Reads the start value (getter), once, at the first update after the delay.
    virtual void Capture() {}
    // Shows the tween at `cycleTime` seconds into loop number `cycle`.
    virtual void Render(int64_t cycle, float cycleTime) = 0;
    // From(): read now, swap start and end, show the new start. False when not supported.
    virtual bool SwapToFrom() { return false; }

    bool IsYoyo() const { return loopType == LoopType::Yoyo; }
    bool IsBackward(int64_t cycle) const { return loopType == LoopType::Yoyo && (cycle & 1) != 0; }
    // Eased progress 0..1 along the tween, mirrored on the backward loops of a yoyo.
    float Progress(int64_t cycle, float cycleTime) const {
        float p = duration > 0 ? cycleTime / duration : 1;
        if (IsBackward(cycle)) p = 1 - p;
        return Evaluate(ease, p);
    }
    void EnsureCaptured();
    void RunCallback(const std::function<void()>& callback, std::string_view origin);
    void Complete();
    void SetDuration(float seconds);

    float duration = 0;
    bool relative = false;

private:
    void SeekInside(float time);
    void ReachEnd();
    void RenderEnd(int64_t cycle);
    void ReportFailure(std::string_view what);
    // A setter or callback may destroy the linked object: from then on nothing of it runs.
    bool StillLinked() {
        if (LinkDead()) Die();
        return IsRunning();
    }
    std::string Whose() const;

    // Read rarely: kept apart from the fields every frame reads, which end next to a subclass's.
    std::function<void()> onComplete;
    const Object* linked = nullptr;  // read only while `link` is alive
    const void* target = nullptr;

    Ease ease;
    LoopType loopType = LoopType::Restart;
    TweenState state = TweenState::Running;
    bool unscaled = false;
    bool inSequence = false;
    bool locked = false;
    bool begun = false;      // past the delay at least once
    bool captured = false;   // start value read
    bool finishing = false;  // inside Finish: a Kill(true) from its own last update is already it
    int loops = 1;           // 0 or less: endless
    float delay = 0;
    float position = -1;  // seconds since the first update, delay included; -1: never updated
    int64_t cycleBase = 0;
    int64_t currentCycle = 0;  // loops folded out of `position` so endless tweens keep precision
    LifeToken link;
    std::function<void()> onUpdate;
};

}  // namespace engine::tween
