/*
 * Builds the start scene around one GameInstance object that is the parent of the services, the
 * fader's cover and the save notice. Authored data is loaded during the build: the player data
 * manager and the task manager receive the same Rules object, and parts of the same database when
 * it can be read. The services are created and wired first and only then listed in the application
 * object. The loading screen comes last, on a canvas that is not placed under that object.
 */
#include "game/scenes/MainScene.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/PlayerInput.h"
#include "game/core/data/AuthoredFileCheck.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/Rules.h"
#include "game/core/services/AdService.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/DebugHUD.h"
#include "game/core/services/Fader.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/InputSystem.h"
#include "game/core/services/ObjectSpawner.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/services/SaveNotice.h"
#include "game/core/services/StarExplosion.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using namespace Core::System;
using namespace Core::Services;

namespace {
// The cover sits above every scene's canvases.
constexpr int FaderSortingOrder = 30000;
// Above the cover too: a failed save is told even while the screen fades.
constexpr int SaveNoticeSortingOrder = FaderSortingOrder + 1;

// Every authored asset, read and cross-checked once. A broken asset is reported with its file
// and field; the game then runs without the world rather than not at all.
std::shared_ptr<const Core::Data::GameDatabase> LoadDatabase(const SceneData& data) {
    // The check only reports: each problem is logged and loading goes on whatever it found.
    for (const std::string& problem : Core::Data::AuthoredFileCheck::Run())
        Log::Error("Authored file unreadable: " + problem);
    // The result may be null, and the caller has to test it before using any catalogue.
    return data.World();
}

// The starting player data and the rules are assigned before the database is tested, so both
// managers get them even when the world cannot be read. Keep assignments that need no database
// above that test.
void WirePlayerServices(PlayerDataManager& playerData, TaskManager& tasks) {
    const SceneData data("Main");
    auto db = LoadDatabase(data);
    auto rules = data.Load<Core::Data::SO::Rules>("rules/Rules");
    playerData.initialData = data.Load<Core::Data::SO::DefaultPlayerData>("player/DefaultPlayerData");
    playerData.rules = rules;
    tasks.rules = rules;
    if (!db) return;
    // Aliasing pointers: the catalogues live as long as the database does.
    playerData.tutorialStory = std::shared_ptr<const Core::Data::SO::TutorialStory>(db, &db->Story());
    // This pointer shares ownership with db but points at a catalogue inside it, so nothing is
    // copied. Holding it is enough to keep the whole database from being freed.
    playerData.clothesDB = std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB>(db, &db->Clothes());
    tasks.database = db;
    // The cities keep the order of the catalogue. The loop appends, so wiring the same task
    // manager twice would list each city twice.
    for (size_t i = 0; i < db->Cities().Size(); ++i) tasks.cities.push_back(db->Cities().At(i));
    tasks.barnes = db->Find<Core::Data::SO::NPCharacter>("barnes");
    tasks.kei = db->Find<Core::Data::SO::NPCharacter>("kei");
    tasks.deon = db->Find<Core::Data::SO::NPCharacter>("deon");
    tasks.lana = db->Find<Core::Data::SO::NPCharacter>("lana");
}

// A card low on the screen, clear of the HUD and the banner at the top; it takes no touches.
SaveNotice& BuildSaveNotice(Scene& scene, GameObject& root) {
    GameObject& noticeCanvas = scene.CreateObject("Save Notice Canvas", &root);
    noticeCanvas.AddComponent<ui::Canvas>().sortingOrder = SaveNoticeSortingOrder;
    noticeCanvas.AddComponent<ui::CanvasScaler>();
    auto& notice = noticeCanvas.AddComponent<SaveNotice>();
    GameObject& card = AddDecoration(noticeCanvas, "Save Notice", Color{0.45f, 0.07f, 0.12f, 0.94f},
                                     render::ShapeKind::RoundedRect, 28);
    AddRect(card).Anchor({0.5f, 0}, {0, 320}, {1000, 300});
    auto& text = AddLabel(card, "Text", "", 34);
    // Centred in the 1000 by 300 card, the 940 by 270 text area leaves a margin of 30 at the sides
    // and 15 at the top and bottom.
    AddRect(text.gameObject()).Anchor({0.5f, 0.5f}, {0, 0}, {940, 270});
    // The notice keeps plain pointers to the card and its label. Both sit below the canvas that
    // carries the notice, so keep them in that one tree.
    notice.panel = &card;
    notice.label = &text;
    return notice;
}

void BuildLoadingScreen(Scene& scene, GameInstance& app) {
    // Sorting order 0 puts this canvas far below the fader's 30000, so the cover can hide the
    // loading screen.
    GameObject& canvas = AddCanvas(scene, "Loading Canvas", 0);
    AddPanel(canvas, "Background", Night, render::ShapeKind::Gradient).GetComponent<ui::Image>()->color2 = Aubergine;
    GameObject& glow = AddPanel(canvas, "Glow", Pink.WithAlpha(0.18f), render::ShapeKind::Circle);
    AddRect(glow).Anchor({0.5f, 0.62f}, {0, 0}, {760, 760});
    auto& title = AddLabel(canvas, "Title", "Corvantine", 120);
    title.bold = true;
    // Glow, title and tagline share the anchor height 0.62, with offsets of 0, 40 and -90. To move
    // the group, change the anchor in all three places.
    AddRect(title.gameObject()).Anchor({0.5f, 0.62f}, {0, 40}, {1000, 180});
    auto& tagline = AddLabel(canvas, "Tagline", "<color=#FFC2E0>Become the star of the city</color>", 48);
    AddRect(tagline.gameObject()).Anchor({0.5f, 0.62f}, {0, -90}, {1000, 80});
    // The application object holds a plain pointer to a bar that lives on the loading canvas, not
    // below its own object.
    app.loading = &AddBar(canvas, "Loading", White15, Pink, {0, -620}, {760, 44});
    auto& hint = AddLabel(canvas, "Hint", "Loading...", 40, White70);
    AddRect(hint.gameObject()).Anchor({0.5f, 0.5f}, {0, -700}, {800, 60});
}
}  // namespace

