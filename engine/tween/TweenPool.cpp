#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine::tween {

// Under AddressSanitizer every record comes from the heap, so that it can watch each one.
#if defined(__SANITIZE_ADDRESS__)
void* TweenPool::Allocate(std::size_t size) { return ::operator new(size); }
void TweenPool::Free(void* block, std::size_t) { ::operator delete(block); }
#else
namespace {
// Every block is aligned as new would align it, whatever its size.
constexpr std::size_t Granule = alignof(std::max_align_t);
std::size_t Rounded(std::size_t size) { return std::max(sizeof(void*), (size + Granule - 1) / Granule * Granule); }
}  // namespace

TweenPool::SizeClass& TweenPool::ClassOf(std::size_t size) {
    for (SizeClass& c : classes)
        if (c.size == size) return c;
    classes.push_back({size});
    return classes.back();
}

void* TweenPool::Allocate(std::size_t size) {
    SizeClass& c = ClassOf(Rounded(size));
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    if (c.leftInSlab == 0) {
        slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(c.size * BlocksPerSlab));
        c.nextInSlab = slabs.back().get();
        c.leftInSlab = BlocksPerSlab;
    }
    void* block = c.nextInSlab;
    c.nextInSlab += c.size;
    --c.leftInSlab;
    return block;
}

void TweenPool::Free(void* block, std::size_t size) {
    SizeClass& c = ClassOf(Rounded(size));
    auto* freed = ::new (block) FreeBlock{c.free};
    c.free = freed;
}
#endif

}  // namespace engine::tween
