#include "engine/render/backend/RegionMemo.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

namespace {
// Unchanged pixels between two changed ones are stored too when the gap is this short: they hold
// the frame's own value, and one run copies quicker than two.
constexpr int kJoin = 3;

int64_t Area(const PixelBounds& r) { return int64_t{r.x1 - r.x0} * (r.y1 - r.y0); }
}  // namespace

RegionMemo::RegionMemo(size_t words, size_t screen) { Reset(words, screen); }

void RegionMemo::Reset(size_t words, size_t screen) {
    budget = words;
    entries.assign(kSets * kWays, Entry{});
    seenOnce.assign(kSeenOnce, 0);
    // Held from the start, so learning a change allocates nothing in a frame; pages are only
    // taken as they are written.
    store.clear();
    store.reserve(budget);
    saved.clear();
    saved.reserve(screen);
    pending.clear();
    pending.reserve(kMaxPending);
    kept.clear();
    kept.reserve(entries.size());
    clock = 0;
    pausedUntil = 0, pause = kFirstPause;
}

uint64_t RegionMemo::HashOf(const Key& key) {
    uint64_t h = key.before * 0x9e3779b97f4a7c15ull ^ key.after;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(key.region.x0) | static_cast<uint32_t>(key.region.y0) << 16);
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(key.region.x1) | static_cast<uint32_t>(key.region.y1) << 16) << 32;
    h ^= h >> 31, h *= 0x7fb5d329728ea185ull, h ^= h >> 27, h *= 0x81dadef4bc2dd44dull, h ^= h >> 33;
    return h;
}

size_t RegionMemo::SetOf(const Key& key) { return static_cast<size_t>(HashOf(key) % kSets); }

RegionMemo::Entry* RegionMemo::Lookup(const Key& key) {
    Entry* set = entries.data() + SetOf(key) * kWays;
    for (size_t i = 0; i < kWays; ++i)
        if (set[i].used && set[i].key == key) return &set[i];
    return nullptr;
}

// The way for a key seen again: an empty one, else the longest unused of those holding nothing,
// else the longest unused.
RegionMemo::Entry& RegionMemo::Slot(const Key& key) {
    Entry* set = entries.data() + SetOf(key) * kWays;
    Entry* best = &set[0];
    const auto rank = [](const Entry& e) { return e.used == 0 ? 0 : e.stored ? 2 : 1; };
    for (size_t i = 1; i < kWays; ++i) {
        const int a = rank(set[i]), b = rank(*best);
        if (a < b || (a == b && set[i].used < best->used)) best = &set[i];
    }
    return *best;
}

RegionMemo::Look RegionMemo::Find(const Key& key) {
    ++clock;
    if (Entry* e = Lookup(key)) {
        e->used = clock;
        if (e->stored) return Look::Stored;
        return e->refused || clock < pausedUntil ? Look::First : Look::Again;
    }
    // Seen once before? Only then does it take a place among the changes kept, so changes that
    // never come again (a marker bobbing every frame) do not push out those that do.
    const uint64_t h = HashOf(key) | 1;  // 0 marks an empty slot
    uint64_t& once = seenOnce[static_cast<size_t>((h >> 17) % seenOnce.size())];
    if (once != h) {
        once = h;
        return Look::First;
    }
    once = 0;
    Entry& e = Slot(key);
    e = Entry{key, clock};
    return clock < pausedUntil ? Look::First : Look::Again;
}

