/*
 * Puts together the parts that places share, from scenery and doors to characters and screen
 * panels. An id is looked up in the database, the asset found there supplies the look or the task,
 * and the finished components are wired into the place's context. The PlaceKit carries the scene,
 * database and context from call to call, and its service pointers stay null until FinishPlace
 * fills them. A failed lookup gives a null asset, and the object is still built without it.
 * Scenery functions work on a SetArea, with overloads that derive one from the kit.
 */
#include "game/scenes/PlaceKit.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NotificationStory.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "game/scenes/PlacePrefabs.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Core::Data::GameDatabase;
using Gameplay::Components::NPCharacter;
using Gameplay::Components::RivalCharacter;
namespace SO = Core::Data::SO;
namespace Svc = Gameplay::Services;

namespace {
// Used both as the camera's size and as the vertical extent of its pan bounds, so changing it
// alters both.
constexpr float CameraSize = 5;
// Shared by the character skeletons and the player's avatar, so that they keep the same
// proportions.
constexpr float CharacterScale = 0.8f;

// Dresses a skeleton in steps: load the asset, choose the skin, fill the slots, tint the hair,
// start the idle animation. The later steps need a loaded skeleton, so a failed read returns at
// once and leaves the component undressed.
void LoadLook(skeleton::SkeletonAnimation& anim, const Core::Data::CharacterLook& look, const std::string& who) {
    if (!SceneData(anim.gameObject().scene().name()).Read(who + "'s skeleton", [&] {
            anim.SetSkeletonAsset(CharacterSkeleton);
        }))
        return;
    // The catalogue may be null. The attachments named in the look are still put on then, but
    // without the companion pieces that only the catalogue knows.
    const auto clothes =
        SceneData(anim.gameObject().scene().name()).Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    // A skin name the skeleton does not have is skipped, which leaves its current skin in place.
    if (anim.HasSkin(look.Skin)) anim.SetSkin(look.Skin);
    // A catalogue piece named on its main slot brings its other pieces (the legs of long trousers).
    for (const auto& [slot, attachment] : look.Attachments) {
        anim.SetAttachment(slot, attachment);
        const auto* item = clothes ? clothes->GetById(attachment) : nullptr;
        // Only an entry on the item's main slot pulls in the rest. An entry on one of its other
        // slots sets that slot alone. Later entries of the look are applied after these pieces and
        // can replace them.
        if (item && item->MainSlot() == slot)
            for (const auto& piece : item->Attachments) anim.SetAttachment(piece.Slot, piece.Attachment);
    }
    for (const char* slot : {"hair_front", "hair_back"})
        if (auto* s = anim.FindSlot(slot)) s->color = look.HairColor;
    anim.SetAnimation(0, "idle", true);
}

// The skeleton is a child with its own scale, so the holder's other children, such as name tags,
// markers and spots, keep their offsets unscaled.
skeleton::SkeletonAnimation& Skeleton(PlaceKit& kit, GameObject& holder, const Core::Data::CharacterLook& look,
                                      int order) {
    GameObject& body = kit.scene.CreateObject("Skeleton", &holder);
    body.transform().SetLocalScale({CharacterScale, CharacterScale, 1});
    auto& anim = body.AddComponent<skeleton::SkeletonAnimation>();
    anim.sortingOrder = order;
    LoadLook(anim, look, holder.name());
    return anim;
}

// The prefab's stand-in body gives way to the skeleton.
void DropStandIn(GameObject& who) {
    // Either part may be absent and is then passed over.
    for (const char* part : {"Body", "Head"})
        if (GameObject* o = who.Find(part)) who.engine().Destroy(*o);
}

// An empty object used only as a position. Being a child, it moves along with its parent.
GameObject& Spot(PlaceKit& kit, GameObject& parent, const std::string& name, Vec2 local) {
    GameObject& spot = kit.scene.CreateObject(name, &parent);
    spot.transform().SetLocalPosition({local.x, local.y, 0});
    return spot;
}

// The context stores this function as its pickup prefab, so each call builds a new pickup below
// the given place instead of copying an existing object.
Gameplay::Components::WorldCurrency& MakePickup(Gameplay::Contexts::Location& place) {
    Scene& scene = place.gameObject().scene();
    GameObject& pickup = scene.CreateObject("WorldCurrency", &place.gameObject());
    auto& icon = pickup.AddComponent<render::SpriteRenderer>();
    // The picture is 0.8 across while the collider below spans 1.2, so a rim of 0.2 around it also
    // belongs to the pickup.
    icon.size = {0.8f, 0.8f};
    icon.sortingOrder = 9;
    // A finger wide: a hopping pickup is still under the finger when the tap ends.
    pickup.AddComponent<physics::CircleCollider2D>().radius = 0.6f;
    auto& target = pickup.AddComponent<Gameplay::Components::ClickTarget>();
    auto& currency = pickup.AddComponent<Gameplay::Components::WorldCurrency>();
    currency.currencyRenderer = &icon;
    currency.currencySprites = CurrencySprites();
    currency.clickTarget = &target;
    // Hidden until a place points at its pickups.
    GameObject& marker = scene.CreateObject("Marker", &pickup);
    marker.transform().SetLocalPosition({0, 0.85f, 0});
    auto& arrow = marker.AddComponent<render::WorldText>();
    arrow.text = "▼";
    arrow.fontSize = 0.5f;
    arrow.size = {0.7f, 0.7f};
    arrow.bold = true;
    arrow.color = Palette::Pink;
    // One above the icon's 9, so the arrow is drawn over the pickup.
    arrow.sortingOrder = 10;
    marker.SetActive(false);
    return currency;
}
}  // namespace

