/*
 * Records building calls as steps, turns them into a timeline ordered by start time, then plays it
 * by seeking the children. Prepare converts steps to items once, when Capture or a parent sequence
 * asks for it, and sets the duration. From then on Render turns a loop number and a time into
 * MoveTo calls, and MoveTo passes the items to Visit, which runs a callback or seeks a child.
 * lastCycle and lastPos hold where playback stood, so a callback fires when its time is crossed.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::tween {

namespace {
float Seconds(float value) { return (value > 0 && std::isfinite(value)) ? value : 0; }
}  // namespace

bool SequenceTween::CanBuild() const {
    if (laidOut || !IsRunning()) {
        Log::Error("tween: a sequence cannot change once it has started");
        return false;
    }
    return true;
}

// Contains(this) keeps the tree free of cycles: if A holds B, appending A to B is refused, because
// B is found inside A. A refused child is left unadopted.
void SequenceTween::AddChild(Op op, float time, std::shared_ptr<Tween> child) {
    if (!CanBuild()) return;
    const char* refusal = nullptr;
    if (!child) refusal = "an empty handle";
    else if (!child->IsRunning()) refusal = "a finished tween";
    else if (child->InSequence()) refusal = "a tween that is already in a sequence";
    else if (child->HasStarted()) refusal = "a tween that has already started";
    else if (child->Contains(this)) refusal = "a sequence into itself";
    if (refusal) {
        Log::Error(std::string("tween: cannot add ") + refusal + " to a sequence");
        return;
    }
    child->AdoptBySequence();
    steps.push_back({op, Seconds(time), std::move(child), {}});
}

void SequenceTween::Append(std::shared_ptr<Tween> child) { AddChild(Op::Append, 0, std::move(child)); }
void SequenceTween::Join(std::shared_ptr<Tween> child) { AddChild(Op::Join, 0, std::move(child)); }
void SequenceTween::Insert(float atTime, std::shared_ptr<Tween> child) {
    AddChild(Op::Insert, atTime, std::move(child));
}

void SequenceTween::AppendCallback(std::function<void()> callback) {
    if (CanBuild()) steps.push_back({Op::Callback, 0, nullptr, std::move(callback)});
}

void SequenceTween::InsertCallback(float atTime, std::function<void()> callback) {
    if (CanBuild()) steps.push_back({Op::InsertCallback, Seconds(atTime), nullptr, std::move(callback)});
}

void SequenceTween::AppendInterval(float seconds) {
    if (CanBuild()) steps.push_back({Op::Interval, Seconds(seconds), nullptr, {}});
}

void SequenceTween::PrependInterval(float seconds) {
    if (CanBuild()) steps.push_back({Op::Prepend, Seconds(seconds), nullptr, {}});
}

// Replays the steps in call order with two cursors, `end` and lastStart. Append A (1 s), Join B (2
// s), Append C (1 s) puts A and B at 0, C at 2, and gives a duration of 3.
void SequenceTween::Prepare() {
    if (laidOut) return;
    laidOut = true;
    float end = 0;
    float lastStart = 0;  // where Join puts its tween: with the last appended or inserted one
    items.reserve(steps.size());
    for (Step& step : steps) {
        switch (step.op) {
            case Op::Append:
            case Op::Join:
            case Op::Insert: {
                Tween& child = *step.tween;
                if (child.ClampEndless()) Log::Warning("tween: an endless tween inside a sequence plays once");
                // A nested sequence has duration 0 until it is laid out, so this comes before Span
                // is read. Lock then refuses changes of delay or loops that would no longer match
                // the layout.
                child.Prepare();
                child.Lock();
                const float start = step.op == Op::Append ? end : (step.op == Op::Join ? lastStart : step.time);
                if (step.op != Op::Join) lastStart = start;
                end = std::max(end, start + child.Span());
                items.push_back({start, std::move(step.tween), {}});
                break;
            }
            case Op::Callback: items.push_back({end, nullptr, std::move(step.callback)}); break;
            case Op::InsertCallback:
                items.push_back({step.time, nullptr, std::move(step.callback)});
                end = std::max(end, step.time);
                break;
            case Op::Interval: end += step.time; break;
            case Op::Prepend:
                // Shifts just the items placed so far: Append A (1 s), PrependInterval(0.5),
                // Insert(0, B) leaves A at 0.5 and B at 0.
                for (Item& item : items) item.start += step.time;
                end += step.time;
                lastStart += step.time;
                break;
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    steps.clear();
    steps.shrink_to_fit();
    SetDuration(end);
}

void SequenceTween::Render(int64_t cycle, float cycleTime) {
    if (cycle != lastCycle) {
        if (cycle > lastCycle) {
            // Finish the loop being left, and play whole every loop this frame passed over, so
            // that each loop's callbacks run once; then the new loop starts.
            if (lastCycle < 0) lastCycle = 0;
            // Going from loop 0 to loop 2 with Restart plays loop 0 to its end, rewinds, plays
            // loop 1 whole and rewinds again. Yoyo needs no rewind, since a loop begins where the
            // previous one ended.
            while (lastCycle < cycle) {
                MoveTo(IsBackward(lastCycle) ? 0 : duration);
                if (!IsRunning()) return;
                ++lastCycle;
                if (!IsYoyo()) {
                    MoveTo(0);
                    lastPos = kBeforeStart;
                }
            }
        } else if (lastCycle >= 0) {
            MoveTo(0);  // a parent sequence rewound this one
            lastPos = kBeforeStart;
        }
        lastCycle = cycle;
    }
    const float time = IsBackward(cycle) ? duration - cycleTime : cycleTime;
    if (time == 0 && lastPos > 0 && !IsBackward(cycle)) {
        // Rewound to the start: the callbacks at time 0 run again when it plays forward.
        MoveTo(0);
        lastPos = kBeforeStart;
        return;
    }
    MoveTo(time);
}

void SequenceTween::MoveTo(float time) {
    // Copied, because Visit moves lastPos while the loop runs: two callbacks at the same time both
    // compare against the old position, so both run.
    const float from = lastPos;
    if (time >= from) {
        for (const Item& item : items)
            if (!Visit(item, from, time, true)) return;
    } else {
        // Last item first, so where two children drive the same value, the earlier one writes last
        // and its start value is what remains.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (!Visit(*it, from, time, false)) return;
    }
    lastPos = time;
}

bool SequenceTween::Visit(const Item& item, float from, float to, bool forward) {
    if (LinkDead()) {
        Die();
        return false;
    }
    if (item.callback) {
        // Callbacks run only when played forwards; lastPos marks progress in case the callback
        // completes this sequence from inside.
        if (forward && from < item.start && item.start <= to) {
            lastPos = item.start;
            RunCallback(item.callback, "sequence callback");
        }
        return IsRunning();
    }
    Tween& child = *item.tween;
    if (!child.IsRunning()) return true;
    const float local = to - item.start;
    // A child whose time has not come is left alone, so its start value is read when it begins.
    // One already sought is taken back to 0 by the clamp.
    if (local < 0 && !child.WasSought()) return true;
    child.Seek(std::clamp(local, 0.0f, child.Span()));
    return IsRunning();
}

template <class F>
void SequenceTween::ForEachChild(F&& f) const {
    for (const Step& step : steps)
        if (step.tween) f(*step.tween);
    for (const Item& item : items)
        if (item.tween) f(*item.tween);
}

// A match on the sequence itself counts as 1 and skips the children, since ending the sequence
// ends them too.
int SequenceTween::KillTarget(const void* which, bool complete) {
    if (const int own = Tween::KillTarget(which, complete); own > 0) return own;
    if (!IsRunning()) return 0;
    int killed = 0;
    ForEachChild([&](Tween& child) { killed += child.KillTarget(which, complete); });
    return killed;
}

bool SequenceTween::Contains(const Tween* other) const {
    if (other == this) return true;
    bool found = false;
    ForEachChild([&](const Tween& child) { found = found || child.Contains(other); });
    return found;
}

// Hands the final state down without running the children's OnComplete; a child that ended earlier
// keeps the state it has.
void SequenceTween::EndAsChild(TweenState final) {
    if (!IsRunning()) return;
    Tween::EndAsChild(final);
    ForEachChild([&](Tween& child) { child.EndAsChild(final); });
}

// Children are shared and may have other owners, so clearing the lists alone might not free what
// their callbacks hold.
void SequenceTween::Release() {
    ForEachChild([](Tween& child) { child.Release(); });
    steps.clear();
    items.clear();
    Tween::Release();
}

}  // namespace engine::tween
