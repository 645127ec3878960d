#pragma once
// Read first: the kits stand in for platform services whose answers come back later, on the
// game thread. KitDispatcher is that "later": a component in the kept-alive scene that runs
// before every other component each frame and calls what is due.
//   kits::KitDispatcher::For(engine).PostFrames(1, [] { ... }, owner.Life());
// A callback whose owner token has died is dropped. An exception thrown by a callback is logged
// (Engine::ReportException) and the other callbacks still run; it never reaches the poster.
// Shared by every kit; one dispatcher per engine, made on first use.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace kits {

class KitDispatcher final : public engine::Component {
public:
    // Before the application context (-1000), so an answer queued on its bus is delivered in
    // the same frame step, as if it had arrived between frames.
    static constexpr int Order = -2000;
    int ExecutionOrder() const override { return Order; }

    // The dispatcher of this engine; created in the kept-alive scene when there is none.
    static KitDispatcher& For(engine::Engine& eng);

    // Runs `callback` at the frame step `frames` frames from now (at least the next one).
    void PostFrames(int frames, std::function<void()> callback, engine::LifeToken owner = {});
    // Runs `callback` at the first frame step at which `seconds` of unscaled time have passed
    // (at least the next one).
    void PostSeconds(double seconds, std::function<void()> callback, engine::LifeToken owner = {});

    // Callbacks still waiting (tests, diagnostics).
    size_t Pending() const;
    // Forgets everything queued, including the rest of a batch being run.
    void Clear();
    // Runs what is due now; the frame hook calls it.
    void Pump();

protected:
    void Update() override { Pump(); }
    void OnDestroy() override { Clear(); }

private:
    struct Item {
        uint64_t dueFrame = 0;
        double dueTime = 0;
        std::function<void()> callback;
        engine::LifeToken owner;  // empty: no owner to outlive
    };
    bool Due(const Item& item) const;
    void Run(Item& item);

    // Both kept between frames so a quiet frame allocates nothing.
    std::vector<Item> queue;
    std::vector<Item> running;
    size_t runIndex = 0;
    bool pumping = false;
    bool cleared = false;  // Clear() during a pump: stop the batch
};

}  // namespace kits