const std::vector<std::string>& HarlemChecklist() {
    // Built on the first call and then shared by reference. FinishPlace hands the places to the
    // banner in this order.
    static const std::vector<std::string> ids{"UptownCafe", "RooftopGym", "StreetMarket", "Studio12"};
    return ids;
}

std::shared_ptr<const GameDatabase> LoadPlaceData(const std::string& sceneName) {
    // The error is said once; the place is then built empty (nothing to look up) rather than not at all.
    if (auto db = SceneData(sceneName).World()) return db;
    return UnreadWorld();
}

const std::shared_ptr<const GameDatabase>& UnreadWorld() {
    // The address of this one object is the mark of unread data: IsUnread compares pointers, not
    // contents. Another empty database, or a copy of this one, would count as read, and each
    // failed lookup in it would be logged.
    static const std::shared_ptr<const GameDatabase> empty = std::make_shared<GameDatabase>();
    return empty;
}

// The location id serves three purposes: it names the scene for the data loader, finds the
// location asset and appears in the error text. The context is filled here, so builders that run
// later can rely on its camera and database.
PlaceKit BeginPlaceWith(Scene& scene, Gameplay::Contexts::Location& context, const std::string& locationId,
                        const PlaceOptions& options) {
    auto db = LoadPlaceData(locationId);
    auto& cam = AddCamera(scene, CameraSize, options.background);
    context.kamera = &cam;
    context.database = db;
    context.location = db->Find<SO::Location>(locationId);
    // A missing location is reported only if the data was read. Otherwise the failure has been
    // logged already and this would be a second error for the same cause.
    if (!context.location && !IsUnread(*db))
        Log::Error(locationId + ": the place asset 'places/" + locationId + "' is missing");
    context.parentScene = options.parentScene;
    context.WorldCurrencyPrefab = MakePickup;
    auto& camera = cam.gameObject().AddComponent<Svc::CameraController>();
    camera.kamera = &cam;
    // The extents are measured from the centre: a halfWidth of 8 covers x from -8 to 8.
    camera.cameraBounds = {{0, 0, 0}, {options.halfWidth, CameraSize, 5}};
    camera.timeToStop = 0.35f;
    GameObject& set = scene.CreateObject("Set");
    GameObject& canvas = AddCanvas(scene, "Canvas", 5);
    // The context took its own share of the database above, so the kit can take over this pointer.
    // Nothing may use db after the move.
    return PlaceKit{scene, std::move(db), context, cam, camera, set, canvas, options.halfWidth};
}

