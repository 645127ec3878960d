#include "engine/tween/TweenManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/IntervalTween.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/SequenceTween.h"

namespace engine::tween {

namespace {
float Delta(float seconds) { return (seconds > 0 && std::isfinite(seconds)) ? seconds : 0; }
constexpr std::size_t PrefetchAhead = 8;
// A record spans a few cache lines (timing, then the value's setter and ends).
void Prefetch(const Tween* tween) {
    const auto* bytes = reinterpret_cast<const char*>(tween);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 128);
    __builtin_prefetch(bytes + 192);
}
}  // namespace

TweenManager::TweenManager(std::size_t expectedTweens) {
    tweens.reserve(expectedTweens);
    retired.reserve(expectedTweens);
}

TweenManager::~TweenManager() {
    // Break the cycles a callback may have made by holding a handle to its own tween.
    updating = true;
    auto all = std::move(tweens);
    for (auto& tween : all) tween->Die();
    for (auto& tween : all) tween->Release();
}

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    tweens.push_back(tween);
    return tween;
}

TweenHandle TweenManager::Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                               float jumpPower, int jumps, float duration) {
    if (!getter || !setter) {
        Log::Error("tween: Jump needs a getter and a setter");
        return {};
    }
    return TweenHandle(
        Add(Make<JumpTween>(std::move(getter), std::move(setter), endValue, jumpPower, jumps, duration, defaultEase)));
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = Make<SequenceTween>();
    Add(sequence);
    return SequenceHandle(std::move(sequence));
}

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    auto call = Make<IntervalTween>(seconds);
    call->SetOnComplete(std::move(callback));
    return TweenHandle(Add(std::move(call)));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating) {
        Log::Warning("tween: Update called from inside a tween callback is ignored");
        return;
    }
    updating = true;
    const float scaled = Delta(scaledDelta);
    const float unscaled = Delta(unscaledDelta);
    // One pass steps the tweens and packs the running ones to the front, in creation order.
    // Slots are swapped, never emptied, because a callback may walk the list (KillAll) meanwhile.
    // Tweens added by callbacks land past `count` and wait for the next frame; the vector may
    // grow meanwhile, so it is indexed afresh each time (the tweens themselves never move).
    const std::size_t count = tweens.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The records lie apart in memory; ask for one a few steps ahead while this one runs.
        if (i + PrefetchAhead < count) Prefetch(tweens[i + PrefetchAhead].get());
        Tween* tween = tweens[i].get();
        if (!tween->IsRunning() || tween->InSequence()) continue;
        tween->Advance(tween->Unscaled() ? unscaled : scaled);
        if (!tween->IsRunning()) continue;
        if (kept != i) tweens[kept].swap(tweens[i]);
        ++kept;
    }
    if (kept != count || tweens.size() != count) Retire(kept, count);
    updating = false;
}

// [kept, stepped) holds what ended (or joined a sequence, which owns it now); the tweens made
// during the update follow and move down behind the kept ones.
void TweenManager::Retire(std::size_t kept, std::size_t stepped) {
    for (std::size_t i = kept; i < stepped; ++i)
        if (!tweens[i]->InSequence()) retired.push_back(std::move(tweens[i]));
    const auto newcomers = tweens.begin() + static_cast<std::ptrdiff_t>(stepped);
    const auto end = std::move(newcomers, tweens.end(), tweens.begin() + static_cast<std::ptrdiff_t>(kept));
    tweens.erase(end, tweens.end());
    // Released only now: dropping a callback may run destructors that call back in here.
    for (auto& tween : retired) tween->Release();
    retired.clear();
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    int killed = 0;
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i].get();
        if (!tween->InSequence()) killed += tween->KillTarget(target, complete);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The records lie apart in memory; ask for one a few steps ahead while this one runs.
        if (i + PrefetchAhead < count) Prefetch(tweens[i + PrefetchAhead].get());
        Tween* tween = tweens[i].get();
        if (!tween->IsRunning() || tween->InSequence()) continue;
        ++killed;
        if (complete) tween->Finish();
        else tween->Die();
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    int active = 0;
    for (const auto& tween : tweens)
        if (tween->IsRunning() && !tween->InSequence()) ++active;
    return active;
}

}  // namespace engine::tween
