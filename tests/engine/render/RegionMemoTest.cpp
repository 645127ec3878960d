// The store of changes that come round again: what it writes back is what was drawn, and when it
// fills it keeps the changes still coming round over those that came twice and stopped.
#include "engine/render/backend/RegionMemo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::render::PixelBounds;
using engine::render::RegionMemo;

constexpr int kWidth = 128;
const PixelBounds kRegion{0, 8, kWidth, 40};

// The frame showing `state`: a stripe whose place and colour follow the state.
void Draw(std::vector<uint32_t>& pixels, int state) {
    for (int y = kRegion.y0; y < kRegion.y1; ++y)
        for (int x = kRegion.x0; x < kRegion.x1; ++x) {
            const bool stripe = (x / 8) % 16 == state % 16;
            pixels[static_cast<size_t>(y) * kWidth + x] =
                stripe ? 0xFF000000u | static_cast<uint32_t>(state) : 0xFF203040u;
        }
}

struct Screen {
    explicit Screen(size_t words = 4000) : memo(words, kWidth * 48) {}  // 4000: six changes of this size
    RegionMemo memo;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * 48, 0xFF101010u);
    int shown = 0;
    int replayed = 0;
    int learnt = 0;

    // What a frame does: a change known is written back, one seen again is learnt while drawn.
    void Show(int state) {
        const RegionMemo::Key key{kRegion, static_cast<uint64_t>(shown) + 1, static_cast<uint64_t>(state) + 1};
        switch (memo.Find(key)) {
            case RegionMemo::Look::Stored:
                memo.Replay(key, pixels, kWidth);
                ++replayed;
                break;
            case RegionMemo::Look::Again:
                ++learnt;
                memo.Save(key, pixels, kWidth);
                Draw(pixels, state);
                memo.Store(pixels, kWidth);
                break;
            case RegionMemo::Look::First: Draw(pixels, state); break;
        }
        shown = state;
    }
};

TEST(RegionMemoTest, WritesBackWhatWasDrawnAndKeepsWhatStillComesRound) {
    Screen screen;
    Draw(screen.pixels, 0);
    std::vector<uint32_t> expected = screen.pixels;
    const auto show = [&](int state) {
        screen.Show(state);
        Draw(expected, state);
        ASSERT_EQ(screen.pixels, expected) << "state " << state;
    };
    const auto loop = [&](int rounds) {
        for (int r = 0; r < rounds; ++r)
            for (const int state : {1, 2, 3, 0}) show(state);
    };
    loop(3);
    EXPECT_EQ(screen.replayed, 4) << "the third time round is written back";
    // Changes that come twice and no more, filling the store many times over while the loop
    // goes on: each time, the loop's changes are kept and the others make room.
    for (int state = 10; state < 40; ++state) {
        show(state), show(0), show(state), show(0);
        const int before = screen.replayed;
        loop(1);
        ASSERT_EQ(screen.replayed, before + 4) << "the loop's changes were lost to " << state;
    }
    // The same state reached from another is another change: drawn, never the loop's copy.
    show(2);
    show(1);
    show(3);
}

// Learning costs a copy and a comparison: when the store fills with changes that never came back,
// it stops learning for a while, and what it kept is still written back.
TEST(RegionMemoTest, AStoreFilledWithChangesThatNeverCameBackPausesLearning) {
    Screen screen(20000);  // room for thirty changes: the loop is a small part of it
    Draw(screen.pixels, 0);
    for (int round = 0; round < 3; ++round)
        for (const int state : {1, 2, 3, 0}) screen.Show(state);
    ASSERT_EQ(screen.replayed, 4);
    screen.learnt = 0;
    for (int state = 10; state < 200; ++state) {
        for (int twice = 0; twice < 2; ++twice) screen.Show(state), screen.Show(0);
        screen.Show(1), screen.Show(2), screen.Show(3), screen.Show(0);  // the loop goes on
    }
    EXPECT_LT(screen.learnt, 2 * 190 / 2) << "learning went on through fill after fill";
    EXPECT_EQ(screen.replayed, 4 + 4 * 190) << "the loop's changes were lost";
}

}  // namespace
