/*
 * Draws a small face for each character and rival out of layered shapes and registers it as a
 * sprite under that person's icon name. DefinePortraitSprites loads the skeleton once, for skin
 * tones, and passes it to Portrait for everyone in the database. It has to run before widgets look
 * those icons up.
 */
#include "game/scenes/FriendSprites.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/scenes/FriendWidgets.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;

namespace {
constexpr Color Ink{0.16f, 0.13f, 0.19f, 1};

void Portrait(const std::string& icon, Core::Data::Actor actor, const Core::Data::CharacterLook& look,
              const engine::skeleton::SkeletonData* skeleton) {
    // A name already registered is left alone, so running this again adds nothing, and when two
    // people share an icon the first one defined keeps it.
    if (icon.empty() || SpriteRegistry::Find(icon)) return;
    const Color skin = skeleton ? FaceTone(*skeleton, look.Skin) : DefaultFaceTone;
    const Color hair = look.HairColor;
    // Layers are listed from back to front, with rectangles as fractions of the sprite. The face
    // spans 0.28 to 0.72, and the eyes are centred at 0.42 and 0.58, equally far from its middle
    // at 0.5.
    SpriteRegistry::Define(
        icon,
        {
            SpriteLayer{ShapeKind::Circle, {0, 0, 1, 1}, ActorColor(actor)},
            SpriteLayer{ShapeKind::RoundedRect, {0.22f, 0.16f, 0.56f, 0.62f}, hair, hair, 0.45f},
            SpriteLayer{ShapeKind::Circle, {0.28f, 0.24f, 0.44f, 0.50f}, skin},
            SpriteLayer{ShapeKind::RoundedRect, {0.26f, 0.18f, 0.48f, 0.16f}, hair, hair, 0.5f},
            SpriteLayer{ShapeKind::Circle, {0.39f, 0.44f, 0.06f, 0.08f}, Ink},
            SpriteLayer{ShapeKind::Circle, {0.55f, 0.44f, 0.06f, 0.08f}, Ink},
            SpriteLayer{ShapeKind::RoundedRect,
                        {0.45f, 0.60f, 0.10f, 0.03f},
                        Color{0.75f, 0.35f, 0.40f, 1},
                        Color::White(),
                        0.5f},
            SpriteLayer{ShapeKind::RoundedRect, {0.30f, 0.74f, 0.40f, 0.26f}, Palette::White85, Color::White(), 0.4f},
        });
}
}  // namespace

void DefinePortraitSprites(const Core::Data::GameDatabase& world, const std::string& sceneName) {
    // Stays null if the callback never assigns it; Portrait then uses the default face tone.
    std::shared_ptr<const engine::skeleton::SkeletonData> skeleton;
    SceneData(sceneName).Read("the portraits' skin tones", [&] {
        skeleton = engine::Resources::Load<engine::skeleton::SkeletonData>(CharacterSkeleton);
    });
    // Characters go first, so their portrait wins over a rival's with the same icon.
    for (size_t i = 0; i < world.Characters().Size(); ++i) {
        const auto& c = *world.Characters().At(i);
        Portrait(c.Icon, c.Actor, c.Look, skeleton.get());
    }
    for (size_t i = 0; i < world.Rivals().Size(); ++i) {
        const auto& r = *world.Rivals().At(i);
        Portrait(r.Icon, r.Actor, r.Look, skeleton.get());
    }
}

}  // namespace Tessarin::Corvantine::Scenes
