// An element scaled to nothing (a button waiting to pop in) takes no taps; what lies under
// its place still does.
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

TEST(CollapsedElementTest, AZeroScaleButtonCatchesNoTap) {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    engine::GameObject& canvas = engine::ui::AddCanvas(scene, "Canvas", 0);
    auto& under = engine::ui::AddButton(canvas, "Under", "", engine::Color::White(), {0, 0}, {400, 400});
    auto& collapsed = engine::ui::AddButton(canvas, "Collapsed", "", engine::Color::White(), {300, 300}, {200, 200});
    // A zero scale cannot be inverted, so mapping a screen point into this button's own space has
    // no valid answer. It has to count as a miss wherever the point lies.
    collapsed.gameObject().transform().SetLocalScale({0, 0, 1});
    eng.Frames(1);
    int taps = 0;
    under.AddListener([&] { ++taps; });
    // Adding 100 keeps the two buttons apart in one counter: a stray hit here cannot pass for the
    // single tap expected below.
    collapsed.AddListener([&] { taps += 100; });
    engine::Vec2 p;
    ASSERT_TRUE(eng.ScreenPointOf("Under", p));
    EXPECT_EQ(eng->UIEvents().Raycast(p), &under.gameObject());
    eng.TapScreen(p);
    EXPECT_EQ(taps, 1);
    // The counter-check: at full scale the same button is hit, so the earlier miss came from its
    // scale alone.
    collapsed.gameObject().transform().SetLocalScale({1, 1, 1});
    eng.Frames(1);
    ASSERT_TRUE(eng.ScreenPointOf("Collapsed", p));
    EXPECT_EQ(eng->UIEvents().Raycast(p), &collapsed.gameObject());
}

}  // namespace
