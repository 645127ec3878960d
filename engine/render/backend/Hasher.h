#pragma once
// The backend's one 64-bit hash: Murmur's steps, so neighbouring floats (a pose a hair on) land
// far apart and every bit reaches the low ones (which pick a table's slot).
#include <bit>
#include <cstdint>

namespace engine::render {

struct Hasher {
    uint64_t h = 0;
    void Add(uint64_t v) {
        v *= 0x87c37b91114253d5ull, v = std::rotl(v, 31), v *= 0x4cf5ad432745937full;
        h ^= v, h = std::rotl(h, 27) * 5 + 0x52dce729;
    }
    void Add(float a, float b) { Add(uint64_t{std::bit_cast<uint32_t>(a)} << 32 | std::bit_cast<uint32_t>(b)); }
    uint64_t Done() const {
        uint64_t v = h;
        v ^= v >> 33, v *= 0xff51afd7ed558ccdull, v ^= v >> 33, v *= 0xc4ceb9fe1a85ec53ull, v ^= v >> 33;
        return v;
    }
};

}  // namespace engine::render
