// Heap allocations per steady frame, drawing included, next to the floor of zero. Each scene
// that becomes the busiest adds its own line through bench::MeasureAllocationsPerFrame.
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AllocationsPerFrameLanding(benchmark::State& state) {
    bench::BootedGame game;
    game.Engine().StepFrames(120);  // past the first sweeps of the caches
    bench::MeasureAllocationsPerFrame(state, game.Engine());
}
BENCHMARK(BM_AllocationsPerFrameLanding);

}  // namespace
