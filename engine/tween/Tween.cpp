/*
 * Runs the clock and life cycle shared by tweens. Advance adds a frame's time and calls Seek,
 * which a sequence also calls directly on its children; SeekInside then takes off the delay,
 * captures the start value once, and turns the time into a loop number and a time within that loop
 * for Render. The end is reached through RenderEnd and then ReachEnd, or at once through Finish.
 * User code may kill the tween or destroy its linked object at nearly any point, so the running
 * state is checked again after such calls.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {

namespace {
float NonNegative(float seconds) { return (seconds > 0 && std::isfinite(seconds)) ? seconds : 0; }
}  // namespace

Tween::Tween(float seconds, Ease easing) : ease(easing) { SetDuration(seconds); }

void Tween::SetDuration(float seconds) { duration = NonNegative(seconds); }

void Tween::SetDelay(float seconds) {
    if (HasStarted()) {
        Log::Warning("tween: SetDelay on a started tween is ignored");
        return;
    }
    delay = NonNegative(seconds);
}

void Tween::SetLoops(int count, LoopType type) {
    if (locked) {
        Log::Warning("tween: SetLoops on a tween inside a started sequence is ignored");
        return;
    }
    // A negative count means endless and is stored as -1; 0 is taken as a single play.
    loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
}

bool Tween::ClampEndless() {
    if (loops > 0) return false;
    loops = 1;
    return true;
}

void Tween::SetRelative(bool value) {
    // Capture is where a subclass applies the relative offset to its end value, so a later change
    // of the flag would have no effect.
    if (captured) {
        Log::Warning("tween: SetRelative after the start value was read is ignored");
        return;
    }
    relative = value;
}

void Tween::MakeFrom() {
    if (!IsRunning() || LinkDead()) return;
    if (captured) {
        Log::Warning("tween: From on a started tween is ignored");
        return;
    }
    try {
        // Marked as captured so the first update does not read the getter again; it would return
        // the swapped start value just shown.
        if (SwapToFrom()) captured = true;
        else Log::Warning("tween: this kind of tween has no From");
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("unknown exception");
    }
}

float Tween::Span() const { return delay + duration * static_cast<float>(loops > 0 ? loops : 1); }

void Tween::Advance(float delta) {
    // Seek itself does not catch, so an exception from a child's getter or setter travels up to
    // the top-level sequence, and that whole sequence is killed.
    try {
        Seek((position < 0 ? 0 : position) + delta);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("unknown exception");
    }
    // Endless tweens fold whole yoyo pairs out of their clock so it never loses precision.
    if (loops > 0 || duration <= 0 || !IsRunning()) return;
    const float period = 2 * duration;
    const float local = position - delay;
    if (local < period) return;
    // With duration 0.5 and no delay, a position of 3.2 folds 3 pairs: cycleBase grows by 6 and
    // the position becomes 0.2. Folding pairs keeps odd loops odd, so yoyo direction is unchanged.
    const float folds = std::floor(local / period);
    cycleBase += 2 * static_cast<int64_t>(folds);
    position = delay + std::fmax(0.0f, local - folds * period);
}

void Tween::Seek(float time) {
    if (!IsRunning()) return;
    if (LinkDead()) {
        Die();
        return;
    }
    // A child already at its end is sought to the same time on later frames; returning here keeps
    // its setter and OnComplete from running again.
    if (time == position) return;
    position = time;
    SeekInside(time);
}

void Tween::SeekInside(float time) {
    const float local = time - delay;
    if (local < 0) {
        // Only a sequence going backwards lands here after the start: show the start again.
        if (!begun) return;
        currentCycle = 0;
        Render(0, 0);
        if (IsRunning()) RunCallback(onUpdate, "OnUpdate");
        return;
    }
    if (!begun) {
        begun = true;
        // Must precede the duration test below: a sequence learns its duration while capturing.
        EnsureCaptured();
        if (!IsRunning()) return;
    }
    // The end is rendered as the last loop at full duration, not by division: three loops of 1 s
    // sought to 3.2 show loop 2 at 1 s. A zero duration ends here too, even when endless.
    if (duration <= 0 || (loops > 0 && time >= Span())) {
        RenderEnd(loops > 0 ? loops - 1 : cycleBase);
        if (StillLinked()) ReachEnd();
        return;
    }
    const auto inLoop = static_cast<int64_t>(local / duration);
    const float into = local - static_cast<float>(inLoop) * duration;
    const float cycleTime = into < duration ? into : duration;
    currentCycle = cycleBase + inLoop;
    Render(currentCycle, cycleTime);
    if (StillLinked() && onUpdate) RunCallback(onUpdate, "OnUpdate");
}

void Tween::RenderEnd(int64_t cycle) {
    currentCycle = cycle;
    Render(cycle, duration);
    if (StillLinked()) RunCallback(onUpdate, "OnUpdate");
}

void Tween::ReachEnd() {
    // Inside a sequence a tween reaches its end once per loop of the sequence; the sequence
    // decides when its children are done.
    if (inSequence) RunCallback(onComplete, "OnComplete");
    else Complete();
}

void Tween::Finish() {
    // Asked again from inside its own last update (the setter, OnUpdate): that one completes it.
    if (!IsRunning() || finishing) return;
    if (LinkDead()) {
        Die();
        return;
    }
    finishing = true;
    try {
        if (!begun) {
            begun = true;
            EnsureCaptured();
        }
        // An endless tween has no last loop, so it finishes the one it is in; on a backward yoyo
        // loop that is the start value.
        if (IsRunning()) RenderEnd(loops > 0 ? loops - 1 : currentCycle);
        if (StillLinked()) Complete();
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("unknown exception");
    }
    finishing = false;
}

void Tween::Die() {
    if (IsRunning()) EndAsChild(TweenState::Killed);
}

void Tween::Complete() {
    // The state changes first, so OnComplete already sees the tween as no longer running.
    EndAsChild(TweenState::Completed);
    RunCallback(onComplete, "OnComplete");
}

void Tween::EndAsChild(TweenState final) {
    if (IsRunning()) state = final;
}

int Tween::KillTarget(const void* which, bool complete) {
    // A null argument matches nothing, so tweens without a target are not caught by it.
    if (!IsRunning() || which == nullptr || which != target) return 0;
    if (complete) Finish();
    else Die();
    return 1;
}

void Tween::Release() {
    onUpdate = nullptr;
    onComplete = nullptr;
    link.reset();
    linked = nullptr;
}

void Tween::SetLink(const Object& object) {
    link = object.Life();
    linked = &object;
}

// " of Image on 'Panel'" for a tween linked to a live engine object, else nothing.
std::string Tween::Whose() const {
    // The token is tested before the raw pointer is used, since `linked` dangles once the object
    // is destroyed.
    if (!linked || !link || !link->alive) return {};
    return " of " + linked->Describe();
}

void Tween::EnsureCaptured() {
    if (captured) return;
    captured = true;
    Capture();
}

// A throwing callback is logged and the tween carries on, unlike a throwing getter or setter,
// which kills it.
void Tween::RunCallback(const std::function<void()>& callback, std::string_view origin) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback: ") + std::string(origin) + Whose() + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween callback: ") + std::string(origin) + Whose() + " threw an unknown exception");
    }
}

void Tween::ReportFailure(std::string_view what) {
    Log::Error(std::string("tween callback: a getter or setter") + Whose() + " threw: " + std::string(what) +
               "; the tween is killed");
    Die();
}

}  // namespace engine::tween
