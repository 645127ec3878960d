/*
 * Builds the cafe: the room with its counter and window tables, Maya with her three talks, Reina,
 * two short-task spots and the friendship popup. These go in between BeginPlace and FinishPlace,
 * and the cafe context is wired up last with dialogues, the first task, characters, task spots and
 * HUD parts. Positions in the furniture code and in the builder belong together, since the task
 * spots hang over the counter and the tables.
 */
#include "game/scenes/CafeScene.h"

#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/gameplay/contexts/UptownCafe.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopPlaceArt.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace ShopArt;
using Gameplay::Contexts::UptownCafe;
namespace SO = Core::Data::SO;
using render::ShapeKind;

namespace {

constexpr const char* Name = "UptownCafe";

// The counter on the left, where the first-visit pan starts, and the window tables on the right.
void Furnish(PlaceKit& kit) {
    DrawRoom(kit, RoomLook{Color{0.93f, 0.78f, 0.62f, 1}, Color{0.80f, 0.60f, 0.46f, 1}, Color{0.46f, 0.30f, 0.22f, 1},
                           Color{0.32f, 0.20f, 0.15f, 1}, Cream, 0});
    // Wider than the place by 4 units at each end: a half width of 12 gives 32, from x -16 to 16,
    // so the panelling runs on past the edges.
    Shape(kit, "Wainscot", {0, -2.2f}, {kit.halfWidth * 2 + 8, 1.4f}, Wood, -18);
    Sign(kit, "CafeSign", "UPTOWN CAFE", {-9, 0.3f}, 0.5f, Ink);
    for (int i = 0; i < 6; ++i) {
        // Lamps hang from x -12 to 6. A cord ends at y 4.0 and its lamp reaches up to about 4.1
        // with a higher order, so the lamp hides the cord's end.
        const float x = -12.0f + static_cast<float>(i) * 3.6f;
        Shape(kit, "Cord" + std::to_string(i), {x, 4.6f}, {0.05f, 1.2f}, Ink, -15);
        Shape(kit, "Lamp" + std::to_string(i), {x, 3.9f}, {0.8f, 0.45f}, Gold, -14, ShapeKind::Circle);
    }
    // The counter: espresso machine, cups and the chalk menu.
    Shape(kit, "Counter", {-9, -2.2f}, {6.5f, 2.0f}, DarkWood, -12, ShapeKind::RoundedRect);
    Shape(kit, "CounterTop", {-9, -1.15f}, {6.8f, 0.25f}, Cream, -11);
    Shape(kit, "Espresso", {-10.6f, -0.4f}, {1.6f, 1.3f}, Steel, -10, ShapeKind::RoundedRect);
    Shape(kit, "Spout", {-10.6f, -0.95f}, {0.3f, 0.3f}, Ink, -9);
    for (int i = 0; i < 3; ++i)
        Shape(kit, "Cup" + std::to_string(i), {-8.9f + static_cast<float>(i) * 0.6f, -0.8f}, {0.4f, 0.45f}, Cream, -10,
              ShapeKind::RoundedRect);
    // Low on the wall, below where the story banner rests while an ad banner shows above.
    Shape(kit, "MenuBoard", {-9, 1.25f}, {4.4f, 0.95f}, Color{0.15f, 0.22f, 0.18f, 1}, -13, ShapeKind::RoundedRect);
    // Sign returns the text it made, and its order is set to one above the board's -13 so that the
    // letters show. The two lines sit 0.21 above and below the board's centre at y 1.25.
    Sign(kit, "MenuTitle", "MENU", {-9, 1.46f}, 0.3f, Cream).sortingOrder = -12;
    Sign(kit, "MenuItems", "latte 3  tea 2  cake 4", {-9, 1.04f}, 0.25f, Cream).sortingOrder = -12;
    // The window tables.
    for (int i = 0; i < 2; ++i) {
        // The tables stand at x -3.6 and 2.8. Chairs, leg and top have orders -9, -8 and -7, so
        // the top covers the upper end of the leg.
        const float x = -3.6f + static_cast<float>(i) * 6.4f;
        const std::string n = "Table" + std::to_string(i);
        Shape(kit, n + "Window", {x, 1.5f}, {2.8f, 2.6f}, Color{0.55f, 0.75f, 0.95f, 1}, -16, ShapeKind::Rect,
              Color{0.98f, 0.80f, 0.62f, 1});
        Shape(kit, n + "Leg", {x, -2.4f}, {0.25f, 1.5f}, DarkWood, -8);
        Shape(kit, n + "Top", {x, -1.65f}, {2.4f, 0.25f}, Wood, -7, ShapeKind::RoundedRect);
        Shape(kit, n + "ChairL", {x - 1.5f, -2.6f}, {0.7f, 1.1f}, Palette::Terracotta, -9, ShapeKind::RoundedRect);
        Shape(kit, n + "ChairR", {x + 1.5f, -2.6f}, {0.7f, 1.1f}, Palette::Terracotta, -9, ShapeKind::RoundedRect);
    }
    Shape(kit, "Plant", {7.4f, -1.8f}, {1.3f, 1.9f}, Palette::Foliage, -8, ShapeKind::Circle);
    // Overlaps the bottom of the plant and is one order higher, so the leaves seem to grow out of
    // it.
    Shape(kit, "Pot", {7.4f, -2.8f}, {0.9f, 0.8f}, Color{0.75f, 0.4f, 0.3f, 1}, -7, ShapeKind::RoundedRect);
}

}  // namespace

void BuildUptownCafe(Scene& scene) {
    PlaceOptions options;
    options.halfWidth = 12;
    auto [kit, cafe] = BeginPlace<UptownCafe>(scene, Name, options);
    Furnish(kit);

    auto& maya = AddMaya(kit, {-0.6f, -3.1f});
    SetTalks(kit, maya, "maya_intro", "maya_post_intro", "maya_daily");
    auto& reina = AddReina(kit, {1.7f, -3.1f});
    // Over the last cup on the counter, which stands at x -7.7.
    auto& latte = AddShortTask(kit, "LatteSpot", {-7.6f, -0.5f}, "cafe_latte_art");
    // High enough to stay clear of Reina, who stands below it at step 26.
    auto& tables = AddShortTask(kit, "TablesSpot", {1.3f, 0.8f}, "cafe_wipe_tables");
    // Shares Maya's x, so it appears above her.
    AddFriendshipPopup(kit, "FriendshipPoint", {-0.6f, 0.2f});
    FinishPlace(kit);

    cafe->firstVisit = NeedAsset<SO::Dialogue>(kit, "cafe_first_visit");
    cafe->afterFirstTaskDone = NeedAsset<SO::Dialogue>(kit, "cafe_after_first_task");
    cafe->quest20 = NeedAsset<SO::Dialogue>(kit, "quest20");
    cafe->firstTask = NeedAsset<SO::Task>(kit, FirstTaskId);
    // The context gets the spots' game objects, not the components AddShortTask returns.
    cafe->shortTasks = {&latte.gameObject(), &tables.gameObject()};
    // Maya is kept as her component, while Reina on the next line is kept as a game object.
    cafe->maya = &maya;
    cafe->reina = &reina.gameObject();
    if (kit.hud) {
        cafe->back = &kit.hud->info.backButton->gameObject();
        cafe->phone = &kit.hud->info.phoneButton->gameObject();
        // The pointer to the back button is made inside the HUD, so it exists only when there is
        // one.
        cafe->pointBack = &BackPointer(kit.hud->top);
    }
}

}  // namespace Tessarin::Corvantine::Scenes
