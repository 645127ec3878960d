/*
 * Holds callbacks in a queue and runs those that are due at each pump. Pump swaps the queue into a
 * second vector and walks that batch, moving items that are not yet due back to the queue.
 * Whatever a callback posts therefore lands in the queue and waits for a later pump.
 */
#include "kits/KitDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

namespace kits {

KitDispatcher& KitDispatcher::For(engine::Engine& eng) {
    static engine::Ref<KitDispatcher> cached;
    // The cache is static and shared between engines, so a hit counts only when it belongs to the
    // engine asked for.
    if (KitDispatcher* d = cached.Get(); d && &d->engine() == &eng) return *d;
    for (KitDispatcher* d : eng.FindObjectsOfType<KitDispatcher>(true)) {
        cached = d;
        return *d;
    }
    auto& object = eng.Scenes().PersistentScene().CreateObject("KitDispatcher");
    auto& created = object.AddComponent<KitDispatcher>();
    cached = &created;
    return created;
}

void KitDispatcher::PostFrames(int frames, std::function<void()> callback, engine::LifeToken owner) {
    if (!callback) return;
    const auto& clock = engine().Clock();
    queue.push_back(
        {clock.frameCount + static_cast<uint64_t>(std::max(frames, 1)), 0, std::move(callback), std::move(owner)});
}

void KitDispatcher::PostSeconds(double seconds, std::function<void()> callback, engine::LifeToken owner) {
    if (!callback) return;
    const auto& clock = engine().Clock();
    queue.push_back(
        {clock.frameCount + 1, clock.unscaledTime + std::max(seconds, 0.0), std::move(callback), std::move(owner)});
}

size_t KitDispatcher::Pending() const {
    // The item at runIndex is already being handled, hence the - 1: in a batch of 4 at index 1, 2
    // still wait.
    const size_t inBatch = pumping && runIndex < running.size() ? running.size() - runIndex - 1 : 0;
    return queue.size() + inBatch;
}

void KitDispatcher::Clear() {
    queue.clear();
    // The batch is not emptied here, as Pump may be holding a reference into it; the flag ends its
    // loop instead.
    if (pumping) cleared = true;
}

bool KitDispatcher::Due(const Item& item) const {
    const auto& clock = engine().Clock();
    return clock.frameCount >= item.dueFrame && clock.unscaledTime >= item.dueTime;
}

void KitDispatcher::Pump() {
    // A callback that calls Pump must not swap the batch out from under the running loop.
    if (queue.empty() || pumping) return;
    pumping = true;
    cleared = false;
    running.swap(queue);
    for (runIndex = 0; runIndex < running.size() && !cleared; ++runIndex) {
        Item& item = running[runIndex];
        if (Due(item)) Run(item);
        else queue.push_back(std::move(item));
    }
    running.clear();
    runIndex = 0;
    pumping = false;
    cleared = false;
}

void KitDispatcher::Run(Item& item) {
    if (item.owner && !item.owner->alive) return;
    auto callback = std::move(item.callback);
    try {
        callback();
    } catch (...) {
        engine::Engine::ReportException("Kit callback");
    }
}

}  // namespace kits
