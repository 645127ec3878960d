// Start-up to the first playable scene, cold: boot "Main", start every application service,
// route through the update check and reach "Game", until "Game" has run its first whole frame
// and drawn it (offscreen, fixed frames, a fresh data folder, no cached assets). With a mixer
// device (SDL's dummy audio driver) the title screen's music is made on the way, as in a window.
#include "bench/BenchSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameBoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

void BM_StartupToGame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    bench::ScratchFolder folder("startup");
    int frames = 0;
    double worstFrame = 0;
    bool mixer = false;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Reset();
        engine::Resources::ClearCache();
        state.ResumeTiming();
        auto eng = bench::BootedGame::MakeEngine(engine::render::BackendKind::Offscreen, folder.Path(), true);
        mixer = eng->Audio().Kind() == engine::audio::DeviceKind::Mixer;
        Tessarin::Corvantine::Boot(*eng);
        frames = 0;
        bool drawn = false;
        while (!drawn && frames < 600) {
            drawn = eng->Scenes().Find("Game") != nullptr;  // loaded last frame: this one starts and draws it
            const double begin = bench::ThreadCpuMillis();
            eng->Step();
            worstFrame = std::max(worstFrame, bench::ThreadCpuMillis() - begin);
            ++frames;
        }
        state.PauseTiming();
        eng.reset();  // the shut-down is not start-up
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;              // simulated frames; the time is what they cost to run
    state.counters["worst_frame_ms"] = worstFrame;  // main-thread CPU time
    state.counters["budget_ms"] = 1000.0 / 60;
    state.SetLabel(mixer ? "mixer" : "null audio");
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_StartupToGame)->Unit(benchmark::kMillisecond);

}  // namespace
