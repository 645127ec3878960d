#include "game/scenes/CafeScene.h"

#include "engine/core/Log.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/contexts/UptownCafe.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopPlaceArt.h"
#include "game/scenes/TestPlacePrefabs.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace ShopArt;
using Gameplay::Contexts::UptownCafe;
namespace SO = Core::Data::SO;
namespace Svc = Gameplay::Services;

namespace {

constexpr const char* Name = "UptownCafe";

// The room runs from the counter on the left (where the first-visit pan starts) to the window
// tables on the right.
void Room(Scene& scene) {
    GameObject& set = scene.CreateObject("Set");
    Blend(set, "Wall", {-4, 1.6f}, {22, 7.4f}, Color{0.93f, 0.78f, 0.62f, 1}, Color{0.82f, 0.62f, 0.48f, 1}, -20);
    Shape(set, "Wainscot", {-4, -1.6f}, {22, 1.0f}, Wood, -19);
    Blend(set, "Floor", {-4, -3.6f}, {22, 3}, Color{0.48f, 0.32f, 0.24f, 1}, Color{0.30f, 0.19f, 0.15f, 1}, -18);
    Sign(set, "CafeSign", "UPTOWN CAFE", {-4, 4.2f}, {5.5f, 0.9f}, Ink, Cream, -15);
    for (int i = 0; i < 5; ++i) {
        const float x = -12 + i * 4.4f;
        Shape(set, "Lamp" + std::to_string(i), {x, 3.4f}, {0.7f, 0.4f}, Gold, -14, render::ShapeKind::Circle);
        Shape(set, "Cord" + std::to_string(i), {x, 4.2f}, {0.05f, 1.2f}, Ink, -15);
    }
    // The counter with the espresso machine, the cups and the menu board.
    Shape(set, "Counter", {-9, -2.7f}, {6.5f, 2.0f}, DarkWood, -12, render::ShapeKind::RoundedRect, 0.15f);
    Shape(set, "CounterTop", {-9, -1.65f}, {6.8f, 0.25f}, Cream, -11);
    Shape(set, "Espresso", {-10.5f, -0.9f}, {1.6f, 1.3f}, Steel, -10, render::ShapeKind::RoundedRect, 0.2f);
    Shape(set, "EspressoTop", {-10.5f, -0.15f}, {1.0f, 0.25f}, Color{0.4f, 0.4f, 0.45f, 1}, -10);
    for (int i = 0; i < 3; ++i)
        Shape(set, "Cup" + std::to_string(i), {-8.6f + i * 0.6f, -1.3f}, {0.4f, 0.45f}, Cream, -10, render::ShapeKind::RoundedRect, 0.1f);
    GameObject& menu = Shape(set, "MenuBoard", {-9, 1.7f}, {4.2f, 2.4f}, Color{0.15f, 0.2f, 0.18f, 1}, -13,
                             render::ShapeKind::RoundedRect, 0.15f);
    Sign(menu, "Menu", "LATTE  3   TEA  2   CAKE  4", {0, 0}, {3.8f, 0.6f}, Color{0, 0, 0, 0}, Cream, -12);
    // The window tables.
    Window(set, "WindowLeft", {0.5f, 1.3f}, {2.6f, 2.4f}, -13);
    Window(set, "WindowRight", {4.6f, 1.3f}, {2.6f, 2.4f}, -13);
    for (int i = 0; i < 2; ++i) {
        const float x = -3.6f + i * 6.4f;
        GameObject& table = Shape(set, "Table" + std::to_string(i), {x, -2.9f}, {0.25f, 1.5f}, DarkWood, -8);
        Shape(table, "Top", {0, 0.75f}, {2.2f, 0.25f}, Wood, -7, render::ShapeKind::RoundedRect, 0.1f);
        Shape(table, "ChairL", {-1.4f, -0.2f}, {0.7f, 1.1f}, Color{0.85f, 0.45f, 0.42f, 1}, -9, render::ShapeKind::RoundedRect, 0.15f);
        Shape(table, "ChairR", {1.4f, -0.2f}, {0.7f, 1.1f}, Color{0.85f, 0.45f, 0.42f, 1}, -9, render::ShapeKind::RoundedRect, 0.15f);
    }
    Shape(set, "Plant", {7.2f, -2.3f}, {1.2f, 1.8f}, Color{0.3f, 0.6f, 0.4f, 1}, -8, render::ShapeKind::Circle);
    Shape(set, "Pot", {7.2f, -3.3f}, {0.9f, 0.8f}, Color{0.75f, 0.4f, 0.3f, 1}, -7, render::ShapeKind::RoundedRect, 0.1f);
}

}  // namespace

