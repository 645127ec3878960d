#include "game/scenes/StartScenes.h"

#include "game/gameplay/components/AudioSetter.h"
#include "game/gameplay/contexts/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Contexts::Game;

namespace {
constexpr Color Night{0.10f, 0.08f, 0.16f, 1};
constexpr Color Pink{0.95f, 0.36f, 0.62f, 1};
}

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
    moon.transform().SetLocalPosition({1.6f, 3.2f, 0});
    auto& m = moon.AddComponent<render::SpriteRenderer>();
    m.shape = render::ShapeKind::Circle;
    m.size = {1.2f, 1.2f};
    m.color = Color{1, 0.92f, 0.75f, 1};

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    auto& title = AddLabel(canvas, "Title", "Corvantine", 130);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 0.7f}, {0, 0}, {1000, 200});
    auto& sub = AddLabel(canvas, "Subtitle", "<color=#FFC2E0>Your story starts here</color>", 52);
    AddRect(sub.gameObject()).Anchor({0.5f, 0.7f}, {0, -130}, {1000, 90});
    auto& play = AddButton(canvas, "Play", "Play", Pink, {0, -500}, {520, 150});
    auto* game = &ctx;
    auto* sound = root.GetComponent<AudioSetter>();
    play.AddListener([game, sound] {
        sound->PlaySfx("sfx_tap");
        game->RestartGame();
    });
}

}  // namespace Tessarin::Corvantine::Scenes
