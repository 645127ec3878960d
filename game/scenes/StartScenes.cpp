#include "game/scenes/StartScenes.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/components/AudioSetter.h"
#include "game/gameplay/components/GameHub.h"
#include "game/gameplay/contexts/Game.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Components::GameHub;
using Gameplay::Contexts::Game;

namespace {

// The landing screen's ways into screens that the story's road does not reach yet, stacked from
// the bottom-left corner: one row each, removed as the road reaches them.
ui::Button& AddShortcut(GameObject& canvas, int row, const std::string& name, const std::string& label) {
    auto& b = AddButton(canvas, name, label, Color{1, 1, 1, 0.18f}, {0, 0}, {300, 90});
    AddRect(b.gameObject()).Anchor({0, 0}, {180, 80 + row * 110.0f}, {300, 90});
    return b;
}

}  // namespace

void BuildGame(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("Game");
    auto& ctx = root.AddComponent<Game>();
    ctx.kamera = &cam;
    root.AddComponent<AudioSetter>().OnStartEvent = [](AudioSetter& a) { a.PlayBgm("music_map"); };

    // A skyline of the city behind the title.
    GameObject& city = scene.CreateObject("Skyline");
    const float heights[] = {2.2f, 3.4f, 1.6f, 4.1f, 2.8f, 3.0f, 1.9f};
    for (int i = 0; i < 7; ++i) {
        GameObject& b = scene.CreateObject("Building" + std::to_string(i), &city);
        b.transform().SetLocalPosition({-2.7f + i * 0.9f, -5 + heights[i] / 2, 0});
        auto& s = b.AddComponent<render::SpriteRenderer>();
        s.shape = render::ShapeKind::Gradient;
        s.size = {0.8f, heights[i]};
        s.color = Color{0.32f, 0.20f, 0.45f, 1};
        s.color2 = Color{0.16f, 0.10f, 0.25f, 1};
    }
    GameObject& moon = scene.CreateObject("Moon", &city);
    moon.transform().SetLocalPosition({2.1f, -0.9f, 0});  // low over the skyline, clear of the status bar
    auto& m = moon.AddComponent<render::SpriteRenderer>();
    m.shape = render::ShapeKind::Circle;
    m.size = {0.8f, 0.8f};
    m.color = Color{1, 0.92f, 0.75f, 1};

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    auto& title = AddLabel(canvas, "Title", "Corvantine", 120);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 0.84f}, {0, 0}, {1000, 170});
    auto& sub = AddLabel(canvas, "Subtitle", "<color=#FFC2E0>Your story starts here</color>", 46);
    AddRect(sub.gameObject()).Anchor({0.5f, 0.84f}, {0, -100}, {1000, 80});

    // The HUD: the status bar at the top, the phone above Restart, the shop from the bar.
    BuildHud(scene, ctx, {.backButton = false});

    auto& hub = root.AddComponent<GameHub>();
    GameObject& card = AddPanel(canvas, "PlayerCard", Color{1, 1, 1, 0.10f}, render::ShapeKind::RoundedRect, 40);
    AddRect(card).Anchor({0.5f, 0.695f}, {0, 0}, {920, 230});
    hub.nameLabel = &AddLabel(card, "Name", "", 64);
    hub.nameLabel->bold = true;
    AddRect(hub.nameLabel->gameObject()).Anchor({0.5f, 0.5f}, {0, 45}, {860, 90});
    hub.statsLabel = &AddLabel(card, "Stats", "", 40, Color{1, 1, 1, 0.85f});
    AddRect(hub.statsLabel->gameObject()).Anchor({0.5f, 0.5f}, {0, -55}, {880, 70});

    GameObject& taskCard = AddPanel(canvas, "TaskCard", Color{1, 1, 1, 0.10f}, render::ShapeKind::RoundedRect, 40);
    AddRect(taskCard).Anchor({0.5f, 0.54f}, {0, 0}, {920, 310});
    hub.taskLabel = &AddLabel(taskCard, "TaskName", "", 52);
    AddRect(hub.taskLabel->gameObject()).Anchor({0.5f, 0.5f}, {0, 100}, {860, 80});
    hub.taskProgress = &AddBar(taskCard, "TaskProgress", Color{1, 1, 1, 0.15f}, Color{1, 0.8f, 0.3f, 1}, {0, 15}, {760, 40});
    auto& taskButton = AddButton(taskCard, "TaskButton", "Start", Pink, {0, -90}, {520, 124});
    hub.taskButton = &taskButton;
    hub.taskButtonLabel = taskButton.gameObject().Find("Label")->GetComponent<ui::Text>();

    auto& restart = AddButton(canvas, "Restart", "Restart", Color{1, 1, 1, 0.18f}, {0, 0}, {300, 90});
    AddRect(restart.gameObject()).Anchor({1, 0}, {-180, 80}, {300, 90});

    // The player, standing in front of the skyline, dressed from the saved look.
    auto& human = AddWorldAvatar(scene, "Avatar", {0, -4.55f, 0}, 5);
    ctx.services.push_back(&human);
    auto& avatar = *human.anim;
    hub.avatar = &avatar;
    auto* game = &ctx;
    restart.AddListener([game] { game->RestartGame(); });

    // Shortcuts, one row each (0 wardrobe, 1 salon, 2 boutique, 3 test place, 4 new game, 5 the
    // district, 6 live show: the phone's live app works at home only).
    AddShortcut(canvas, 0, "Wardrobe", "Wardrobe").AddListener([game] { game->PressBack(); });
    AddShortcut(canvas, 1, "Salon", "Salon").AddListener([game] { game->OpenOnTop("HairSalon", 0.2f); });
    AddShortcut(canvas, 5, "Harlem", "Harlem").AddListener([game] { game->StartRoutine(game->ChangeScene("Harlem", false, 0.2f)); });
    AddShortcut(canvas, 4, "NewGame", "New game").AddListener([game] { game->StartRoutine(game->ChangeScene("Cutscene", false, 0.2f)); });
    AddShortcut(canvas, 6, "Live", "Live").AddListener([game] { game->OpenOnTop("LiveGame", 0.2f); });
}

}  // namespace Tessarin::Corvantine::Scenes
