// The counting allocator the quiet-frame test and the benchmarks stand on: a counter that saw
// nothing would let every "no allocation" check pass.
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using testing_support::AllocationsDuring;

void Allocate() {
    std::string text(200, 'x');  // past the small-string buffer
    asm volatile("" : : "r"(text.data()) : "memory");
}

TEST(CountingAllocatorTest, CountsTheMeasuringThreadAloneAndTheProcessAsAWhole) {
    const uint64_t before = testing_support::HeapAllocations();
    EXPECT_EQ(AllocationsDuring([] { Allocate(); }), 1);
    // Another thread's allocations are not this thread's: only the thread's own start counts.
    EXPECT_EQ(AllocationsDuring([] { std::thread(Allocate).join(); }),
              AllocationsDuring([] { std::thread([] {}).join(); }));
    EXPECT_EQ(AllocationsDuring([] {}), 0);
    EXPECT_GE(testing_support::HeapAllocations() - before, 3u);
}

}  // namespace
