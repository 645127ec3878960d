/*
 * Builds the salon place. BeginPlace makes the kit and the salon context, Furnish draws the room
 * through the kit, the mirror door and Maya follow, and FinishPlace ends the setup. The context
 * then gets its pointers to the dialogue, Maya, the mirror and the HUD buttons. The drawing
 * helpers keep no state of their own: they share the kit passed to them, and overlapping shapes
 * are layered by sorting order, higher in front.
 */
#include "game/scenes/BlossomSalonScene.h"

#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/BlossomSalon.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopPlaceArt.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace ShopArt;
using Gameplay::Contexts::BlossomSalon;
namespace SO = Core::Data::SO;
using render::ShapeKind;

namespace {

constexpr const char* Name = "BlossomSalon";
constexpr Color Mint{0.72f, 0.90f, 0.84f, 1};
constexpr Color Petal{0.98f, 0.74f, 0.80f, 1};
constexpr Color Tile{0.92f, 0.94f, 0.96f, 1};

// A styling chair facing a small mirror, with a dryer hood on a stand.
void Station(PlaceKit& kit, float x) {
    // The name prefix comes from the position: x -6.5 gives "Station-65". The cast drops
    // everything after the first decimal, so stations closer than 0.1 can end up with the same
    // names.
    const std::string n = "Station" + std::to_string(static_cast<int>(x * 10));
    Shape(kit, n + "Mirror", {x, 0.3f}, {1.4f, 1.8f}, Palette::MirrorGlass, -14, ShapeKind::Circle,
          Color{0.60f, 0.75f, 0.90f, 1});
    Shape(kit, n + "Shelf", {x, -0.6f}, {2.2f, 0.2f}, Cream, -13);
    Shape(kit, n + "Seat", {x, -2.0f}, {1.5f, 0.5f}, Palette::Pink, -9, ShapeKind::RoundedRect);
    Shape(kit, n + "Back", {x + 0.6f, -1.3f}, {0.4f, 1.5f}, Palette::Pink, -10, ShapeKind::RoundedRect);
    Shape(kit, n + "Pole", {x, -2.6f}, {0.15f, 0.8f}, Steel, -10);
    Shape(kit, n + "Dryer", {x - 1.4f, -0.3f}, {1.1f, 0.9f}, Steel, -9, ShapeKind::Circle);
    Shape(kit, n + "DryerStand", {x - 1.4f, -1.9f}, {0.12f, 2.4f}, Steel, -10);
}

void Furnish(PlaceKit& kit) {
    DrawRoom(kit, RoomLook{Mint, Color{0.58f, 0.80f, 0.74f, 1}, Tile, Color{0.78f, 0.80f, 0.86f, 1}, Cream, 0});
    // Below where the story banner rests while an ad banner shows above.
    Sign(kit, "SalonSign", "BLOSSOM SALON", {-0.2f, 1.4f}, 0.4f, Ink);
    // Five petals from x -1.8 to 1.4, centred on -0.2 like the sign above them.
    for (int i = 0; i < 5; ++i)
        Shape(kit, "Blossom" + std::to_string(i), {-1.8f + static_cast<float>(i) * 0.8f, 0.8f}, {0.4f, 0.4f}, Petal,
              -14, ShapeKind::Circle);
    Station(kit, -6.5f);
    Station(kit, 2.6f);
    // Spans x 3.9 to 6.5, between the shelf of the right station (ends at 3.7) and the mirror's
    // frame (starts at 6.65).
    Shape(kit, "Sofa", {5.2f, -2.4f}, {2.6f, 1.1f}, Color{0.60f, 0.45f, 0.75f, 1}, -9, ShapeKind::RoundedRect);
    Shape(kit, "Plant", {-9.0f, -1.9f}, {1.2f, 1.8f}, Palette::Foliage, -8, ShapeKind::Circle);
}

// The big mirror at the far end: the base's "HairSalon" door.
GameObject& BigMirror(PlaceKit& kit, Vec2 at) {
    GameObject& mirror = AddDoor(kit, "Mirror", "HairSalon", at, "MIRROR", Color{0.74f, 0.86f, 0.97f, 1});
    // Offsets are from the mirror, its parent, so the shine and the frame follow when the door is
    // moved.
    Shape(kit, "Shine", {-0.3f, 0.5f}, {0.25f, 1.2f}, Palette::White55, -3, ShapeKind::RoundedRect, std::nullopt,
          &mirror);
    Shape(kit, "Frame", {0, 0}, {1.9f, 3.1f}, Gold, -7, ShapeKind::RoundedRect, std::nullopt, &mirror);
    return mirror;
}

}  // namespace

void BuildBlossomSalon(Scene& scene) {
    PlaceOptions options;
    options.halfWidth = 10;
    auto [kit, salon] = BeginPlace<BlossomSalon>(scene, Name, options);
    Furnish(kit);
    GameObject& mirror = BigMirror(kit, {7.6f, -1.6f});
    auto& maya = AddMaya(kit, {-0.4f, -3.1f});
    FinishPlace(kit);

    salon->mayaDialogue = NeedAsset<SO::Dialogue>(kit, "salon_maya");
    salon->maya = &maya;
    salon->mirror = &mirror;
    // The kit may have no HUD; the context's back and phone are then left unset here.
    if (kit.hud) {
        salon->back = &kit.hud->info.backButton->gameObject();
        salon->phone = &kit.hud->info.phoneButton->gameObject();
    }
}

}  // namespace Tessarin::Corvantine::Scenes
