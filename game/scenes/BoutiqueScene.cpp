/*
 * Builds the boutique: a furnished room, two clothes racks with a tap area over each, Maya and
 * Reina, and the clothes popup. The place is begun, filled and finished through the kit; the popup
 * is built on the scene afterwards and handed to the boutique context with the dialogues, the
 * rival and the characters. A tap area carries the context's own identifier, which ties the racks
 * to the shop without the drawn shapes taking part.
 */
#include "game/scenes/BoutiqueScene.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/core/data/so/Rival.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/gameplay/contexts/VogueBoutique.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopPlaceArt.h"
#include "game/scenes/ShoppingPopup.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace ShopArt;
using Gameplay::Contexts::VogueBoutique;
namespace SO = Core::Data::SO;
using render::ShapeKind;

namespace {

constexpr const char* Name = "VogueBoutique";
constexpr Color Blush{0.96f, 0.78f, 0.84f, 1};
constexpr Color Rose{0.86f, 0.52f, 0.64f, 1};
constexpr Color Marble{0.94f, 0.92f, 0.95f, 1};

// A rail with hangers and garments in a row of colours.
void Rack(PlaceKit& kit, GameObject& parent, float x, const std::vector<Color>& clothes) {
    // Built from the position, so x -8.8 gives "Rack-88" and the two racks get different object
    // names.
    const std::string n = "Rack" + std::to_string(static_cast<int>(x * 10));
    Shape(kit, n + "Rail", {x, 0.6f}, {3.2f, 0.12f}, Steel, -9, ShapeKind::Rect, std::nullopt, &parent);
    Shape(kit, n + "PostL", {x - 1.5f, -1.0f}, {0.12f, 3.2f}, Steel, -9, ShapeKind::Rect, std::nullopt, &parent);
    Shape(kit, n + "PostR", {x + 1.5f, -1.0f}, {0.12f, 3.2f}, Steel, -9, ShapeKind::Rect, std::nullopt, &parent);
    for (size_t i = 0; i < clothes.size(); ++i) {
        // Spreads the garments evenly from x - 1.1 to x + 1.1: four colours give steps of 2.2 / 3,
        // about 0.73. The divisor is the count less one, so a list needs at least two colours; an
        // empty one never enters the loop and leaves a bare rail.
        const float cx = x - 1.1f + static_cast<float>(i) * (2.2f / static_cast<float>(clothes.size() - 1));
        Shape(kit, n + "Garment" + std::to_string(i), {cx, -0.2f}, {0.55f, 1.5f}, clothes[i], -8,
              ShapeKind::RoundedRect, std::nullopt, &parent);
    }
}

void Furnish(PlaceKit& kit) {
    DrawRoom(kit, RoomLook{Blush, Color{0.90f, 0.66f, 0.74f, 1}, Color{0.80f, 0.76f, 0.82f, 1}, Marble, Cream, 0});
    // Below where the story banner rests while an ad banner shows above.
    Sign(kit, "BoutiqueSign", "VOGUE", {-0.6f, 1.2f}, 0.7f, Ink);
    Shape(kit, "SignBar", {-0.6f, 0.65f}, {2.6f, 0.08f}, Gold, -14);
    // One arch at x -6.4 and one at 6.4. The mirror is 0.6 smaller both ways and one order higher,
    // which leaves a rose border 0.3 wide around it.
    for (int i = 0; i < 2; ++i) {
        const float x = -6.4f + static_cast<float>(i) * 12.8f;
        Shape(kit, "Arch" + std::to_string(i), {x, 0.6f}, {2.6f, 4.6f}, Rose, -16, ShapeKind::RoundedRect);
        Shape(kit, "Mirror" + std::to_string(i), {x, 0.6f}, {2.0f, 4.0f}, Palette::MirrorGlass, -15,
              ShapeKind::RoundedRect, Color{0.62f, 0.76f, 0.90f, 1});
    }
    // Mannequins in the looks of the season.
    for (int i = 0; i < 2; ++i) {
        // The mannequins stand at x -4.2 and 5.4. The second overlaps the counter, which starts at
        // x 5.1, and its order -7 puts it in front of the counter's -10.
        const float x = -4.2f + static_cast<float>(i) * 9.6f;
        const std::string n = "Mannequin" + std::to_string(i);
        Shape(kit, n + "Head", {x, 0.3f}, {0.55f, 0.65f}, Marble, -7, ShapeKind::Circle);
        Shape(kit, n + "Body", {x, -1.0f}, {1.0f, 1.9f}, i == 0 ? Palette::Pink : Color{0.45f, 0.35f, 0.70f, 1}, -7,
              ShapeKind::RoundedRect);
        Shape(kit, n + "Stand", {x, -2.4f}, {0.12f, 1.0f}, Steel, -8);
        Shape(kit, n + "Base", {x, -2.9f}, {0.9f, 0.15f}, Steel, -8);
    }
    Shape(kit, "Counter", {6.6f, -2.3f}, {3.0f, 1.6f}, Marble, -10, ShapeKind::RoundedRect);
    Shape(kit, "Register", {6.9f, -1.2f}, {0.9f, 0.6f}, Ink, -9, ShapeKind::RoundedRect);
}

// The racks are the shop: a tap opens the clothes popup.
GameObject& Racks(PlaceKit& kit) {
    // The parent sits at the origin, so the positions Rack gives its shapes are also positions in
    // the place. Moving this object would shift the drawn racks but not the tap areas, which are
    // separate objects.
    GameObject& racks = kit.scene.CreateObject("Racks");
    racks.transform().SetLocalPosition({0, 0, 0});
    Rack(kit, racks, -8.8f,
         {Color{0.95f, 0.55f, 0.45f, 1}, Color{0.45f, 0.60f, 0.85f, 1}, Color{0.55f, 0.85f, 0.70f, 1},
          Color{0.98f, 0.95f, 0.90f, 1}});
    Rack(kit, racks, 2.3f,
         {Color{0.30f, 0.45f, 0.75f, 1}, Color{0.85f, 0.30f, 0.40f, 1}, Color{0.95f, 0.85f, 0.40f, 1},
          Color{0.25f, 0.25f, 0.30f, 1}});
    return racks;
}

GameObject& ShopTarget(PlaceKit& kit, const std::string& name, Vec2 at) {
    GameObject& spot = kit.scene.CreateObject(name);
    spot.transform().SetLocalPosition({at.x, at.y, 0});
    // Centred at y -0.8 the box covers y -2.5 to 0.9, which takes in the rail and the garments,
    // and it is as wide as the 3.2 rail.
    spot.AddComponent<physics::BoxCollider2D>().size = {3.2f, 3.4f};
    // Both spots share this identifier, so a tap on the left or the right rack counts as the same
    // target; just the object names differ.
    spot.AddComponent<Gameplay::Components::ClickTarget>().identifier = VogueBoutique::ShopTarget;
    auto& tag = Sign(kit, "Tag", "SHOP", {-0.1f, 2.2f}, 0.35f, Color::White(), &spot);
    // One above the pink board's 6, otherwise the board could cover the word.
    tag.sortingOrder = 7;
    Shape(kit, "TagBoard", {-0.1f, 2.2f}, {1.4f, 0.55f}, Palette::Pink, 6, ShapeKind::RoundedRect, std::nullopt, &spot);
    return spot;
}

}  // namespace