// Keeps the changes written back since the last time; the others came twice and perhaps no
// more (one still coming round is learnt again).
void RegionMemo::Compact() {
    const size_t before = store.size();
    kept.clear();
    for (Entry& e : entries) {
        if (!e.stored) continue;
        if (e.replayed) kept.push_back(&e);
        else e.stored = false, e.runs = 0;
    }
    std::sort(kept.begin(), kept.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    size_t to = 0;
    for (Entry* e : kept) {
        const size_t words = Words(*e);
        std::memmove(store.data() + to, store.data() + e->offset, words * sizeof(uint32_t));
        e->offset = static_cast<uint32_t>(to), e->replayed = false;
        to += words;
    }
    store.resize(to);
    // Most of what was learnt never came back (a pulse whose steps repeat now and then): learning
    // costs a copy and a comparison a band, so learn nothing new for a while, longer each time.
    if (to * 2 < before) {
        pausedUntil = clock + pause;
        pause = std::min(pause * 2, kLongestPause);
    } else {
        pause = kFirstPause;
    }
}

size_t RegionMemo::Words(const Entry& e) const {
    const uint32_t* run = store.data() + e.offset;
    for (uint32_t i = 0; i < e.runs; ++i) run += 2 + run[1];
    return static_cast<size_t>(run - (store.data() + e.offset));
}

void RegionMemo::Replay(const Key& key, std::span<uint32_t> pixels, int width) {
    Entry* e = Lookup(key);
    if (!e || !e->stored) return;
    e->replayed = true;
    const uint32_t* run = store.data() + e->offset;
    uint32_t* origin = pixels.data() + static_cast<ptrdiff_t>(key.region.y0) * width + key.region.x0;
    for (uint32_t i = 0; i < e->runs; ++i) {
        const uint32_t at = run[0], length = run[1];
        std::memcpy(origin + static_cast<ptrdiff_t>(at >> 16) * width + (at & 0xFFFFu), run + 2,
                    length * sizeof(uint32_t));
        run += 2 + length;
    }
}

void RegionMemo::Save(const Key& key, std::span<const uint32_t> pixels, int width) {
    const PixelBounds& r = key.region;
    const auto area = static_cast<size_t>(Area(r));
    if (area == 0 || r.x1 - r.x0 > 0xFFFF || r.y1 - r.y0 > 0xFFFF || pending.size() == kMaxPending ||
        saved.size() + area > saved.capacity())
        return;
    pending.push_back({key, saved.size()});
    for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t* row = pixels.data() + static_cast<ptrdiff_t>(y) * width;
        saved.insert(saved.end(), row + r.x0, row + r.x1);
    }
}

// Calls run(row, first, length) for each run of changed pixels in row order (relative to the region).
template <class Run>
void RegionMemo::Runs(const Saved& s, std::span<const uint32_t> pixels, int width, const Run& run) const {
    const PixelBounds& r = s.key.region;
    const int w = r.x1 - r.x0;
    for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t* now = pixels.data() + static_cast<ptrdiff_t>(y) * width + r.x0;
        const uint32_t* was = saved.data() + s.offset + static_cast<size_t>(y - r.y0) * w;
        for (int x = 0; x < w;) {
            while (x < w && now[x] == was[x]) ++x;
            if (x == w) break;
            const int start = x;
            int end = x + 1;  // past the last changed pixel
            for (int gap = 0; x + 1 < w && gap <= kJoin;) {
                ++x;
                if (now[x] != was[x]) end = x + 1, gap = 0;
                else ++gap;
            }
            run(y - r.y0, start, end - start, now + start);
            x = end;
        }
    }
}

void RegionMemo::Store(std::span<const uint32_t> pixels, int width) {
    for (const Saved& s : pending) {
        size_t words = 0;
        Runs(s, pixels, width,
             [&](int, int, int length, const uint32_t*) { words += 2 + static_cast<size_t>(length); });
        Entry* e = Lookup(s.key);
        if (!e) continue;  // pushed out by a newer key since it was saved
        // Most of the band changed (a button scaled by its pulse): copying it back would gain
        // little and fill the store, so it is drawn from now on.
        if (words > static_cast<size_t>(Area(s.key.region)) / kMostChanged || words > budget) {
            e->refused = true;
            continue;
        }
        if (store.size() + words > budget) Compact();
        if (store.size() + words > budget) {  // still full: start again
            for (Entry& other : entries) other.stored = false, other.runs = 0;
            store.clear();
        }
        e->offset = static_cast<uint32_t>(store.size());
        e->runs = 0;
        e->stored = true, e->replayed = false;
        Runs(s, pixels, width, [&](int row, int first, int length, const uint32_t* values) {
            store.push_back(static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(first));
            store.push_back(static_cast<uint32_t>(length));
            store.insert(store.end(), values, values + length);
            ++e->runs;
        });
    }
    pending.clear();
    saved.clear();
}

}  // namespace engine::render
