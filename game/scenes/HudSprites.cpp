// The HUD's pictures: one per stat, built from shapes.
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Attribute.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;

namespace {

// Rectangles are fractions of the sprite: left, top or bottom offset, then width and height. The
// face starts at 0.12 and is 0.76 wide, leaving an equal rim of 0.12 on both sides. Layers are
// listed from back to front, so the rim has to come first.
const engine::render::Sprite* Coin(const std::string& name, Color rim, Color face, Color mark) {
    return &SpriteRegistry::Define(name, {
                                             {ShapeKind::Circle, {0, 0, 1, 1}, rim},
                                             {ShapeKind::Circle, {0.12f, 0.12f, 0.76f, 0.76f}, face},
                                             {ShapeKind::RoundedRect, {0.42f, 0.26f, 0.16f, 0.48f}, mark, mark, 0.5f},
                                         });
}

std::vector<const engine::render::Sprite*> Define() {
    const Color white{1, 1, 1, 1};
    const auto* stat = Coin("stat", Color{0.55f, 0.45f, 0.85f, 1}, Color{0.70f, 0.60f, 0.95f, 1}, white);
    const auto* exp = &SpriteRegistry::Define(
        "currency_exp", {
                            {ShapeKind::Circle, {0, 0, 1, 1}, Color{1.0f, 0.72f, 0.15f, 1}},
                            {ShapeKind::Circle, {0.18f, 0.18f, 0.64f, 0.64f}, Color{1.0f, 0.90f, 0.40f, 1}},
                            {ShapeKind::Circle, {0.38f, 0.38f, 0.24f, 0.24f}, white},
                        });
    // The note is full width but only 0.64 high, with 0.18 left free on either side of it. Its
    // centre mark repeats the border colour.
    const auto* cash = &SpriteRegistry::Define(
        "currency_cash",
        {
            {ShapeKind::RoundedRect, {0, 0.18f, 1, 0.64f}, Palette::Banknote, Color{}, 0.2f},
            {ShapeKind::RoundedRect, {0.08f, 0.27f, 0.84f, 0.46f}, Color{0.45f, 0.85f, 0.50f, 1}, Color{}, 0.2f},
            {ShapeKind::Circle, {0.36f, 0.32f, 0.28f, 0.36f}, Palette::Banknote},
        });
    // A round head and a wider rounded body, both centred on 0.5 across, with a gap of 0.04
    // between them.
    const auto* followers = &SpriteRegistry::Define(
        "currency_followers", {
                                  {ShapeKind::Circle, {0, 0, 1, 1}, Palette::Pink},
                                  {ShapeKind::Circle, {0.35f, 0.16f, 0.30f, 0.30f}, white},
                                  {ShapeKind::RoundedRect, {0.22f, 0.50f, 0.56f, 0.30f}, white, white, 0.5f},
                              });
    // The gradient square reaches 0.28 from the centre on each axis, so its corners lie about 0.40
    // out and stay inside the disc of radius 0.45.
    const auto* gems = &SpriteRegistry::Define(
        "currency_gems",
        {
            {ShapeKind::Circle, {0.05f, 0.05f, 0.9f, 0.9f}, Color{0.20f, 0.55f, 0.95f, 1}},
            {ShapeKind::Gradient, {0.22f, 0.22f, 0.56f, 0.56f}, Color{0.75f, 0.95f, 1, 1}, Color{0.30f, 0.75f, 1, 1}},
            {ShapeKind::Circle, {0.30f, 0.28f, 0.16f, 0.16f}, white},
        });
    // The position is the Attribute value, so this order must follow that enum and grow with it.
    // Several stats share a picture: entries 3 and 7 both use the experience sprite, and entries
    // 0, 1, 2 and 8 the plain coin.
    return {stat, stat, stat, exp, cash, followers, gems, exp, stat};
}

}  // namespace

// The sprites are defined on the first call and kept for the rest of the program, so each name is
// registered by this code only once and the returned reference stays valid.
const std::vector<const engine::render::Sprite*>& CurrencySprites() {
    static const std::vector<const engine::render::Sprite*> sprites = Define();
    return sprites;
}

}  // namespace Tessarin::Corvantine::Scenes
