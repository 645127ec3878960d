/*
 * Averages the process-wide allocation count over a benchmark's frames: the count is read on both
 * sides of the loop and the difference divided by the iterations, so 30 allocations in 10 frames
 * report 3.
 */
#include "bench/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace bench {

uint64_t HeapAllocations() { return testing_support::HeapAllocations(); }

void MeasureAllocationsPerFrame(benchmark::State& state, engine::Engine& eng) {
    const uint64_t before = HeapAllocations();
    for (auto _ : state) eng.Step();
    const uint64_t made = HeapAllocations() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(made) / frames : 0;
    state.counters["floor"] = 0;
}

}  // namespace bench
