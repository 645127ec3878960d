#pragma once
// Read first: the kit every place builder calls, so that all places are put together alike.
//  1. BeginPlace<T>(scene, locationId, options): the data, the camera with its pan service, the
//     place's context T on a root named for the place, and the place's own canvas.
//  2. Draw the place with DrawRoom / DrawStreet and Shape / Sign for its props.
//  3. Add its doors, characters, rival, short-task spots and screen buttons.
//  4. FinishPlace(kit, ...): the avatar, dialogue box, banner, task panels, markers, edge
//     pointer, pickup template, friendship popup and the HUD, wired into the services in the
//     order the places expect (camera, avatar, dialogue, banner, tasks, markers, pointer, HUD).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/GameDatabase.h"
#include "game/gameplay/contexts/Location.h"
#include "game/scenes/HudPrefab.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {
class ClickTaskTarget;
class NPCharacter;
class RivalCharacter;
}  // namespace Tessarin::Corvantine::Gameplay::Components
namespace Tessarin::Corvantine::Gameplay::Services {
class CameraController;
class DialogueController;
class Human;
class NotificationController;
class PlaceController;
class PointerHandler;
class TaskHandler;
}  // namespace Tessarin::Corvantine::Gameplay::Services

namespace Tessarin::Corvantine::Scenes {

struct PlaceOptions {
    float halfWidth = 8;  // how far the camera may pan either side of 0
    engine::Color background{0.10f, 0.08f, 0.16f, 1};
    std::string parentScene = "Harlem";  // where the place leads back to when loaded alone
};

struct PlaceKit {
    engine::Scene& scene;
    std::shared_ptr<const Core::Data::GameDatabase> db;
    Gameplay::Contexts::Location& context;
    engine::render::Camera& camera;
    Gameplay::Services::CameraController& cameraController;
    engine::GameObject& set;     // the world props
    engine::GameObject& canvas;  // the place's own screen canvas (banner, pointer, its buttons)
    float halfWidth;
    // Filled by FinishPlace.
    Gameplay::Services::Human* player = nullptr;
    Gameplay::Services::DialogueController* dialogue = nullptr;
    Gameplay::Services::NotificationController* banner = nullptr;
    Gameplay::Services::TaskHandler* tasks = nullptr;
    Gameplay::Services::PlaceController* places = nullptr;
    Gameplay::Services::PointerHandler* pointer = nullptr;
    std::optional<HudParts> hud;
};

// The story's first task, taken in the cafe; no place's task panels let it be aborted.
inline constexpr char FirstTaskId[] = "cafe_first_task";

// The places the banner's checklist and the district's `otherLocations` hold.
const std::vector<std::string>& HarlemChecklist();

// Loads the game data once per scene; a broken data set is logged and gives an empty one.
// The world a place or map is built from. When it cannot be read that is said once, and the
// scene is built from UnreadWorld(): lookups in it find nothing without a further error each.
std::shared_ptr<const Core::Data::GameDatabase> LoadPlaceData(const std::string& sceneName);
const std::shared_ptr<const Core::Data::GameDatabase>& UnreadWorld();
// True for the world of a scene whose data could not be read (already reported once).
inline bool IsUnread(const Core::Data::GameDatabase& world) { return &world == UnreadWorld().get(); }

PlaceKit BeginPlaceWith(engine::Scene& scene, Gameplay::Contexts::Location& context, const std::string& locationId,
                        const PlaceOptions& options);
template <class T>
std::pair<PlaceKit, T*> BeginPlace(engine::Scene& scene, const std::string& locationId,
                                   const PlaceOptions& options = {}) {
    engine::GameObject& root = scene.CreateObject(locationId);
    T& context = root.AddComponent<T>();
    return {BeginPlaceWith(scene, context, locationId, options), &context};
}

// Where a set is drawn: maps use it without a place.
struct SetArea {
    engine::Scene& scene;
    engine::GameObject& set;
    float halfWidth;
};
inline SetArea AreaOf(PlaceKit& kit) { return {kit.scene, kit.set, kit.halfWidth}; }
engine::render::SpriteRenderer& Shape(const SetArea& area, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size, engine::Color color, int order,
                                      engine::render::ShapeKind kind = engine::render::ShapeKind::Rect,
                                      std::optional<engine::Color> color2 = std::nullopt,
                                      engine::GameObject* parent = nullptr);
engine::render::WorldText& Sign(const SetArea& area, const std::string& name, const std::string& text,
                                engine::Vec2 position, float fontSize, engine::Color color = engine::Color::White(),
                                engine::GameObject* parent = nullptr);

// A shape of the set: `kind` from the palette's shapes, a gradient when color2 differs.
engine::render::SpriteRenderer& Shape(PlaceKit& kit, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                      engine::Color color, int order,
                                      engine::render::ShapeKind kind = engine::render::ShapeKind::Rect,
                                      std::optional<engine::Color> color2 = std::nullopt,
                                      engine::GameObject* parent = nullptr);
engine::render::WorldText& Sign(PlaceKit& kit, const std::string& name, const std::string& text, engine::Vec2 position,
                                float fontSize, engine::Color color = engine::Color::White(),
                                engine::GameObject* parent = nullptr);

struct RoomLook {
    engine::Color wallTop, wallBottom, floorNear, floorFar;
    engine::Color trim{0.95f, 0.90f, 0.85f, 1};
    int windows = 2;
    engine::Color window{0.55f, 0.75f, 0.95f, 1};  // the sky outside
};
// Wall, floor, skirting and windows across the whole pan.
void DrawRoom(PlaceKit& kit, const RoomLook& look);

struct StreetLook {
    engine::Color skyTop, skyBottom;
    engine::Color pavement{0.55f, 0.52f, 0.58f, 1};
    engine::Color road{0.22f, 0.21f, 0.26f, 1};
};
// Sky, a row of buildings, pavement and road across the whole pan.
void DrawStreet(const SetArea& area, const StreetLook& look);
inline void DrawStreet(PlaceKit& kit, const StreetLook& look) { DrawStreet(AreaOf(kit), look); }

// A tappable door with its sign and a marker over it; `identifier` is its ClickTarget
// ("Exit", "Wardrobe", "HairSalon", ...).
engine::GameObject& AddDoor(PlaceKit& kit, const std::string& name, const std::string& identifier,
                            engine::Vec2 position, const std::string& label, engine::Color color);

// A friend of the place: the skeleton dressed in the look of its asset `characterId`, a marker,
// a name tag, its ClickTarget `identifier` and dialogues from the data. The talking spot is
// `talkOffset` to its side; pickups appear just in front of it.
Gameplay::Components::NPCharacter& AddFriend(PlaceKit& kit, const std::string& name, const std::string& identifier,
                                             const std::string& characterId, engine::Vec2 position,
                                             float talkOffset = -2.2f);
// A rival, dressed in the look of its asset `rivalId`.
Gameplay::Components::RivalCharacter& AddRival(PlaceKit& kit, const std::string& name, const std::string& rivalId,
                                               engine::Vec2 position);
// The friend's three talks by id (any may be empty).
void SetTalks(PlaceKit& kit, Gameplay::Components::NPCharacter& who, const std::string& intro,
              const std::string& postIntro, const std::string& daily);
Gameplay::Components::ClickTaskTarget& AddShortTask(PlaceKit& kit, const std::string& name, engine::Vec2 position,
                                                    const std::string& taskId);
// A button on the place's own canvas, anchored at `anchor` (0..1) and offset by `position`.
engine::ui::Button& AddScreenButton(PlaceKit& kit, const std::string& name, const std::string& label,
                                    engine::Color color, engine::Vec2 anchor, engine::Vec2 position,
                                    engine::Vec2 size = {240, 120});
// A "+N" heart that rises over a character.
engine::GameObject& AddFriendshipPopup(PlaceKit& kit, const std::string& name, engine::Vec2 position);

struct FinishOptions {
    engine::Vec3 playerAt{-1.9f, -3.1f, 0};  // whole on screen at the first view of a place
    bool hud = true;
    bool levelUpPopup = false;
    bool hudBack = true;  // false: the place has its own way out
};
void FinishPlace(PlaceKit& kit, const FinishOptions& options = {});

// An asset the place needs: missing, it is logged naming the place and the id.
template <class T>
std::shared_ptr<const T> NeedAsset(const PlaceKit& kit, const std::string& id) {
    auto asset = kit.db ? kit.db->Find<T>(id) : nullptr;
    if (!asset && !IsUnread(*kit.db))
        engine::Log::Error(kit.context.gameObject().name() + ": the asset '" + id + "' is missing");
    return asset;
}

}  // namespace Tessarin::Corvantine::Scenes
