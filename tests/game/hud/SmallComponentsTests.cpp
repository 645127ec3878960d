// Scroll snapping and pooled particle effects that switch themselves off.
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/components/DisableParticleOnFinish.h"
#include "game/gameplay/components/ScrollSnap.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine::Gameplay::Components;
using testing_support::TestEngine;

// Each case sets the content's x by hand, snaps and lets the move finish before reading x. The
// expected stops are multiples of 536, so -800 / 536 = -1.49 rounds to -1 and gives -536. Exact
// halves go to the even item: -804 is -1.5 and lands on -2 (-1072), while 1340 is 2.5 and lands on
// 2 (1072).
TEST(ScrollSnapTest, SnapsToTheNearestItemWithHalvesToTheEvenOne) {
    TestEngine eng;
    engine::GameObject& canvas = engine::ui::AddCanvas(eng->Scenes().PersistentScene(), "Canvas", 0);
    engine::GameObject& content = engine::ui::AddBox(canvas, "Content", {0, 0}, {3000, 400});
    auto& snap = canvas.AddComponent<ScrollSnap>();
    snap.Content = content.GetComponent<engine::ui::RectTransform>();
    const struct {
        float from, to;
    } cases[] = {{-800, -536}, {-804, -1072}, {268, 0}, {804, 1072}, {-268, 0}, {1340, 1072}};
    for (const auto& c : cases) {
        snap.Content->anchoredPosition.x = c.from;
        snap.SnapToNearestItem();
        eng.Seconds(0.3f);
        EXPECT_FLOAT_EQ(snap.Content->anchoredPosition.x, c.to) << c.from;
    }
    EXPECT_FLOAT_EQ(ScrollSnap::SnapTarget(-800, 0), -800);  // no width: left where it is

    // A drag that starts during a snap stops it where it is.
    snap.Content->anchoredPosition.x = -800;
    snap.SnapToNearestItem();
    // Five frames leave the snap partway, so the held position must lie strictly between -800 and
    // the target -536.
    eng.Frames(5);
    snap.OnBeginDrag();
    const float held = snap.Content->anchoredPosition.x;
    EXPECT_GT(held, -800);
    EXPECT_LT(held, -536);
    eng.Seconds(0.5f);
    EXPECT_FLOAT_EQ(snap.Content->anchoredPosition.x, held);
    snap.OnEndDrag();
    EXPECT_FALSE(snap.IsDragging());
    eng.Seconds(0.5f);
    EXPECT_FLOAT_EQ(snap.Content->anchoredPosition.x, held);  // ending the drag does not snap
}

// Two rounds run on one object, because a reused effect must count its time afresh after each
// activation.
TEST(DisableParticleOnFinishTest, APooledEffectSwitchesOffAfterItsDurationEveryTimeAtTheTopLevel) {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    engine::GameObject& holder = scene.CreateObject("Pickup");
    holder.transform().SetLocalPosition({2, 1, 0});
    engine::GameObject& fx = scene.CreateObject("Sparkle", &holder);
    auto& effect = fx.AddComponent<engine::render::ParticleSystem>();
    // Set before the component is added, because its Duration is expected to match at once, with
    // no frame run in between.
    effect.duration = 0.5f;
    auto& off = fx.AddComponent<DisableParticleOnFinish>();
    EXPECT_FLOAT_EQ(off.Duration, 0.5f);
    EXPECT_FALSE(effect.looping);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(fx.activeSelf());
        eng.Seconds(0.4f);
        EXPECT_TRUE(fx.activeSelf());
        // The checks at 0.4 and 0.6 seconds bracket the 0.5 second duration.
        eng.Seconds(0.2f);
        EXPECT_FALSE(fx.activeSelf());
        EXPECT_EQ(fx.Parent(), nullptr);
        // The x of 2 came from the holder, so leaving the parent must keep the world position.
        EXPECT_FLOAT_EQ(fx.transform().Position().x, 2);
        fx.SetActive(true);  // taken from the pool again
    }
}

}  // namespace