// The position is local to the parent. Without a parent the shape goes under the area's set
// object, otherwise it is relative to the object passed in, as with the parts of a door.
render::SpriteRenderer& Shape(const SetArea& area, const std::string& name, Vec2 position, Vec2 size, Color color,
                              int order, render::ShapeKind kind, std::optional<Color> color2, GameObject* parent) {
    auto& s = area.scene.CreateObject(name, parent ? parent : &area.set).AddComponent<render::SpriteRenderer>();
    s.transform().SetLocalPosition({position.x, position.y, 0});
    // A second colour overrides the requested kind: a RoundedRect given color2 is drawn as a
    // Gradient.
    s.shape = color2 ? render::ShapeKind::Gradient : kind;
    s.size = size;
    // A fifth of the shorter side, so a 1.6 by 2.8 door frame gets a radius of 0.32.
    s.radius = std::min(size.x, size.y) * 0.2f;
    s.color = color;
    s.color2 = color2.value_or(color);
    s.sortingOrder = order;
    return s;
}

render::WorldText& Sign(const SetArea& area, const std::string& name, const std::string& text, Vec2 position,
                        float fontSize, Color color, GameObject* parent) {
    auto& t = area.scene.CreateObject(name, parent ? parent : &area.set).AddComponent<render::WorldText>();
    t.text = text;
    t.fontSize = fontSize;
    // The box is estimated from the length of the text in bytes. "Exit" at font size 0.3 gives 0.3
    // * 4 * 0.75 + 0.4 = 1.3 wide and 0.42 high. An empty text still gets a width of 0.4.
    t.size = {fontSize * static_cast<float>(text.size()) * 0.75f + 0.4f, fontSize * 1.4f};
    t.bold = true;
    t.color = color;
    // In front of the room, the street and the door parts, which use -30 to -4, and behind the
    // characters at 3. Callers that need the text further forward set the order again afterwards.
    t.sortingOrder = -2;
    t.transform().SetLocalPosition({position.x, position.y, 0});
    return t;
}

render::SpriteRenderer& Shape(PlaceKit& kit, const std::string& name, Vec2 position, Vec2 size, Color color, int order,
                              render::ShapeKind kind, std::optional<Color> color2, GameObject* parent) {
    return Shape(AreaOf(kit), name, position, size, color, order, kind, color2, parent);
}

render::WorldText& Sign(PlaceKit& kit, const std::string& name, const std::string& text, Vec2 position, float fontSize,
                        Color color, GameObject* parent) {
    return Sign(AreaOf(kit), name, text, position, fontSize, color, parent);
}

void DrawRoom(PlaceKit& kit, const RoomLook& look) {
    // Four units are added beyond the pan on each side, so the scenery goes on past its ends: a
    // halfWidth of 8 gives a width of 24.
    const float width = kit.halfWidth * 2 + 8;
    // The wall reaches down to -3.3 and the floor up to -2.9. The higher order lets the floor
    // cover the overlap, and the skirting is drawn over the seam.
    Shape(kit, "Wall", {0, 1.2f}, {width, 9}, look.wallTop, -20, render::ShapeKind::Rect, look.wallBottom);
    Shape(kit, "Floor", {0, -4.1f}, {width, 2.4f}, look.floorFar, -19, render::ShapeKind::Rect, look.floorNear);
    Shape(kit, "Skirting", {0, -2.95f}, {width, 0.18f}, look.trim, -18);
    // Each window stands in the middle of an equal share of the pan: two windows with a halfWidth
    // of 8 give a step of 8 and centres at -4 and 4. With no windows the test avoids a division by
    // zero and the loop does not run.
    const float step = look.windows > 0 ? (kit.halfWidth * 2) / static_cast<float>(look.windows) : 0;
    for (int i = 0; i < look.windows; ++i) {
        const float x = -kit.halfWidth + step * (static_cast<float>(i) + 0.5f);
        const std::string n = "Window" + std::to_string(i);
        Shape(kit, n + "Frame", {x, 1.4f}, {2.3f, 2.7f}, look.trim, -17, render::ShapeKind::RoundedRect);
        // The second colour is darker, but blue is reduced less than red and green, so the pane
        // shades towards blue.
        Shape(kit, n, {x, 1.4f}, {2.0f, 2.4f}, look.window, -16, render::ShapeKind::Rect,
              Color{look.window.r * 0.7f, look.window.g * 0.7f, look.window.b * 0.9f, 1});
        Shape(kit, n + "Bar", {x, 1.4f}, {0.08f, 2.4f}, look.trim, -15);
    }
}

