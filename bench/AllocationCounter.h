#pragma once
// The benchmark binary links the counting allocator of the tests (tests/support/CountingAllocator),
// so a benchmark can report heap allocations per frame next to the floor of zero (a quiet frame
// allocates nothing). Counting is one relaxed atomic add per allocation.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace engine {
class Engine;
}

namespace bench {

// Allocations made through operator new in this process so far (every thread).
uint64_t HeapAllocations();

// The benchmark loop for a steady scene: one frame per iteration, then the counters
// "allocs_per_frame" (ours) and "floor" (0). Call it from a scene's own benchmark.
void MeasureAllocationsPerFrame(benchmark::State& state, engine::Engine& eng);

}  // namespace bench
