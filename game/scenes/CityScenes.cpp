/*
 * Builds the two map screens. Harlem is a scrolling street: Door turns a row of the fronts table
 * into a tappable shop front with a marker, and the map context gets the doors, the checklist
 * places, the city name plate and the services. Cities is a small map with a pin for the Harlem
 * city, added if the database has it. Both load their place data first, since doors and pins are
 * looked up in it, and both finish with BuildHud once the context is filled.
 */
#include "game/scenes/CityScenes.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/PlaceIndicator.h"
#include "game/gameplay/contexts/Cities.h"
#include "game/gameplay/contexts/Harlem.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/PlacePrefabs.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Components::PlaceIndicator;
namespace SO = Core::Data::SO;
namespace Svc = Gameplay::Services;

namespace {

// Half the street's length, used alike for the camera's bounds, its starting x and the drawn set,
// so the three stay in agreement.
constexpr float MapHalfWidth = 12.5f;

// Marker colours by the place's type (Apartment, Salon, Boutique, Beauty, Charm, Talent, Sporty).
const std::vector<Color>& TypeColors() {
    // Made on the first call and shared from then on. The position in the list is the place's
    // type, so a new type has to be added at its own index.
    static const std::vector<Color> colors{{0.45f, 0.75f, 1, 1},    {0.95f, 0.55f, 0.85f, 1}, {0.95f, 0.36f, 0.62f, 1},
                                           {1, 0.6f, 0.7f, 1},      {1, 0.8f, 0.25f, 1},      {0.6f, 0.5f, 1, 1},
                                           {0.45f, 0.85f, 0.55f, 1}};
    return colors;
}

// One row of the street. The object name is also the tap identifier, and locationId is the key
// looked up in the database.
struct Front {
    const char* object;
    const char* locationId;
    const char* sign;
    float x;
    Color color;
};

// A shop front on the street: facade, awning, the door (the tap), the sign and a marker.
PlaceIndicator& Door(const SetArea& area, const Core::Data::GameDatabase& db, const Front& f) {
    GameObject& door = area.scene.CreateObject(f.object);
    door.transform().SetLocalPosition({f.x, -2.05f, 0});
    // The scale applies to the children too: a facade of 2.8 comes out about 2.02 wide. With doors
    // 3.1 apart that leaves roughly a unit of street between neighbours.
    door.transform().SetLocalScale({0.72f, 0.72f, 1});
    door.layer = physics::LayerMask::Clickable;
    Shape(area, "Facade", {0, 0.9f}, {2.8f, 3.6f}, f.color, -20, render::ShapeKind::Rect, std::nullopt, &door);
    Shape(area, "Awning", {0, 2.3f}, {3.0f, 0.5f}, Palette::Linen, -19, render::ShapeKind::RoundedRect, std::nullopt,
          &door);
    Shape(area, "Entrance", {0, -0.2f}, {1.2f, 1.8f}, Color{0.15f, 0.10f, 0.12f, 1}, -18,
          render::ShapeKind::RoundedRect, std::nullopt, &door);
    auto& sign = Sign(area, "Sign", f.sign, {0, 1.5f}, 0.3f, Color::White(), &door);
    sign.size = {2.7f, 0.5f};
    sign.sortingOrder = -17;
    auto& box = door.AddComponent<physics::BoxCollider2D>();
    // Same size and offset as the facade, so the whole front takes the tap and not just the
    // entrance. The marker floats above the box and is not part of it.
    box.size = {2.8f, 3.6f};
    box.offset = {0, 0.9f};
    door.AddComponent<Gameplay::Components::ClickTarget>().identifier = f.object;
    // The marker is an object of its own with the bubble inside. The indicator gets both: the
    // object as its indicator and the bubble as its icon.
    GameObject& marker = area.scene.CreateObject("Marker", &door);
    marker.transform().SetLocalPosition({0, 3.3f, 0});
    auto& bubble = Shape(area, "Bubble", {0, 0}, {0.7f, 0.7f}, Color::White(), 8, render::ShapeKind::Circle,
                         std::nullopt, &marker);
    auto& indicator = door.AddComponent<PlaceIndicator>();
    indicator.indicator = &marker;
    // May find nothing. The door is still built, with an empty location, and the error is logged
    // unless IsUnread holds for the database, in which case the lookup could not be expected to
    // succeed.
    indicator.location = db.Find<SO::Location>(f.locationId);
    if (!indicator.location && !IsUnread(db))
        Log::Error(std::string("Harlem: the place '") + f.locationId + "' is missing");
    indicator.icons = TypeColors();
    indicator.icon = &bubble;
    return indicator;
}

}  // namespace