void DrawStreet(const SetArea& kit, const StreetLook& look) {
    const float width = kit.halfWidth * 2 + 8;
    Shape(kit, "Sky", {0, 1.5f}, {width, 10}, look.skyTop, -30, render::ShapeKind::Rect, look.skyBottom);
    const Color blocks[] = {
        {0.45f, 0.27f, 0.30f, 1}, {0.33f, 0.30f, 0.45f, 1}, {0.52f, 0.38f, 0.30f, 1}, {0.30f, 0.36f, 0.42f, 1}};
    int i = 0;
    // Buildings are 3.0 wide and 3.2 apart, which leaves gaps of 0.2. A halfWidth of 8 gives eight
    // of them, centred from -10.5 to 11.9.
    for (float x = -width / 2 + 1.5f; x < width / 2; x += 3.2f, ++i) {
        // The heights look irregular but depend only on the index, so a street is the same on each
        // build: they run 4.5, 5.7, 6.9, 5.1, 6.3 and then repeat.
        const float h = 4.5f + static_cast<float>((i * 37) % 5) * 0.6f;
        const Color c = blocks[i % 4];
        const std::string n = "Building" + std::to_string(i);
        // Adding half the height keeps the foot of each building at -2.6, the top edge of the
        // pavement, however tall it is.
        Shape(kit, n, {x, -2.6f + h / 2}, {3.0f, h}, c, -28);
        // Rows are counted down from the roof: the first is centred 0.5 below it and the others
        // follow 1.1 apart. The shortest building, 4.5 high, has its last row at -0.8, still above
        // its foot.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                Shape(kit, n + "Window" + std::to_string(row * 2 + col),
                      {x - 0.6f + col * 1.2f, -0.9f + h - 2.2f - row * 1.1f}, {0.6f, 0.7f},
                      Color{1, 0.88f, 0.55f, 0.85f}, -27);
    }
    Shape(kit, "Pavement", {0, -3.3f}, {width, 1.4f}, look.pavement, -26);
    Shape(kit, "Road", {0, -4.7f}, {width, 1.6f}, look.road, -25);
    // Dashes of 0.9 every 2.0 units. The scaled x in the name keeps them distinct, such as
    // Lane-120 and Lane-100.
    for (float x = -width / 2; x < width / 2; x += 2.0f)
        Shape(kit, "Lane" + std::to_string(static_cast<int>(x * 10)), {x, -4.7f}, {0.9f, 0.1f},
              Color{0.95f, 0.9f, 0.6f, 1}, -24);
}

// The door is an object of its own, outside the set, and its parts are placed relative to its
// centre. Frame, leaf and knob take rising orders from -6 to -4, so each covers the one before and
// characters at 3 pass in front.
GameObject& AddDoor(PlaceKit& kit, const std::string& name, const std::string& identifier, Vec2 position,
                    const std::string& label, Color color) {
    GameObject& door = kit.scene.CreateObject(name);
    door.transform().SetLocalPosition({position.x, position.y, 0});
    Shape(kit, "Frame", {0, 0}, {1.6f, 2.8f}, Color{0.15f, 0.10f, 0.10f, 1}, -6, render::ShapeKind::RoundedRect,
          std::nullopt, &door);
    Shape(kit, "Leaf", {0, -0.05f}, {1.3f, 2.55f}, color, -5, render::ShapeKind::RoundedRect, std::nullopt, &door);
    Shape(kit, "Knob", {0.45f, -0.1f}, {0.16f, 0.16f}, Color{1, 0.85f, 0.4f, 1}, -4, render::ShapeKind::Circle,
          std::nullopt, &door);
    auto& sign = Sign(kit, "Sign", label, {0, 1.75f}, 0.3f, Color::White(), &door);
    // Raised from the default -2 so that a character standing at the door does not hide the text.
    sign.sortingOrder = 6;
    // Matches the frame, so the sign and the marker above it lie outside the collider.
    door.AddComponent<physics::BoxCollider2D>().size = {1.6f, 2.8f};
    door.AddComponent<Gameplay::Components::ClickTarget>().identifier = identifier;
    GameObject& marker = kit.scene.CreateObject("Marker", &door);
    marker.transform().SetLocalPosition({0, 2.45f, 0});
    Shape(kit, "Bubble", {0, 0}, {0.55f, 0.55f}, Palette::Gold, 8, render::ShapeKind::Circle, std::nullopt, &marker);
    door.AddComponent<Gameplay::Components::ClickIndicator>().indicator = &marker;
    return door;
}

