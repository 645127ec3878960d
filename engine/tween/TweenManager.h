#pragma once
// Owns and steps every tween. The engine keeps one and passes it to whoever animates; there is no
// global instance. Tweens are fire-and-forget: callers keep a handle only if they need to await,
// configure or kill the tween.
//
// Within one Update tweens run in creation order, so their OnComplete callbacks do too. Callbacks
// may create or kill tweens; tweens made during an Update first run in the next one.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {

class TweenManager {
public:
    explicit TweenManager(std::size_t expectedTweens = 256);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The ease of tweens that set none; OutQuad unless changed.
    Ease DefaultEase() const { return defaultEase; }
    void SetDefaultEase(Ease ease) { defaultEase = ease; }

    // Once per frame. Unscaled tweens take the unscaled delta.
    void Update(float scaledDelta, float unscaledDelta);

    // Tweens a property from its value at the tween's first update (after the delay) to endValue.
    // int values are rounded.
    template <TweenValue T>
    TweenHandle To(std::function<T()> getter, std::type_identity_t<std::function<void(T)>> setter, T endValue,
                   float duration);
    // Tweens between two fixed values and hands each one to onUpdate.
    template <TweenValue T>
    TweenHandle Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate);
    // Arcs a point to endValue in `jumps` hops of height jumpPower (on y).
    TweenHandle Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float jumpPower,
                     int jumps, float duration);
    SequenceHandle Sequence();
    TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    // Kills the running tweens with this target, inside sequences too; returns how many.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Running top-level tweens; a sequence counts once.
    int ActiveCount() const;

private:
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(PoolAllocator<T>(pool), std::forward<Args>(args)...);
    }
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Retire(std::size_t kept, std::size_t stepped);

    std::shared_ptr<TweenPool> pool = std::make_shared<TweenPool>();
    std::vector<std::shared_ptr<Tween>> tweens;   // creation order
    std::vector<std::shared_ptr<Tween>> retired;  // reused between frames
    Ease defaultEase = Ease::OutQuad;
    bool updating = false;
};

template <TweenValue T>
TweenHandle TweenManager::To(std::function<T()> getter, std::type_identity_t<std::function<void(T)>> setter, T endValue,
                             float duration) {
    if (!getter || !setter) {
        Log::Error("tween: To needs a getter and a setter");
        return {};
    }
    return TweenHandle(
        Add(Make<PropertyTween<T>>(std::move(getter), std::move(setter), T{}, endValue, duration, defaultEase)));
}

template <TweenValue T>
TweenHandle TweenManager::Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate) {
    return TweenHandle(Add(Make<PropertyTween<T>>(nullptr, std::move(onUpdate), from, to, duration, defaultEase)));
}

}  // namespace engine::tween
