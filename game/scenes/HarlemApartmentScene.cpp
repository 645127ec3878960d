#include "game/scenes/HarlemApartmentScene.h"

#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/HarlemApartment.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/InfoPanelPrefab.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Contexts::HarlemApartment;
using Palette::Ink;
namespace SO = Core::Data::SO;

namespace {

void Furnish(PlaceKit& kit) {
    using render::ShapeKind;
    // Bed with its pillow and blanket.
    Shape(kit, "BedFrame", {2.2f, -2.55f}, {3.4f, 0.9f}, Palette::Walnut, -8, ShapeKind::RoundedRect);
    Shape(kit, "Blanket", {2.5f, -2.15f}, {2.8f, 0.45f}, Color{0.60f, 0.45f, 0.85f, 1}, -7, ShapeKind::RoundedRect);
    Shape(kit, "Pillow", {0.95f, -2.05f}, {0.8f, 0.4f}, Palette::Linen, -7, ShapeKind::RoundedRect);
    Shape(kit, "Headboard", {0.55f, -1.7f}, {0.25f, 2.0f}, Color{0.40f, 0.26f, 0.20f, 1}, -9, ShapeKind::RoundedRect);
    // Desk with a lamp and a ring light for selfies.
    Shape(kit, "Desk", {-3.8f, -2.3f}, {2.4f, 0.18f}, Color{0.55f, 0.38f, 0.26f, 1}, -8);
    Shape(kit, "DeskLegL", {-4.8f, -2.7f}, {0.14f, 0.8f}, Palette::Walnut, -8);
    Shape(kit, "DeskLegR", {-2.8f, -2.7f}, {0.14f, 0.8f}, Palette::Walnut, -8);
    Shape(kit, "RingLight", {-3.2f, -1.4f}, {0.9f, 0.9f}, Palette::Moonlight, -7, ShapeKind::Circle);
    Shape(kit, "RingHole", {-3.2f, -1.4f}, {0.6f, 0.6f}, Color{0.80f, 0.55f, 0.60f, 1}, -6, ShapeKind::Circle);
    // Plant, rug and a poster.
    Shape(kit, "Pot", {-1.3f, -2.65f}, {0.6f, 0.6f}, Color{0.80f, 0.45f, 0.30f, 1}, -7, ShapeKind::RoundedRect);
    Shape(kit, "Leaves", {-1.3f, -1.9f}, {1.0f, 1.1f}, Color{0.30f, 0.65f, 0.40f, 1}, -8, ShapeKind::Circle);
    Shape(kit, "Rug", {0.2f, -3.6f}, {3.6f, 0.5f}, Color{0.95f, 0.55f, 0.55f, 1}, -10, ShapeKind::Circle);
    // Clear of where the story banner rests while an ad banner shows above. A heart, not words:
    // a poster that read like a button would invite a tap that does nothing.
    Shape(kit, "Poster", {-1.7f, 1.1f}, {0.9f, 1.2f}, Palette::Pink, -14, ShapeKind::RoundedRect);
    Sign(kit, "PosterText", "\u2665", {-1.7f, 1.1f}, 0.6f, Palette::Linen).sortingOrder = -13;
}

// The home's doors stand under its windows: their signs go on the doors' fronts, not above.
void SignOnTheFront(GameObject& door, float fontSize) {
    GameObject* sign = door.Find("Sign");
    auto* text = sign ? sign->GetComponent<render::WorldText>() : nullptr;
    if (!text) return;
    sign->transform().SetLocalPosition({0, 0.8f, 0});
    text->fontSize = fontSize;
    text->size = {1.3f, fontSize * 1.4f};  // the leaf's width
}

GameObject& Wardrobe(PlaceKit& kit) {
    GameObject& door = AddDoor(kit, "Wardrobe", "Wardrobe", {5.6f, -1.7f}, "WARDROBE", Color{0.60f, 0.42f, 0.30f, 1});
    door.transform().SetLocalScale({1.25f, 1.2f, 1});
    SignOnTheFront(door, 0.18f);
    return door;
}

// A hand over the screen that points at something of the HUD.
GameObject& ScreenPointer(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject& hand = AddDecoration(parent, name, Palette::Pink, render::ShapeKind::Circle);
    AddRect(hand).Anchor(anchor, position, {120, 120});
    AddLabel(hand, "Arrow", "▼", 64).bold = true;
    return hand;
}

void InfoPanel(GameObject& top, HarlemApartment& home) {
    const InfoPanelParts parts = BuildInfoPanel(top, "Time at home adds these to your stats.");
    WireInfoPanel(parts, home);
    home.info = &parts.open.gameObject();
}

}  // namespace

