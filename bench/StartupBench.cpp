// Start-up to the first playable scene: boot "Main", start every application service, route
// through the update check and reach "Game" (headless, fixed frames, a fresh data folder).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameBoot.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_StartupToGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "corvantine-bench-startup";
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        engine::EngineConfig config;
        config.fixedDelta = 1.0f / 60;
        config.dataDir = dir;
        engine::Engine eng(config);
        Tessarin::Corvantine::Boot(eng);
        frames = 0;
        while (!eng.Scenes().Find("Game") && frames < 600) {
            eng.Step();
            ++frames;
        }
    }
    state.counters["frames"] = frames;  // simulated frames; the time is what they cost to run
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_StartupToGame)->Unit(benchmark::kMillisecond);

}  // namespace