// Starts from the common character prefab, then replaces its body with a skeleton and adjusts the
// collider and marker to fit. If the asset is missing, the friend is still built with a default
// look and null data.
NPCharacter& AddFriend(PlaceKit& kit, const std::string& name, const std::string& identifier,
                       const std::string& characterId, Vec2 position, float talkOffset) {
    auto data = NeedAsset<SO::NPCharacter>(kit, characterId);
    GameObject& who = BuildCharacter(kit.scene, name, identifier, position, Color::White());
    DropStandIn(who);
    // The skeleton stands taller than the stand-in: the tap box and the marker follow it.
    if (auto* box = who.GetComponent<physics::BoxCollider2D>()) {
        // An offset of half the height puts the bottom of the box at the character's origin, so it
        // covers 0 to 3.0. The marker at 3.4 stays just above it.
        box->size = {1.4f, 3.0f};
        box->offset = {0, 1.5f};
    }
    if (GameObject* marker = who.Find("Marker")) marker->transform().SetLocalPosition({0, 3.4f, 0});
    // The look has to be read here, before data is moved into the component below.
    auto& anim = Skeleton(kit, who, data ? data->Look : Core::Data::CharacterLook{}, 3);
    auto& npc = who.AddComponent<NPCharacter>();
    npc.anim = &anim;
    npc.data = std::move(data);
    npc.playerTargetLocation = &Spot(kit, who, "TalkSpot", {talkOffset, 0});
    // The reward spot is on the opposite side from the talking spot, so pickups do not appear
    // where the player stands. The default talkOffset of -2.2 puts it at +0.9.
    npc.spawnLocation = &Spot(kit, who, "RewardSpot", {talkOffset > 0 ? -0.9f : 0.9f, 0.4f});
    return npc;
}

// Unlike a friend, a rival gets no collider, click target or marker here. The object's name is
// also the text of its tag.
RivalCharacter& AddRival(PlaceKit& kit, const std::string& name, const std::string& rivalId, Vec2 position) {
    auto data = NeedAsset<SO::Rival>(kit, rivalId);
    GameObject& who = kit.scene.CreateObject(name);
    who.transform().SetLocalPosition({position.x, position.y, 0});
    auto& anim = Skeleton(kit, who, data ? data->Look : Core::Data::CharacterLook{}, 3);
    auto& tag = kit.scene.CreateObject("NameTag", &who).AddComponent<render::WorldText>();
    tag.text = name;
    tag.fontSize = 0.28f;
    tag.size = {2.4f, 0.4f};
    tag.transform().SetLocalPosition({0, -0.3f, 0});
    auto& rival = who.AddComponent<RivalCharacter>();
    rival.anim = &anim;
    rival.dataEnemy = std::move(data);
    return rival;
}

void SetTalks(PlaceKit& kit, NPCharacter& who, const std::string& intro, const std::string& postIntro,
              const std::string& daily) {
    // An empty id leaves the field as it was and logs nothing. An id that is not found is logged,
    // unless the data was unread, and sets the field to null.
    if (!intro.empty()) who.intro = NeedAsset<SO::Dialogue>(kit, intro);
    if (!postIntro.empty()) who.postIntro = NeedAsset<SO::Dialogue>(kit, postIntro);
    if (!daily.empty()) who.daily = NeedAsset<SO::Dialogue>(kit, daily);
}

Gameplay::Components::ClickTaskTarget& AddShortTask(PlaceKit& kit, const std::string& name, Vec2 position,
                                                    const std::string& taskId) {
    return BuildShortTaskSpot(kit.scene, name, position, NeedAsset<SO::Task>(kit, taskId));
}