void BuildUptownCafe(Scene& scene) {
    const auto db = LoadData(Name);
    auto& cam = AddCamera(scene, 5, Palette::Night);
    GameObject& root = scene.CreateObject(Name);
    auto& ctx = root.AddComponent<UptownCafe>();
    ctx.kamera = &cam;
    ctx.database = db;
    ctx.parentScene = "Harlem";
    auto& camera = cam.gameObject().AddComponent<Svc::CameraController>();
    camera.kamera = &cam;
    camera.cameraBounds = {{-3.5f, 0, 0}, {9.5f, 5, 5}};
    camera.timeToStop = 0.35f;

    Room(scene);
    GameObject& maya = BuildCharacter(scene, "Maya", "Maya", {-1.0f, -3.2f}, Color{0.95f, 0.6f, 0.3f, 1});
    GameObject& reina = BuildCharacter(scene, "Reina", "Reina", {1.6f, -3.2f}, Color{0.75f, 0.2f, 0.35f, 1});
    auto& latte = BuildShortTaskSpot(scene, "LatteSpot", {-7.6f, -1.0f}, Need<SO::Task>(*db, Name, "cafe_latte_art"));
    auto& tables = BuildShortTaskSpot(scene, "TablesSpot", {2.1f, -1.2f}, Need<SO::Task>(*db, Name, "cafe_wipe_tables"));
    auto& player = AddWorldAvatar(scene, "Player", {-2.6f, -3.3f, 0}, 3);
    player.transform().SetLocalScale({0.8f, 0.8f, 1});

    GameObject& canvas = AddCanvas(scene, "Canvas", 5);
    auto& banner = BuildBanner(canvas);
    auto& pointer = BuildEdgePointer(canvas);
    auto& dialogue = BuildDialogueBox(scene, 20);
    auto& tasks = BuildTaskPanels(scene, 30);
    GameObject& services = scene.CreateObject("Services", &root);
    auto& places = services.AddComponent<Svc::PlaceController>();

    banner.tutorialStory = std::make_shared<SO::TutorialStory>(db->Story());
    for (const char* id : {"UptownCafe", "RooftopGym", "StreetMarket", "Studio12"})
        if (auto place = db->Find<SO::Location>(id)) banner.otherLocations.push_back(place);
    for (size_t i = 0; i < db->Characters().Size(); ++i) dialogue.allCharacters.push_back(db->Characters().At(i));
    for (size_t i = 0; i < db->Rivals().Size(); ++i) dialogue.allRivals.push_back(db->Rivals().At(i));

    ctx.location = Need<SO::Location>(*db, Name, Name);
    ctx.firstVisit = Need<SO::Dialogue>(*db, Name, "cafe_first_visit");
    ctx.afterFirstTaskDone = Need<SO::Dialogue>(*db, Name, "cafe_after_first_task");
    ctx.quest20 = Need<SO::Dialogue>(*db, Name, "quest20");
    ctx.firstTask = Need<SO::Task>(*db, Name, "cafe_first_task");
    ctx.mayaData = Need<SO::NPCharacter>(*db, Name, "maya");
    ctx.mayaIntro = db->Find<SO::Dialogue>("maya_intro");
    ctx.mayaPostIntro = db->Find<SO::Dialogue>("maya_post_intro");
    ctx.mayaDaily = Need<SO::Dialogue>(*db, Name, "maya_daily");
    ctx.shortTasks = {&latte.gameObject(), &tables.gameObject()};
    ctx.maya = &maya;
    ctx.reina = &reina;
    ctx.services = {&camera, &player, &dialogue, &banner, &tasks, &places, &pointer};
    const HudParts hud = BuildHud(scene, ctx);
    ctx.back = &hud.info.backButton->gameObject();
    ctx.phone = &hud.info.phoneButton->gameObject();
    ctx.pointBack = &BackPointer(hud.canvas);
}

}  // namespace Tessarin::Corvantine::Scenes