// The root object must exist first, because the services and the cover are created as its
// children. After that, each component is built before the one that takes a pointer to it, as the
// cover's image is before the fader.
void BuildMain(Scene& scene) {
    AddCamera(scene, 5, Night);

    GameObject& root = scene.CreateObject("GameInstance");
    auto& app = root.AddComponent<GameInstance>();

    // The fader's cover lives under the application object so it survives every load.
    GameObject& coverCanvas = scene.CreateObject("Fader Canvas", &root);
    auto& canvas = coverCanvas.AddComponent<ui::Canvas>();
    canvas.sortingOrder = FaderSortingOrder;
    coverCanvas.AddComponent<ui::CanvasScaler>();
    GameObject& cover = AddDecoration(coverCanvas, "Cover", Color::Black());
    auto* coverImage = cover.GetComponent<ui::Image>();

    GameObject& faderObject = scene.CreateObject("Fader", &root);
    auto& fader = faderObject.AddComponent<Fader>();
    fader.faderImage = coverImage;

    GameObject& inputObject = scene.CreateObject("InputSystem", &root);
    auto& playerInput = inputObject.AddComponent<PlayerInput>();
    auto& input = inputObject.AddComponent<InputSystem>();
    // The handlers capture the input component by reference. It sits on the same object as the
    // PlayerInput that stores them, so the two should stay together.
    playerInput.Bind("Press", [&input](const CallbackContext& c) { input.PressTap(c); });
    playerInput.Bind("Back", [&input](const CallbackContext& c) { input.PressBack(c); });
    playerInput.Bind("Debug", [&input](const CallbackContext& c) { input.ToggleDebug(c); });

    auto& audio = scene.CreateObject("AudioManager", &root).AddComponent<Core::AudioManager>();
    auto& spawner = scene.CreateObject("ObjectSpawner", &root).AddComponent<Core::ObjectSpawner>();
    spawner.ItemsToPool = {Core::ObjectPoolItem::Of(Core::StarExplosionTemplate(), 3, true)};

    auto& firebase = scene.CreateObject("FirebaseManagerService", &root).AddComponent<FirebaseManagerService>();

    auto& ads = scene.CreateObject("AdService", &root).AddComponent<AdService>();
    // The local ad stand-in accepts any key; the real network's keys go here.
    ads.androidAppKey = "corvantine-local";
    ads.androidBannerAdUnitId = "corvantine-banner";
    ads.androidInterstitialAdUnitId = "corvantine-interstitial";

    auto& hud = scene.CreateObject("DebugHUD", &root).AddComponent<DebugHUD>();
    // A player's first screen shows no developer text; the debug key brings up the stats.
    hud.debugOptions = DebugOptions::None;

    auto& save = scene.CreateObject("SaveLoadSystem", &root).AddComponent<SaveLoadSystem>();
    auto& playerData = scene.CreateObject("PlayerDataManager", &root).AddComponent<PlayerDataManager>();
    auto& tasks = scene.CreateObject("TaskManager", &root).AddComponent<TaskManager>();
    WirePlayerServices(playerData, tasks);
    // The save notice is not in the service list below; the player data manager is handed it
    // directly.
    playerData.saveNotice = &BuildSaveNotice(scene, root);

    // The order here is set by hand and differs from the order of creation: the fader is built
    // first of these but stands ninth. A new service has to be added to this list as well as
    // created above.
    app.services = {&hud, &save, &playerData, &tasks, &ads, &firebase, &audio, &spawner, &fader, &input};

    BuildLoadingScreen(scene, app);
}

}  // namespace Tessarin::Corvantine::Scenes
