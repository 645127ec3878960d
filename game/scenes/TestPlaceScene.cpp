/*
 * Assembles a small test place from coded shapes and database assets. Data is loaded first, then
 * the camera and context, the set with its characters and task spots, the interface, and finally
 * the references between them. The context ends up holding the talks, the pickup, the pointer
 * targets and the services. Missing data is logged and the build continues. The HUD comes last
 * because it adds to the finished service list.
 */
#include "game/scenes/TestPlaceScene.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/GameDatabase.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/contexts/TestPlace.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TestPlacePrefabs.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::GameDatabase;
using Gameplay::Contexts::TestPlace;
namespace SO = Core::Data::SO;
namespace Svc = Gameplay::Services;

namespace {

// Draws the set behind everything else by using negative sorting orders. The wall reaches down to
// y -2.5 and the floor up to -2.1, so they overlap by 0.4 and leave no gap; the floor's higher
// order decides that it covers the strip.
void Backdrop(Scene& scene) {
    GameObject& set = scene.CreateObject("Set");
    const auto shape = [&](const std::string& name, Vec2 pos, Vec2 size, Color a, Color b, int order) {
        auto& s = scene.CreateObject(name, &set).AddComponent<render::SpriteRenderer>();
        s.transform().SetLocalPosition({pos.x, pos.y, 0});
        s.shape = render::ShapeKind::Gradient;
        s.size = size;
        s.color = a;
        s.color2 = b;
        s.sortingOrder = order;
    };
    shape("Wall", {0, 1.5f}, {16, 8}, Color{0.36f, 0.24f, 0.48f, 1}, Color{0.22f, 0.15f, 0.32f, 1}, -10);
    shape("Floor", {0, -3.6f}, {16, 3}, Color{0.55f, 0.40f, 0.35f, 1}, Color{0.35f, 0.24f, 0.22f, 1}, -9);
    // Four lamps 3.6 apart, at x -5.4, -1.8, 1.8 and 5.4, which is even about the centre. Their
    // order -8 puts them over the wall.
    for (int i = 0; i < 4; ++i)
        shape("Light" + std::to_string(i), {-5.4f + i * 3.6f, 4.3f}, {1.2f, 0.5f}, Color{1, 0.95f, 0.8f, 1},
              Color{1, 0.85f, 0.6f, 1}, -8);
}

// Makes an exit that can be tapped. Sign and marker are children with local positions, so the
// whole door moves with the position passed in. The frame's top is 1.3 above its centre, with the
// sign at 1.6 and the marker at 2.2 over it.
GameObject& Door(Scene& scene, Vec2 position) {
    GameObject& door = scene.CreateObject("ExitDoor");
    door.transform().SetLocalPosition({position.x, position.y, 0});
    auto& frame = door.AddComponent<render::SpriteRenderer>();
    frame.shape = render::ShapeKind::RoundedRect;
    frame.size = {1.4f, 2.6f};
    frame.radius = 0.2f;
    frame.color = Color{0.18f, 0.12f, 0.1f, 1};
    auto& sign = scene.CreateObject("Sign", &door).AddComponent<render::WorldText>();
    sign.text = "EXIT";
    sign.fontSize = 0.3f;
    sign.size = {1.4f, 0.4f};
    sign.bold = true;
    sign.transform().SetLocalPosition({0, 1.6f, 0});
    // Same size as the frame, so the tappable area matches what is seen; change both together.
    door.AddComponent<physics::BoxCollider2D>().size = {1.4f, 2.6f};
    // The identifier tells this target from others such as "Reward". It is a plain string, so code
    // that compares it must use the same spelling.
    door.AddComponent<Gameplay::Components::ClickTarget>().identifier = "Exit";
    GameObject& marker = scene.CreateObject("Marker", &door);
    marker.transform().SetLocalPosition({0, 2.2f, 0});
    auto& bubble = marker.AddComponent<render::SpriteRenderer>();
    bubble.shape = render::ShapeKind::Circle;
    bubble.size = {0.5f, 0.5f};
    bubble.color = Color{1, 0.8f, 0.25f, 1};
    bubble.sortingOrder = 8;
    // The indicator drives the marker object as a whole, so the bubble can be restyled without
    // touching it.
    door.AddComponent<Gameplay::Components::ClickIndicator>().indicator = &marker;
    return door;
}

GameObject& RewardPickup(Scene& scene, Vec2 position) {
    GameObject& pickup = scene.CreateObject("RewardPickup");
    // One unit closer to the camera than the objects at z 0.
    pickup.transform().SetLocalPosition({position.x, position.y, -1});
    auto& coin = pickup.AddComponent<render::SpriteRenderer>();
    coin.shape = render::ShapeKind::Circle;
    coin.size = {0.9f, 0.9f};
    coin.color = Color{1, 0.8f, 0.25f, 1};
    coin.sortingOrder = 9;
    auto& sign = scene.CreateObject("Sign", &pickup).AddComponent<render::WorldText>();
    sign.text = "$";
    sign.fontSize = 0.5f;
    sign.size = {0.9f, 0.9f};
    sign.bold = true;
    sign.color = Color{0.16f, 0.12f, 0.22f, 1};
    // One above the coin's 9, or the sign could be hidden by the coin.
    sign.sortingOrder = 10;
    // Slightly beyond the visible radius of 0.45, which makes the coin a little easier to hit.
    pickup.AddComponent<physics::CircleCollider2D>().radius = 0.5f;
    pickup.AddComponent<Gameplay::Components::ClickTarget>().identifier = "Reward";
    return pickup;
}

// Looks up an asset that the scene expects to have. A missing one is logged by id and returned as
// null, so callers must be able to hold a null pointer.
template <class T>
std::shared_ptr<const T> Need(const GameDatabase& db, const std::string& id) {
    auto asset = db.Find<T>(id);
    if (!asset) Log::Error("TestPlace: the asset '" + id + "' is missing");
    return asset;
}

}  // namespace

