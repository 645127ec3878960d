#pragma once
// Storage for tween records: fixed-size blocks carved from slabs, one free list per record size.
// The records of a busy scene lie together in memory (the update walks them every frame), and
// once warm a new tween costs no call into the heap. Main thread only, like the tweens.
// A record may outlive the manager (a handle kept past it): every record's allocator shares
// ownership of the pool, so the pool goes with the last of them.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::tween {

class TweenPool {
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        std::size_t size = 0;
        FreeBlock* free = nullptr;
        std::size_t leftInSlab = 0;
        std::byte* nextInSlab = nullptr;
    };
    static constexpr std::size_t BlocksPerSlab = 64;
    SizeClass& ClassOf(std::size_t size);

    std::vector<SizeClass> classes;  // a handful: one per kind of tween
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

// The allocator handed to std::allocate_shared for records (and their control blocks).
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<TweenPool> owner) : pool(std::move(owner)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool(other.Pool()) {}

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool->Allocate(sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        pool->Free(p, sizeof(T));
    }
    const std::shared_ptr<TweenPool>& Pool() const { return pool; }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const {
        return pool == other.Pool();
    }

private:
    std::shared_ptr<TweenPool> pool;
};

}  // namespace engine::tween
