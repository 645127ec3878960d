/*
 * Assembles the opening cutscene as still panels built from plain shapes, then hands the moving
 * pieces to one SimpleCutsceneUI component. BuildCutscene creates that component first, because
 * the four panel builders store pointers to their clouds, towns, train and phone in it as they go.
 * The panels share one canvas and are looked up again by name once they all exist. A black overlay
 * and a dialogue box complete the scene. Nothing is animated here; the code only sets starting
 * positions and wires references.
 */
#include "game/scenes/CutsceneScene.h"

#include "game/gameplay/contexts/SimpleCutsceneUI.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/scenes/PlacePrefabs.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Contexts::SimpleCutsceneUI;
using render::ShapeKind;

namespace {
constexpr Color Dusk{0.98f, 0.62f, 0.45f, 1};
constexpr Color DuskTop{0.42f, 0.28f, 0.55f, 1};
constexpr Color NightTop{0.05f, 0.04f, 0.12f, 1};
constexpr Color Window{1, 0.86f, 0.45f, 1};

// Positions are offsets from the parent's centre, since both anchors are 0.5. The returned rect
// gives access to its game object, which is how callers nest further shapes inside a container and
// move them as one.
ui::RectTransform& Shape(GameObject& parent, const std::string& name, Color color, Vec2 pos, Vec2 size,
                         ShapeKind kind = ShapeKind::Rect, float radius = 0) {
    return AddRect(AddDecoration(parent, name, color, kind, radius)).Anchor({0.5f, 0.5f}, pos, size);
}

// The top colour goes in through AddDecoration, but the bottom one has to be set on the Image
// afterwards as its second gradient colour.
GameObject& Panel(GameObject& canvas, const std::string& name, Color top, Color bottom) {
    GameObject& root = AddDecoration(canvas, name, top, ShapeKind::Gradient);
    root.GetComponent<ui::Image>()->color2 = bottom;
    return root;
}

// A strip of clouds wider than the screen; it drifts to the right.
ui::RectTransform& Clouds(GameObject& panel, const std::string& name, float y) {
    // The strip itself is transparent and only carries the clouds. It starts far to the left:
    // cloud 0 sits at -1750 - 2100 = -3850 in the panel and cloud 11 at -1750 + 2080 = 330, so
    // most clouds wait off to the left, ready to come in as the strip moves right.
    ui::RectTransform& strip = Shape(panel, name, ClearWhite, {-1750, y}, {4600, 200});
    for (int i = 0; i < 12; ++i)
        Shape(strip.gameObject(), "Cloud" + std::to_string(i), White55, {-2100 + i * 380.0f, (i % 3) * 40.0f - 40},
              {260 + (i % 2) * 90.0f, 90}, ShapeKind::RoundedRect, 45);
    return strip;
}

// baseY is the line the towers stand on, not their centre, so each tower is raised by half its
// height. With baseY -700 and scale 1.1 the first is 520 * 1.1 = 572 high and centred at -414,
// which puts its foot back at -700. The nine towers run from -960 to 960 with gaps of 40, which
// fits the 2200 wide containers passed in.
void Skyline(GameObject& parent, Color body, float baseY, float scale, bool windows) {
    const float heights[] = {520, 760, 430, 900, 610, 700, 480, 820, 560};
    for (int i = 0; i < 9; ++i) {
        const float h = heights[i] * scale;
        const Vec2 pos{-960 + i * 240.0f, baseY + h / 2};
        auto& tower = Shape(parent, "Tower" + std::to_string(i), body, pos, {200, h});
        if (!windows) continue;
        // Integer division makes two rows of two: w 0 and 1 lie 80 below the tower's top, w 2 and
        // 3 lie 200 below it, at x -35 and 35. Windows are children of the tower, so they are
        // measured from its centre.
        for (int w = 0; w < 4; ++w)
            Shape(tower.gameObject(), "Window" + std::to_string(w), Window,
                  {(w % 2) * 70.0f - 35, h / 2 - 80 - (w / 2) * 120.0f}, {40, 60});
    }
}

void BuildPanel1(GameObject& canvas, SimpleCutsceneUI& cut) {
    GameObject& panel = Panel(canvas, "Event1", DuskTop, Dusk);
    Shape(panel, "Sun", Sunlight, {260, 420}, {300, 300}, ShapeKind::Circle);
    cut.clouds0 = &Clouds(panel, "Clouds0", 640);
    ui::RectTransform& town = Shape(panel, "HomeTown", Clear, {-700, -250}, {1600, 900});
    cut.event1Image = &town;
    Shape(town.gameObject(), "Ground", Color{0.33f, 0.45f, 0.32f, 1}, {0, -330}, {1600, 240});
    // The heights interlock: a house ends at -90 - 120 = -210, which is also the bottom of its
    // door and the top of the ground (-330 + 120). The roof's lower edge at 25 overlaps the wall's
    // top at 30, so no gap shows between them.
    for (int i = 0; i < 5; ++i) {
        const float x = -620 + i * 300.0f;
        Shape(town.gameObject(), "House" + std::to_string(i), Color{0.75f - i * 0.05f, 0.55f, 0.5f, 1}, {x, -90},
              {220, 240});
        Shape(town.gameObject(), "Roof" + std::to_string(i), Color{0.45f, 0.22f, 0.25f, 1}, {x, 60}, {250, 70},
              ShapeKind::RoundedRect, 20);
        Shape(town.gameObject(), "Door" + std::to_string(i), Color{0.3f, 0.2f, 0.2f, 1}, {x, -160}, {60, 100});
    }
    Shape(town.gameObject(), "Bus", Color{0.95f, 0.78f, 0.25f, 1}, {420, -260}, {420, 150}, ShapeKind::RoundedRect, 30);
    Shape(town.gameObject(), "BusWindows", Color{0.55f, 0.75f, 0.9f, 1}, {420, -230}, {360, 50});
}

void BuildPanel2(GameObject& canvas, SimpleCutsceneUI& cut) {
    GameObject& panel = Panel(canvas, "Event2", Color{0.35f, 0.55f, 0.85f, 1}, Color{0.85f, 0.9f, 0.95f, 1});
    cut.clouds1 = &Clouds(panel, "Clouds1", 560);
    // The towers stand on the container's bottom edge, -300, and the tallest is 900 * 0.6 = 540
    // high, so the skyline stays inside the 600 high box.
    ui::RectTransform& city = Shape(panel, "FarCity", Clear, {-70, 0}, {2200, 600});
    Skyline(city.gameObject(), Color{0.55f, 0.62f, 0.78f, 1}, -300, 0.6f, false);
    cut.event2ImageB = &city;
    ui::RectTransform& train = Shape(panel, "Train", Clear, {-300, -420}, {1500, 300});
    Shape(train.gameObject(), "Rails", Color{0.3f, 0.3f, 0.35f, 1}, {0, -140}, {2600, 24});
    // Cars 440 wide every 480 leave gaps of 40. They and the rails belong to the transparent Train
    // container, so moving that one rect carries everything along.
    for (int i = 0; i < 3; ++i) {
        auto& car = Shape(train.gameObject(), "Car" + std::to_string(i), Cherry, {-480 + i * 480.0f, 0}, {440, 230},
                          ShapeKind::RoundedRect, 40);
        Shape(car.gameObject(), "Windows", Color{0.95f, 0.95f, 0.85f, 1}, {0, 30}, {360, 70});
    }
    cut.event2ImageA = &train;
}

void BuildPanel3(GameObject& canvas, SimpleCutsceneUI& cut) {
    GameObject& panel = Panel(canvas, "Event3", NightTop, Color{0.28f, 0.12f, 0.35f, 1});
    Shape(panel, "Moon", Moonlight, {300, 600}, {220, 220}, ShapeKind::Circle);
    ui::RectTransform& city = Shape(panel, "CityNight", Clear, {0, -200}, {2200, 1400});
    Skyline(city.gameObject(), Twilight, -700, 1.1f, true);
    cut.event3Image = &city;
}

void BuildPanel4(GameObject& canvas, SimpleCutsceneUI& cut) {
    GameObject& panel = Panel(canvas, "Event4", Color{0.20f, 0.12f, 0.32f, 1}, Pink.WithAlpha(1));
    cut.clouds2 = &Clouds(panel, "Clouds2", 620);
    const Color layers[] = {Color{0.45f, 0.25f, 0.5f, 1}, Color{0.3f, 0.16f, 0.38f, 1}, Color{0.16f, 0.08f, 0.24f, 1}};
    // Each later layer is darker, larger and set lower: scales 0.7, 0.85 and 1.0 at y -250, -340
    // and -430. Only the last has windows. event4Images keeps this order, so an index there means
    // the same layer as here.
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& layer =
            Shape(panel, "Layer" + std::to_string(i), Clear, {0, -250.0f - i * 90}, {2200, 1200});
        Skyline(layer.gameObject(), layers[i], -600 + i * 60.0f, 0.7f + i * 0.15f, i == 2);
        cut.event4Images.emplace_back(&layer);
    }
    ui::RectTransform& window = Shape(panel, "ApartmentWindow", Color{0.95f, 0.85f, 0.6f, 0.25f}, {0, 200}, {640, 760},
                                      ShapeKind::RoundedRect, 30);
    cut.event4ImageA = &window;
    // The phone starts 900 below the panel's centre, and its screen is a child so that the two
    // travel together.
    ui::RectTransform& phone =
        Shape(panel, "Phone", Color{0.1f, 0.1f, 0.14f, 1}, {0, -900}, {300, 540}, ShapeKind::RoundedRect, 40);
    Shape(phone.gameObject(), "Screen", Pink, {0, 0}, {260, 460}, ShapeKind::RoundedRect, 24);
    cut.event4ImageB = &phone;
}
}  // namespace

