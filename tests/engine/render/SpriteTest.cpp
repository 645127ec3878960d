// Named sprites: one registry, stable identities, drawn by UI images and world renderers alike.
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using testing_support::TestEngine;

// The reference taken from the first Define must survive the second one: defining a known name
// swaps the layers inside the same object, so a holder of the old reference sees 2 layers instead
// of 1.
TEST(SpriteTest, IdentityIsStableAcrossRedefinitionAndLookups) {
    const render::Sprite& a = render::SpriteRegistry::Define("test_coin", {{render::ShapeKind::Circle}});
    EXPECT_EQ(render::SpriteRegistry::Find("test_coin"), &a);
    const render::Sprite& again =
        render::SpriteRegistry::Define("test_coin", {{render::ShapeKind::Rect}, {render::ShapeKind::Circle}});
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(a.Layers().size(), 2u);
    // An empty layer list is accepted too, and a new name gets an object of its own.
    EXPECT_NE(&render::SpriteRegistry::Define("test_gem", {}), &a);

    // The capture has to exist before Get runs, since Get reports an unknown name in the log as
    // well as returning null.
    LogCapture log;
    EXPECT_EQ(render::SpriteRegistry::Get("test_nothing"), nullptr);
    EXPECT_TRUE(log.Contains("test_nothing"));
}

TEST(SpriteTest, ImagesAndWorldRenderersDrawEveryLayerTintedInsideTheirBox) {
    TestEngine eng;
    // Layer rectangles are fractions of the box that draws them. In a 200 by 100 box the second
    // layer starts at (50, 50) and measures 100 by 50.
    const render::Sprite& icon = render::SpriteRegistry::Define(
        "test_badge", {
                          {render::ShapeKind::Circle, {0, 0, 1, 1}, Color{1, 0, 0, 1}},
                          {render::ShapeKind::Rect, {0.25f, 0.5f, 0.5f, 0.5f}, Color{0, 1, 0, 1}},
                      });
    Scene& scene = eng->Scenes().PersistentScene();
    GameObject& canvas = ui::AddCanvas(scene, "Canvas", 0);
    GameObject& box = ui::AddBox(canvas, "Icon", {0, 0}, {200, 100});
    auto& image = box.AddComponent<ui::Image>();
    image.sprite = &icon;
    // The image's colour multiplies each layer's: red with alpha 1 times white with alpha 0.5
    // gives the {1, 0, 0, 0.5} expected below.
    image.color = Color{1, 1, 1, 0.5f};
    eng.Frames(1);

    render::DrawList list;
    eng->Renderer().Collect(list);
    ASSERT_EQ(list.Commands().size(), 2u);
    const auto& disc = list.Commands()[0];
    const auto& bar = list.Commands()[1];
    EXPECT_EQ(disc.kind, render::ShapeKind::Circle);
    EXPECT_EQ(disc.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(bar.kind, render::ShapeKind::Rect);
    EXPECT_NEAR(bar.size.x, disc.size.x / 2, 1e-3f);
    EXPECT_NEAR(bar.size.y, disc.size.y / 2, 1e-3f);
    // The second layer starts a quarter across and half way down the box.
    const Vec2 discOrigin = disc.toScreen.Apply({0, 0});
    const Vec2 barOrigin = bar.toScreen.Apply({0, 0});
    // Both sides go through the disc's own transform, so the check holds at whatever scale the
    // canvas reaches the screen.
    EXPECT_NEAR(barOrigin.x - discOrigin.x, disc.toScreen.Apply({disc.size.x / 4, 0}).x - discOrigin.x, 1e-3f);
    EXPECT_NEAR(barOrigin.y - discOrigin.y, disc.toScreen.Apply({0, disc.size.y / 2}).y - discOrigin.y, 1e-3f);

    image.sprite = nullptr;  // back to its own shape
    // The list still holds two commands here; a count of 1 afterwards shows that Collect replaces
    // the contents and does not append.
    eng->Renderer().Collect(list);
    EXPECT_EQ(list.Commands().size(), 1u);

    auto& cam = scene.CreateObject("Camera").AddComponent<render::Camera>();
    (void)cam;
    auto& world = scene.CreateObject("Sign").AddComponent<render::SpriteRenderer>();
    world.sprite = &icon;
    eng.Frames(1);
    eng->Renderer().Collect(list);
    // One command from the image's own shape plus two from the world sprite's layers.
    EXPECT_EQ(list.Commands().size(), 3u);
}

}  // namespace