void BuildHarlemApartment(Scene& scene) {
    auto [kit, home] = BeginPlace<HarlemApartment>(scene, "HarlemApartment");
    DrawRoom(kit, RoomLook{Color{0.93f, 0.80f, 0.72f, 1}, Color{0.85f, 0.68f, 0.62f, 1}, Color{0.55f, 0.38f, 0.28f, 1},
                           Color{0.68f, 0.50f, 0.36f, 1}, Color{0.95f, 0.90f, 0.85f, 1}, 3});
    Furnish(kit);
    GameObject& exit = AddDoor(kit, "ExitDoor", "Exit", {-6.4f, -1.6f}, "EXIT", Color{0.35f, 0.45f, 0.65f, 1});
    SignOnTheFront(exit, 0.26f);
    GameObject& wardrobe = Wardrobe(kit);
    auto& maya = AddFriend(kit, "Maya", "Maya", "maya", {1.2f, -3.1f}, -2.1f);
    // Over the desk beside the ring light, clear of the phone and "Out" buttons along the bottom.
    auto& selfie = AddShortTask(kit, "SelfieSpot", {-4.5f, -1.3f}, "apartment_morning_selfie");
    AddFriendshipPopup(kit, "FriendshipPoint", {1.2f, 0.3f});

    auto& back = AddScreenButton(kit, "HomeBack", "Out", Palette::Plum, {0, 0}, {130, 185}, {200, 150});
    Ref<HarlemApartment> h(home);
    back.AddListener([h] {
        if (auto* p = h.Get()) p->ExitLocation();
    });
    home->back = &back.gameObject();
    // What sits along the top edge moves down with the HUD's bar for the ad banner.
    GameObject& top = AddBannerRoom(kit.canvas, "TopRoom");
    InfoPanel(top, *home);
    // The phone button is the HUD's; the pointers point at it and at the profile.
    home->pointer = &ScreenPointer(kit.canvas, "PhonePointer", {1, 0}, {-110, 355});
    home->pointerLive = &ScreenPointer(kit.canvas, "LivePointer", {1, 0}, {-110, 355});
    home->pointerProfile = &ScreenPointer(top, "ProfilePointer", {0, 1}, {110, -260});

    home->indicators = {exit.GetComponent<Gameplay::Components::ClickIndicator>(),
                        wardrobe.GetComponent<Gameplay::Components::ClickIndicator>()};
    home->shortTask = &selfie.gameObject();
    home->maya = &maya;
    home->monologue = NeedAsset<SO::Dialogue>(kit, "apartment_monologue");
    home->mayaLive = NeedAsset<SO::Dialogue>(kit, "maya_live");
    home->mayaAfterLive = NeedAsset<SO::Dialogue>(kit, "maya_after_live");
    home->mayaProfile = NeedAsset<SO::Dialogue>(kit, "maya_profile");
    home->mayaProfileEnd = NeedAsset<SO::Dialogue>(kit, "maya_profile_end");

    // Home has its own way out: the HUD's back button hides with the HUD during the tutorial.
    FinishPlace(kit, FinishOptions{{-0.9f, -3.1f, 0}, true, true, false});
    // The info panel opens over the story banner, not under it.
    top.SetAsLastSibling();
    if (kit.hud) {
        if (auto* phone = kit.hud->info.phoneButton.Get()) home->phone = &phone->gameObject();
    }
}

}  // namespace Tessarin::Corvantine::Scenes
