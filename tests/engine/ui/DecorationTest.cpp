// A decoration drawn over a button lets the tap through to it; a panel in the same place stops it.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// Each case builds a fresh engine with the same layout, so only the kind of object on top differs.
// It is created after the button and therefore drawn over it.
TEST(DecorationTest, ATapGoesThroughADecorationButNotThroughAPanel) {
    struct Case {
        bool decoration;
        int taps;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        TestEngine eng;
        engine::GameObject& canvas = engine::ui::AddCanvas(eng->Scenes().PersistentScene(), "Canvas", 0);
        auto& under = engine::ui::AddButton(canvas, "Under", "", engine::Color::White(), {0, 0}, {400, 400});
        engine::GameObject& over = c.decoration ? engine::ui::AddDecoration(canvas, "Over", engine::Color::Black())
                                                : engine::ui::AddPanel(canvas, "Over", engine::Color::Black());
        // At 600 by 600 it covers the whole 400 by 400 button, so no tap on the button can slip
        // past its edge.
        engine::ui::AddRect(over).Anchor({0.5f, 0.5f}, {0, 0}, {600, 600});
        eng.Frames(1);
        int taps = 0;
        under.AddListener([&] { ++taps; });
        engine::Vec2 p;
        ASSERT_TRUE(eng.ScreenPointOf("Under", p));
        eng.TapScreen(p);
        // The message tells which case failed, since both share this line.
        EXPECT_EQ(taps, c.taps) << (c.decoration ? "decoration" : "panel");
    }
}

}  // namespace