void BuildVogueBoutique(Scene& scene) {
    PlaceOptions options;
    options.halfWidth = 9;
    auto [kit, boutique] = BeginPlace<VogueBoutique>(scene, Name, options);
    Furnish(kit);
    Racks(kit);
    // These x values repeat the ones Racks gives to Rack; a rack that moves needs its tap area
    // moved with it.
    ShopTarget(kit, "ShopRackLeft", {-8.8f, -0.8f});
    ShopTarget(kit, "ShopRackRight", {2.3f, -0.8f});

    auto& maya = AddMaya(kit, {-0.8f, -3.1f});
    auto& reina = AddReina(kit, {1.6f, -3.1f});
    FinishPlace(kit);
    ShoppingPopupPieces popup = BuildShoppingPopup(scene);
    // The same popup goes to the context twice, here among its services and below as shoppingUI.
    boutique->services.emplace_back(&popup.shop);

    boutique->dialogShop = NeedAsset<SO::Dialogue>(kit, "boutique_shop");
    boutique->dialogFirstRey = NeedAsset<SO::Dialogue>(kit, "boutique_first_rey");
    boutique->dialogAfterRey = NeedAsset<SO::Dialogue>(kit, "boutique_after_rey");
    boutique->dialogSalon = NeedAsset<SO::Dialogue>(kit, "boutique_salon");
    boutique->rival = NeedAsset<SO::Rival>(kit, "reina");
    boutique->shoppingUI = &popup.shop;
    boutique->freeItems = popup.freeItems;
    // The context holds the characters' game objects here, not their components.
    boutique->maya = &maya.gameObject();
    boutique->reina = &reina.gameObject();
    // Maya is not for talking here (her talks are the first visit's): no marker over her.
    if (auto* marker = maya.gameObject().GetComponent<Gameplay::Components::ClickIndicator>()) {
        // The bubble is reached through the marker, so it is destroyed first; the marker component
        // goes after it. Either may be absent, and then there is nothing to remove.
        if (auto* bubble = marker->indicator.Get()) scene.engine().Destroy(*bubble);
        scene.engine().Destroy(*marker);
    }
    if (kit.hud) {
        boutique->back = &kit.hud->info.backButton->gameObject();
        boutique->phone = &kit.hud->info.phoneButton->gameObject();
    }
}

}  // namespace Tessarin::Corvantine::Scenes