void BuildTestPlace(Scene& scene) {
    std::shared_ptr<const GameDatabase> db;
    try {
        // If loading throws, a default-constructed database takes its place, so the code below
        // still has an object to query and the scene is built without its data.
        db = GameDatabase::LoadAll();
    } catch (const std::exception& e) {
        Log::Error(std::string("TestPlace: the game data could not be loaded: ") + e.what());
        db = std::make_shared<GameDatabase>();
    }

    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("TestPlace");
    auto& ctx = root.AddComponent<TestPlace>();
    ctx.kamera = &cam;
    // Shares ownership, so the data outlives this function along with the context.
    ctx.database = db;
    auto& camera = cam.gameObject().AddComponent<Svc::CameraController>();
    camera.kamera = &cam;
    camera.cameraBounds = {{0, 0, 0}, {7.5f, 5, 5}};
    camera.timeToStop = 0.35f;

    Backdrop(scene);
    BuildCharacter(scene, "Nova", "nova", {-1.2f, -3}, Color{0.85f, 0.45f, 0.7f, 1});
    BuildCharacter(scene, "Zoe", "zoe", {1.3f, -3}, Color{0.35f, 0.6f, 0.9f, 1});
    GameObject& maya = BuildCharacter(scene, "Maya", "maya", {5.6f, -3}, Color{0.95f, 0.6f, 0.3f, 1});
    Door(scene, {-6.2f, -2.1f});
    // When a task is missing, Need logs it and the spot is built with a null task.
    auto& tidy = BuildShortTaskSpot(scene, "TidySpot", {0.05f, -4.25f}, Need<SO::Task>(*db, "test_tidy_props"));
    auto& snap = BuildShortTaskSpot(scene, "SnapSpot", {3.4f, -4.3f}, Need<SO::Task>(*db, "test_quick_snap"));
    GameObject& pickup = RewardPickup(scene, {0.1f, -1.2f});

    auto& player = AddWorldAvatar(scene, "Player", {-2.35f, -3.1f, 0}, 3);
    player.transform().SetLocalScale({0.8f, 0.8f, 1});

    GameObject& canvas = AddCanvas(scene, "Canvas", 5);
    auto& banner = BuildBanner(canvas);
    auto& pointer = BuildEdgePointer(canvas);
    auto& dialogue = BuildDialogueBox(scene, 20);
    auto& tasks = BuildTaskPanels(scene, 30);

    GameObject& services = scene.CreateObject("Services", &root);
    auto& places = services.AddComponent<Svc::PlaceController>();

    // Authored values and references.
    banner.tutorialStory = std::make_shared<SO::TutorialStory>(db->Story());
    // Unlike Need, this skips a missing location without logging it, so the banner's list can be
    // shorter than the ids given here.
    for (const char* id : {"RooftopGym", "StreetMarket", "Studio12", "VogueBoutique", "BlossomSalon"})
        if (auto place = db->Find<SO::Location>(id)) banner.otherLocations.push_back(place);
    // Runs after the story and the locations have been set on the banner.
    FitChecklist(banner);
    // The dialogue gets the full cast from the database, not just the three characters standing in
    // this place.
    for (size_t i = 0; i < db->Characters().Size(); ++i) dialogue.allCharacters.push_back(db->Characters().At(i));
    for (size_t i = 0; i < db->Rivals().Size(); ++i) dialogue.allRivals.push_back(db->Rivals().At(i));
    // The keys are the ids given to BuildCharacter above; a key that matches none of them would
    // leave its talk without a speaker here. A missing dialogue is logged and stays in the table
    // as null.
    ctx.talks = {{"nova", Need<SO::Dialogue>(*db, "test_hello")},
                 {"zoe", Need<SO::Dialogue>(*db, "test_offer")},
                 {"maya", Need<SO::Dialogue>(*db, "test_daily")}};
    ctx.rewardPickup = &pickup;
    // Maya stands at x 5.6, furthest from the player's start at -2.35, and is the one target given
    // to the edge pointer's context.
    ctx.pointerTargets = {&maya};
    (void)tidy;
    (void)snap;
    // Replaces the whole list, so it must come before BuildHud: in the other order the service
    // that the HUD appends would be lost.
    ctx.services = {&camera, &player, &dialogue, &banner, &tasks, &places, &pointer};
    // The HUD (status bar, phone, back) appends its service to the list.
    BuildHud(scene, ctx);
}

}  // namespace Tessarin::Corvantine::Scenes