ui::Button& AddScreenButton(PlaceKit& kit, const std::string& name, const std::string& label, Color color, Vec2 anchor,
                            Vec2 position, Vec2 size) {
    // The zero position is only a starting value; the anchoring on the next line decides where the
    // button stands.
    auto& button = ui::AddButton(kit.canvas, name, label, color, {0, 0}, size);
    ui::AddRect(button.gameObject()).Anchor(anchor, position, size);
    return button;
}

GameObject& AddFriendshipPopup(PlaceKit& kit, const std::string& name, Vec2 position) {
    GameObject& popup = kit.scene.CreateObject(name);
    popup.transform().SetLocalPosition({position.x, position.y, 0});
    Shape(kit, "Heart", {-0.35f, 0}, {0.5f, 0.5f}, Palette::Pink, 11, render::ShapeKind::Circle, std::nullopt, &popup);
    auto& text = Sign(kit, "Label", "", {0.25f, 0}, 0.4f, Color::White(), &popup);
    // The label is created empty, which would give a box only 0.4 wide, so room for the later text
    // is set by hand.
    text.size = {1.0f, 0.5f};
    text.sortingOrder = 12;
    // The context has one friendship point, so a second popup in the same place would take over
    // from the first.
    kit.context.friendshipPoint = &popup;
    return popup;
}

// Call this last and once for each kit: it creates the player and the panels, appends to the
// context's services and fills the kit's pointers, which are null before it.
void FinishPlace(PlaceKit& kit, const FinishOptions& options) {
    auto& player = AddWorldAvatar(kit.scene, "Player", options.playerAt, 3);
    player.transform().SetLocalScale({CharacterScale, CharacterScale, 1});
    auto& banner = BuildBanner(kit.canvas);
    auto& pointer = BuildEdgePointer(kit.canvas);
    auto& dialogue = BuildDialogueBox(kit.scene, 20);
    auto& tasks = BuildTaskPanels(kit.scene, 30);
    // Looked up directly rather than through NeedAsset, so a missing task gives null without a log
    // entry.
    tasks.firstTask = kit.db->Find<SO::Task>(FirstTaskId);
    GameObject& services = kit.scene.CreateObject("Services", &kit.context.gameObject());
    auto& places = services.AddComponent<Svc::PlaceController>();

    // The banner gets its own copy of the story, which does not depend on the lifetime of the
    // database.
    banner.tutorialStory = std::make_shared<SO::TutorialStory>(kit.db->Story());
    // Ids without a location asset are skipped, so the list can be shorter than the checklist.
    // FitChecklist comes after the loop, when the list is complete.
    for (const auto& id : HarlemChecklist())
        if (auto place = kit.db->Find<SO::Location>(id)) banner.otherLocations.push_back(place);
    FitChecklist(banner);
    for (size_t i = 0; i < kit.db->Characters().Size(); ++i)
        dialogue.allCharacters.push_back(kit.db->Characters().At(i));
    for (size_t i = 0; i < kit.db->Rivals().Size(); ++i) dialogue.allRivals.push_back(kit.db->Rivals().At(i));

    // The order of these calls is the order of the list. BuildHud receives the context only
    // afterwards, so keep it below them.
    kit.context.services.emplace_back(&kit.cameraController);
    kit.context.services.emplace_back(&player);
    kit.context.services.emplace_back(&dialogue);
    kit.context.services.emplace_back(&banner);
    kit.context.services.emplace_back(&tasks);
    kit.context.services.emplace_back(&places);
    kit.context.services.emplace_back(&pointer);
    kit.player = &player;
    kit.dialogue = &dialogue;
    kit.banner = &banner;
    kit.tasks = &tasks;
    kit.places = &places;
    kit.pointer = &pointer;
    // The level-up popup is built from the HUD's parts, so with hud false levelUpPopup has no
    // effect.
    if (options.hud) {
        HudOptions hud;
        hud.backButton = options.hudBack;
        kit.hud.emplace(BuildHud(kit.scene, kit.context, hud));
        if (options.levelUpPopup) BuildLevelUpPopup(*kit.hud, kit.context);
    }
}

}  // namespace Tessarin::Corvantine::Scenes
