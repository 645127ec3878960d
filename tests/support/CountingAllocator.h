#pragma once
// The test and benchmark binaries replace the global allocation functions with ones that count
// (tests/support/CountingAllocator.cpp, linked into both). A quiet frame allocates nothing: the
// tests pin it on their own thread, the benchmarks report it per frame next to the floor of 0.
#include <cstdint>
#include <utility>

namespace testing_support {

// Allocations made through operator new in this process so far, on every thread.
uint64_t HeapAllocations();

// Counts the allocations of the calling thread while it lives.
class ThreadAllocations {
public:
    ThreadAllocations();
    ~ThreadAllocations();
    ThreadAllocations(const ThreadAllocations&) = delete;
    ThreadAllocations& operator=(const ThreadAllocations&) = delete;
    long Made() const { return made; }

private:
    long made = 0;
    long* outer = nullptr;
};

// How many times `f` allocated on this thread.
template <class F>
long AllocationsDuring(F&& f) {
    ThreadAllocations count;
    std::forward<F>(f)();
    return count.Made();
}

}  // namespace testing_support
