// A frame of the live show at its busiest, headless: ten targets alive with their timers, five
// comments fading, the viewer count and the like climb moving, the player animating. Its time is
// printed next to the budget (3% of a 16.7 ms frame) and a quiet frame of the title screen
// measured in the same run; its heap allocations on steady frames (no target or comment born,
// timed out or put back in the pool in the frame) next to the floor of zero.
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/backend/SoftwareRasterizer.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "game/gameplay/services/TargetTapManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveState;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMicros = 1e6 / 60 * 0.03;

double QuietLandingFrameMicros(engine::Engine& eng, int frames) {
    const auto begin = Clock::now();
    for (int i = 0; i < frames; ++i) eng.Step();
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / frames;
}

void BM_LiveShowBusiestFrame(benchmark::State& state) {
    double peer = 0;
    {
        // One game at a time: the application context keeps a single instance.
        bench::BootedGame landing(engine::render::BackendKind::None);
        landing.Engine().StepFrames(120);
        peer = QuietLandingFrameMicros(landing.Engine(), 600);
    }

    bench::BootedGame game(engine::render::BackendKind::None);
    engine::Engine& eng = game.Engine();
    LiveGame* live = bench::StartBusiestLiveShow(eng);
    if (!live) {
        state.SkipWithError("the live show did not start");
        return;
    }
    auto* targetPool = live->Get<TargetTapManager>();
    uint64_t steadyFrames = 0, steadyAllocations = 0, allocations = 0;
    size_t fewestTargets = SIZE_MAX;
    double micros = 0;
    for (auto _ : state) {
        const size_t targets = live->ActiveTaps().size();
        const size_t pooled = targetPool->PooledCount();
        const auto* newestComment = live->rootComment->Children().back();
        const uint64_t before = bench::HeapAllocations();
        const auto begin = Clock::now();
        eng.Step();
        micros += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        const uint64_t made = bench::HeapAllocations() - before;
        allocations += made;
        fewestTargets = std::min(fewestTargets, live->ActiveTaps().size());
        if (live->ActiveTaps().size() == targets && targetPool->PooledCount() == pooled &&
            live->rootComment->Children().back() == newestComment) {
            ++steadyFrames;
            steadyAllocations += made;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = micros / frames;
    state.counters["budget_us"] = kBudgetMicros;
    state.counters["landing_frame_us"] = peer;
    state.counters["fewest_targets"] = static_cast<double>(fewestTargets);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["floor"] = 0;
}
// Fifty seconds of the two-minute show, all of it at the busiest.
BENCHMARK(BM_LiveShowBusiestFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same frame as a player pays it: drawn too, into a phone-sized 1080 x 1920 buffer through
// the damage tracking the window uses (the window's own copy to the screen is not counted).
// Its main-thread CPU per frame next to the same budget.
void BM_LiveShowBusiestFrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench::BootedGame game(engine::render::BackendKind::Offscreen, "Game", width, height);
    engine::Engine& eng = game.Engine();
    if (!bench::StartBusiestLiveShow(eng)) {
        state.SkipWithError("the live show did not start");
        return;
    }
    double millis = 0;
    for (auto _ : state) {
        const double before = bench::ThreadCpuMillis();
        eng.Step();
        millis += bench::ThreadCpuMillis() - before;
    }
    state.counters["frame_us"] = millis * 1000 / static_cast<double>(state.iterations());
    state.counters["budget_us"] = kBudgetMicros;
    // How much of the screen a frame redraws, through the same damage tracking.
    const engine::Color clear = engine::render::Camera::Main(eng) ? engine::render::Camera::Main(eng)->backgroundColor
                                                                  : engine::Color{0, 0, 0, 1};
    engine::render::SoftwareRasterizer side(width, height);
    side.Update(eng.Renderer().LastList(), clear);
    double changed = 0;
    constexpr int kSampleFrames = 60;
    for (int i = 0; i < kSampleFrames; ++i) {
        eng.Step();
        for (const auto& r : side.Update(eng.Renderer().LastList(), clear))
            changed += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    state.counters["redrawn_pct"] = changed / kSampleFrames / (double{1} * width * height) * 100;
}
BENCHMARK(BM_LiveShowBusiestFrameDrawn)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