void BuildHarlem(Scene& scene) {
    auto db = LoadPlaceData("Harlem");
    auto& cam = AddCamera(scene, 5, Color{0.35f, 0.45f, 0.75f, 1});
    GameObject& root = scene.CreateObject("Harlem");
    auto& map = root.AddComponent<Gameplay::Contexts::Harlem>();
    map.kamera = &cam;
    map.parentScene = "Cities";
    map.city = db->Find<SO::City>("Harlem");
    // The view starts from the right end of the street rather than from its middle.
    map.initialCameraX = MapHalfWidth;
    auto& camera = cam.gameObject().AddComponent<Svc::CameraController>();
    camera.kamera = &cam;
    camera.cameraBounds = {{0, 0, 0}, {MapHalfWidth, 5, 5}};
    camera.timeToStop = 0.35f;

    GameObject& set = scene.CreateObject("Set");
    const SetArea area{scene, set, MapHalfWidth};
    DrawStreet(area, StreetLook{Color{0.98f, 0.70f, 0.55f, 1}, Color{0.55f, 0.45f, 0.80f, 1}});
    const Front fronts[] = {
        {"ApartmentDoor", "HarlemApartment", "HOME", -1.4f, Color{0.55f, 0.35f, 0.30f, 1}},
        {"CafeDoor", "UptownCafe", "UPTOWN CAFE", 1.7f, Color{0.75f, 0.45f, 0.25f, 1}},
        {"GymDoor", "RooftopGym", "ROOFTOP GYM", -4.5f, Color{0.30f, 0.45f, 0.60f, 1}},
        {"MarketDoor", "StreetMarket", "MARKET", 4.8f, Color{0.35f, 0.55f, 0.35f, 1}},
        {"StudioDoor", "Studio12", "STUDIO 12", -7.6f, Color{0.30f, 0.25f, 0.45f, 1}},
        {"BoutiqueDoor", "VogueBoutique", "VOGUE", 7.9f, Color{0.70f, 0.30f, 0.50f, 1}},
        {"SalonDoor", "BlossomSalon", "BLOSSOM SALON", -10.7f, Color{0.85f, 0.50f, 0.65f, 1}},
    };
    std::vector<PlaceIndicator*> doors;
    // Doors are created in table order, so an index in this list is the row's index in fronts.
    for (const auto& f : fronts) doors.push_back(&Door(area, *db, f));
    for (auto* d : doors) map.allDoors.emplace_back(d);
    // Picked by row number: 0 is the home, 1 the cafe, 5 the boutique and 6 the salon. New rows
    // belong at the end of the table, or these four have to be adjusted.
    map.apartment = doors[0];
    map.cafe = doors[1];
    map.boutiqe = doors[5];
    map.salon = doors[6];
    // Ids the database does not know are passed over without a message. The banner takes this list
    // further down, so it must be complete by then.
    for (const auto& id : HarlemChecklist())
        if (auto place = db->Find<SO::Location>(id)) map.otherLocations.push_back(place);

    GameObject& canvas = AddCanvas(scene, "Canvas", 5);
    GameObject& plate = AddPanel(canvas, "CityName", Palette::Card, render::ShapeKind::RoundedRect, 40);
    AddRect(plate).Anchor({0.5f, 0}, {0, 120}, {560, 130});
    // Starts out empty; the map keeps the label so that the name can be put in later.
    auto& name = AddLabel(plate, "Label", "", 64);
    name.bold = true;
    AddRect(name.gameObject()).Stretch();
    map.labelCityName = &name;
    map.cityName = plate.GetComponent<ui::RectTransform>();
    auto& banner = BuildBanner(canvas);
    // The banner gets a story object of its own, made from the database's story.
    banner.tutorialStory = std::make_shared<SO::TutorialStory>(db->Story());
    banner.otherLocations = map.otherLocations;
    // Needs the banner's locations, so it follows their assignment.
    FitChecklist(banner);
    auto& pointer = BuildEdgePointer(canvas);
    GameObject& services = scene.CreateObject("Services", &root);
    auto& places = services.AddComponent<Svc::PlaceController>();
    // Assigning replaces the whole list, so a service added to it before this point would be lost.
    map.services = {&camera, &places, &pointer, &banner};
    BuildHud(scene, map);
}

void BuildCities(Scene& scene) {
    auto db = LoadPlaceData("Cities");
    auto& cam = AddCamera(scene, 5, Color{0.12f, 0.16f, 0.30f, 1});
    GameObject& root = scene.CreateObject("Cities");
    auto& map = root.AddComponent<Gameplay::Contexts::Cities>();
    map.kamera = &cam;
    // No parent of its own: its back leads to the district that opened it.
    GameObject& set = scene.CreateObject("Set");
    const SetArea area{scene, set, 3};
    Shape(area, "Sea", {0, 0}, {12, 12}, Color{0.18f, 0.30f, 0.55f, 1}, -30, render::ShapeKind::Rect,
          Color{0.10f, 0.18f, 0.38f, 1});
    // The land ends above the phone button in the corner; the title stays below the HUD's bar
    // and back button even when they move down for the ad banner.
    Shape(area, "Land", {0, -0.8f}, {5.0f, 5.0f}, Color{0.35f, 0.55f, 0.40f, 1}, -29, render::ShapeKind::RoundedRect);
    // Sits at y 2.2, above the land, whose top edge is at 1.7.
    Sign(area, "Title", "Choose your city", {0, 2.2f}, 0.42f).sortingOrder = 5;
    if (auto harlem = db->Find<SO::City>("Harlem")) {
        GameObject& pin = scene.CreateObject("HarlemCity");
        pin.layer = physics::LayerMask::Clickable;
        pin.transform().SetLocalPosition({0, -0.2f, 0});
        Shape(area, "Pin", {0, 0}, {1.6f, 1.6f}, Palette::Pink, 3, render::ShapeKind::Circle, std::nullopt, &pin);
        Sign(area, "Name", harlem->DisplayName, {0, -1.2f}, 0.45f, Color::White(), &pin).sortingOrder = 5;
        // Slightly larger than the drawn pin, whose radius is 0.8, so a tap just outside the edge
        // still counts. The name below the pin is outside the circle.
        pin.AddComponent<physics::CircleCollider2D>().radius = 0.9f;
        // The city and its pin are added together, so the same index in both lists means the same
        // city.
        map.cities.push_back(harlem);
        map.cityChoices.emplace_back(&pin);
    }
    BuildHud(scene, map);
}

}  // namespace Tessarin::Corvantine::Scenes
