#pragma once
// Remembers how a damaged rectangle's pixels changed from one frame to the next, for changes
// that come round again: an idle figure's breath loops through the same poses, so after a loop
// or two each step's change is written back from here instead of drawn.
//
// A change is known by its rectangle and by what reached it before and after (a hash of each
// frame's commands there, in order). A rectangle's pixels depend on nothing else, and the screen
// shows the frame before, so writing back the pixels that changed gives the drawn bytes exactly.
// A change is stored the second time it is seen: one that never recurs costs only its hashes.
#include "engine/render/backend/PixelTarget.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

class RegionMemo {
public:
    struct Key {
        PixelBounds region;
        uint64_t before = 0, after = 0;  // what reached the region in each frame
        bool operator==(const Key& o) const {
            return region.x0 == o.region.x0 && region.y0 == o.region.y0 && region.x1 == o.region.x1 &&
                   region.y1 == o.region.y1 && before == o.before && after == o.after;
        }
    };
    enum class Look : uint8_t {
        First,   // new: draw it
        Again,   // seen before: draw it between Save and Store
        Stored,  // Replay writes it
    };

    // `budget`: the 32-bit words the stored changes may fill between them (each changed pixel is
    // one, each run of them two more; a screen's worth, say).
    // `screen`: the pixels a frame has, the most a frame's regions can hold.
    explicit RegionMemo(size_t budget = 0, size_t screen = 0);
    void Reset(size_t budget, size_t screen);  // forgets everything

    // Regions smaller than this are drawn, never looked up: drawing them costs no more.
    static constexpr int64_t kMinArea = 4096;
    // A tall region is looked up in bands of this many rows.
    static constexpr int kBandRows = 64;

    Look Find(const Key& key);
    // The change stored for `key` (Find said Stored), written into `pixels` (rows `width` apart).
    void Replay(const Key& key, std::span<uint32_t> pixels, int width);
    // Before drawing a region Find said Again: keeps its pixels to compare with afterwards.
    void Save(const Key& key, std::span<const uint32_t> pixels, int width);
    // After drawing: stores what changed in every region saved since the last Store.
    void Store(std::span<const uint32_t> pixels, int width);

private:
    static constexpr size_t kWays = 4, kSets = 1024, kSeenOnce = 16384;
    struct Entry {
        Key key;
        uint64_t used = 0;    // 0: empty
        uint32_t offset = 0;  // into `store`: runs, then their pixels
        uint32_t runs = 0;    // 0 with `stored`: nothing changed
        bool stored = false;
        bool replayed = false;  // since it was stored or last kept
        bool refused = false;   // too much of it changed to be worth keeping
    };
    struct Saved {
        Key key;
        size_t offset;  // into `saved`
    };
    static constexpr size_t kMaxPending = 256;  // regions learnt in one frame
    static constexpr size_t kMostChanged = 4;   // a change is kept while under 1/4 of its band
    template <class Run>
    void Runs(const Saved& s, std::span<const uint32_t> pixels, int width, const Run& run) const;
    void Compact();
    size_t Words(const Entry& e) const;
    Entry* Lookup(const Key& key);
    Entry& Slot(const Key& key);
    static uint64_t HashOf(const Key& key);
    static size_t SetOf(const Key& key);

    size_t budget = 0;               // in 32-bit words of `store`
    std::vector<Entry> entries;      // kSets sets of kWays: changes seen twice or more
    std::vector<uint64_t> seenOnce;  // hashes of changes seen once, each in the place its hash picks
    std::vector<uint32_t> store;     // each stored change: (row << 16 | column, length) pairs, then pixels
    std::vector<uint32_t> saved;     // the regions saved this frame, row after row
    std::vector<Saved> pending;      // and which they are
    std::vector<Entry*> kept;        // Compact's, kept for its capacity
    uint64_t clock = 0;              // counts Find
    // Learning paused until this Find, after a store filled mostly with changes never written back.
    static constexpr uint64_t kFirstPause = 4096, kLongestPause = 1 << 20;
    uint64_t pausedUntil = 0, pause = kFirstPause;
};

}  // namespace engine::render
