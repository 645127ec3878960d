// Frame loop benchmarks: a quiet frame of a busy scene, the event bus, running tweens.
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/system/BaseContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
namespace System = Tessarin::Corvantine::Core::System;

// Each benchmark sets up its own engine before the timed loop, so building objects, subscriptions
// and tweens is not measured. BuildBusy is registered as the "Busy" scene's builder and runs when
// that scene is loaded, with Spinner as its moving part. The bus benchmark calls Trigger directly
// and steps no frames, while the other two time whole engine steps.
class Spinner : public Component {
protected:
    void Update() override { transform().SetLocalRotation(transform().LocalRotation() + 0.1f); }
};

void BuildBusy(Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = scene.CreateObject("Object");
        go.AddComponent<render::SpriteRenderer>();
        // Indexes 0, 10, ... 990 match, so 100 of the 1000 sprites turn and the other 900 stay
        // still.
        if (i % 10 == 0) go.AddComponent<Spinner>();
    }
}

void BM_QuietFrame1000Objects(benchmark::State& state) {
    EngineConfig config;
    config.fixedDelta = 1.0f / 60;
    Engine eng(config);
    eng.Scenes().Register("Busy", BuildBusy);
    eng.Scenes().LoadNow("Busy");
    // Untimed steps keep the work of the first frames after loading out of the figure.
    eng.StepFrames(3);
    for (auto _ : state) eng.Step();
}
BENCHMARK(BM_QuietFrame1000Objects);

struct Ping : System::IEvent {
    int value = 0;
};

class Bus : public System::BaseContext {
public:
    using BaseContext::Start;

protected:
    void OnAllServicesReady() override {}
};

class Listener : public Component {
public:
    int sum = 0;
    void OnPing(Ping p) { sum += p.value; }
};

void BM_Trigger(benchmark::State& state) {
    Engine eng;
    Scene& scene = eng.Scenes().PersistentScene();
    auto& bus = scene.CreateObject("Bus").AddComponent<Bus>();
    auto& listener = scene.CreateObject("Listener").AddComponent<Listener>();
    // Arg 0 skips this loop, which gives the cost of a Trigger with no Ping subscription made
    // here.
    for (int i = 0; i < state.range(0); ++i) bus.Subscribe(System::EventHandler<Ping>(&listener, &Listener::OnPing));
    Ping ping;
    ping.value = 1;
    for (auto _ : state) {
        bus.Trigger(ping);
        benchmark::DoNotOptimize(listener.sum);
        benchmark::ClobberMemory();  // the bus's handler table is read again every time
    }
}
BENCHMARK(BM_Trigger)->Arg(0)->Arg(1)->Arg(10);

void BM_Frame1000Tweens(benchmark::State& state) {
    EngineConfig config;
    config.fixedDelta = 1.0f / 60;
    Engine eng(config);
    Scene& scene = eng.Scenes().PersistentScene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(&scene.CreateObject("Tweened"));
    // At 1/60 s a frame, 1e6 seconds is 60 million frames, so the tweens stay in motion throughout
    // the timing.
    for (auto* o : objects) tween::Move(*o, {5, 5, 0}, 1e6f).SetLoops(-1, tween::LoopType::Yoyo);
    eng.Step();
    for (auto _ : state) eng.Step();
}
BENCHMARK(BM_Frame1000Tweens);

}  // namespace

BENCHMARK_MAIN();
