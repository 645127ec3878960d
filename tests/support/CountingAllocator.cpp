/*
 * Replaces the global operator new and delete, passing requests to the C heap after counting them.
 * Both the plain and the aligned path count before they allocate, so a request that then fails is
 * counted too. Each count goes to a process-wide atomic and, through a thread-local pointer, to
 * the innermost live ThreadAllocations of the calling thread. Those objects chain through `outer`,
 * so they must end in reverse order of creation, on the thread that made them.
 */
#include "tests/support/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};
thread_local long* threadCount = nullptr;  // the open measurement of this thread, if any

// One relaxed add a call; also a place for a debugger breakpoint when a measurement fails.
[[gnu::noinline]] void CountAllocation() {
    // Relaxed order is enough: the total publishes no other data between threads.
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (threadCount) ++*threadCount;
    asm volatile("");
}

void* Allocate(std::size_t size) {
    CountAllocation();
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    CountAllocation();
    void* p = nullptr;
    // posix_memalign rejects alignments below the pointer size: with 8-byte pointers, a request
    // for 4 is raised to 8.
    const auto alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, alignment, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
// free takes memory from both malloc and posix_memalign, and null, so the size and alignment
// arguments can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace testing_support {

uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

// Counts made in a nested measurement are not added to the outer one: 2 allocations, 3 inside an
// inner object, then 1 more leave the outer at 3.
ThreadAllocations::ThreadAllocations() : outer(threadCount) { threadCount = &made; }

ThreadAllocations::~ThreadAllocations() { threadCount = outer; }

}  // namespace testing_support