void BuildCutscene(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("SimpleCutsceneUI");
    auto& cut = root.AddComponent<SimpleCutsceneUI>();
    cut.kamera = &cam;
    const auto world = SceneData(scene.name()).World();
    // An entry is pushed for each id even when the world failed to load, so a story's index keeps
    // matching its panel's number.
    for (const char* id : {"cutscene_1", "cutscene_2", "cutscene_3", "cutscene_4"})
        cut.stories.push_back(world ? world->Find<Core::Data::SO::Dialogue>(id) : nullptr);

    GameObject& canvas = AddCanvas(scene, "Canvas", 10);
    BuildPanel1(canvas, cut);
    BuildPanel2(canvas, cut);
    BuildPanel3(canvas, cut);
    BuildPanel4(canvas, cut);
    // These names must match the ones the panel builders pass to Panel, and the lookup has to come
    // after all four have run.
    cut.eventParents = {canvas.Find("Event1"), canvas.Find("Event2"), canvas.Find("Event3"), canvas.Find("Event4")};
    // Added after the panels so that it lies over them. It starts with alpha 0 and lets pointer
    // input through.
    GameObject& overlay = AddDecoration(canvas, "BlackOverlay", Color::Black());
    auto& group = overlay.AddComponent<ui::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    cut.blackOverlay = &group;

    auto& dialogue = BuildDialogueBox(scene, 20);
    // Each entry shares ownership of the whole database while pointing at one character, so the
    // data outlives the local world pointer.
    if (world)
        for (size_t i = 0; i < world->Characters().Size(); ++i)
            dialogue.allCharacters.emplace_back(world, world->Characters().At(i).get());
    cut.services = {&dialogue};
}

}  // namespace Tessarin::Corvantine::Scenes
