/*
 * Draws a simple face out of coloured shapes for each character and rival, and registers it under
 * the icon name that the data gives. The colours follow from the actor's number, so an actor looks
 * the same on every run. It has to run before anything looks those icons up.
 */
#include "game/scenes/FriendSprites.h"

#include "engine/render/SpriteRegistry.h"
#include "game/scenes/FriendWidgets.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;

namespace {
constexpr Color Skins[] = {{0.96f, 0.80f, 0.66f, 1}, {0.85f, 0.64f, 0.47f, 1}, {0.66f, 0.45f, 0.32f, 1},
                           {0.45f, 0.30f, 0.22f, 1}};
constexpr Color Hairs[] = {{0.11f, 0.08f, 0.06f, 1}, {0.35f, 0.22f, 0.15f, 1}, {0.85f, 0.70f, 0.42f, 1},
                           {0.66f, 0.20f, 0.18f, 1}, {0.86f, 0.45f, 0.72f, 1}};
constexpr Color Ink{0.16f, 0.13f, 0.19f, 1};

void Portrait(const std::string& icon, Core::Data::Actor actor) {
    // An empty name is skipped, and an icon that already exists is kept. Repeated calls are
    // therefore harmless, and the first definition of a shared icon wins.
    if (icon.empty() || SpriteRegistry::Find(icon)) return;
    const auto n = static_cast<size_t>(actor);
    // The divisors must equal the lengths of the two colour tables. Actor 7 gets skin 7 % 4 = 3
    // and hair 21 % 5 = 1; a pairing repeats after 20 actors.
    const Color skin = Skins[n % 4];
    const Color hair = Hairs[(n * 3) % 5];
    // Layers are listed from back to front: disc, hair, face, fringe, eyes, mouth and shoulders.
    // Positions and sizes are fractions of the sprite, with y growing downwards, so the shoulders
    // at 0.74 + 0.26 reach the lower edge.
    SpriteRegistry::Define(icon, {
        SpriteLayer{ShapeKind::Circle, {0, 0, 1, 1}, ActorColor(actor)},
        SpriteLayer{ShapeKind::RoundedRect, {0.22f, 0.16f, 0.56f, 0.62f}, hair, hair, 0.45f},
        SpriteLayer{ShapeKind::Circle, {0.28f, 0.24f, 0.44f, 0.50f}, skin},
        SpriteLayer{ShapeKind::RoundedRect, {0.26f, 0.18f, 0.48f, 0.16f}, hair, hair, 0.5f},
        SpriteLayer{ShapeKind::Circle, {0.39f, 0.44f, 0.06f, 0.08f}, Ink},
        SpriteLayer{ShapeKind::Circle, {0.55f, 0.44f, 0.06f, 0.08f}, Ink},
        SpriteLayer{ShapeKind::RoundedRect, {0.45f, 0.60f, 0.10f, 0.03f}, Color{0.75f, 0.35f, 0.40f, 1}, Color::White(), 0.5f},
        SpriteLayer{ShapeKind::RoundedRect, {0.30f, 0.74f, 0.40f, 0.26f}, Color{1, 1, 1, 0.85f}, Color::White(), 0.4f},
    });
}
}  // namespace

void DefinePortraitSprites(const Core::Data::GameDatabase& world) {
    // Characters go first, so if a rival uses the same icon name, the character's face stays.
    for (size_t i = 0; i < world.Characters().Size(); ++i) Portrait(world.Characters().At(i)->Icon, world.Characters().At(i)->Actor);
    for (size_t i = 0; i < world.Rivals().Size(); ++i) Portrait(world.Rivals().At(i)->Icon, world.Rivals().At(i)->Actor);
}

}  // namespace Tessarin::Corvantine::Scenes
