/*
 * Builds the title screen in two layers: a world-space city with stars, moon and the player's
 * avatar, and a canvas with the title and two buttons. The Game component on the root object ties
 * them together: it receives the camera, the start button and the avatar, and both buttons call
 * into it.
 */
#include "game/scenes/StartScenes.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/components/AudioSetter.h"
#include "game/gameplay/contexts/Game.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneKit.h"

#include <iterator>

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Contexts::Game;

void BuildGame(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("Game");
    auto& ctx = root.AddComponent<Game>();
    ctx.kamera = &cam;
    // The music is asked for in the start event, not while the scene is still being built.
    root.AddComponent<AudioSetter>().OnStartEvent = [](AudioSetter& a) { a.PlayBgm("music_map"); };

    // A skyline of the city behind the title.
    GameObject& city = scene.CreateObject("Skyline");
    const float heights[] = {2.2f, 3.4f, 1.6f, 4.1f, 2.8f, 3.0f, 1.9f};
    // The count has to match the entries of `heights`. Buildings 0.8 wide at a step of 0.9 run
    // from x -2.7 to 2.7 with gaps of 0.1.
    for (int i = 0; i < 7; ++i) {
        GameObject& b = scene.CreateObject("Building" + std::to_string(i), &city);
        // Half the height above -5 puts every base on the same ground line: the first building,
        // 2.2 high, is centred at -3.9 and its roof is at -2.8.
        b.transform().SetLocalPosition({-2.7f + i * 0.9f, -5 + heights[i] / 2, 0});
        auto& s = b.AddComponent<render::SpriteRenderer>();
        s.shape = render::ShapeKind::Gradient;
        s.size = {0.8f, heights[i]};
        s.color = Color{0.32f, 0.20f, 0.45f, 1};
        s.color2 = Twilight;
        // Two lit windows each, staggered so the rows do not line up across the street.
        for (int w = 0; w < 2; ++w) {
            GameObject& light = scene.CreateObject("Window", &b);
            // Measured from the building's centre: 0.45 below the roof, then 0, 0.5 or 1 lower.
            // The lowest case on the shortest building (1.6 high) gives 0.8 - 0.45 - 1 = -0.65, so
            // the window ends at -0.75, just above the base at -0.8. A shorter building would push
            // a window through the ground.
            light.transform().SetLocalPosition(
                {w == 0 ? -0.18f : 0.18f, heights[i] / 2 - 0.45f - ((i + w) % 3) * 0.5f, 0});
            auto& l = light.AddComponent<render::SpriteRenderer>();
            l.size = {0.16f, 0.2f};
            l.color = Color{1, 0.85f, 0.55f, 0.85f};
        }
    }
    // Stars over the city, clear of the buttons.
    const Vec2 stars[] = {{-2.4f, 4.3f},  {-1.1f, 4.6f}, {0.6f, 4.4f},   {2.3f, 4.5f},  {-2.0f, 0.6f}, {2.4f, 0.9f},
                          {-2.5f, -0.5f}, {1.5f, -0.2f}, {-0.9f, -0.9f}, {0.9f, -1.2f}, {-1.7f, -1.6f}};
    for (size_t i = 0; i < std::size(stars); ++i) {
        GameObject& star = scene.CreateObject("Star", &city);
        star.transform().SetLocalPosition({stars[i].x, stars[i].y, 0});
        auto& st = star.AddComponent<render::SpriteRenderer>();
        st.shape = render::ShapeKind::Circle;
        // Size changes every third star and brightness every second, so the mix repeats only after
        // six.
        st.size = Vec2{1, 1} * (i % 3 == 0 ? 0.09f : 0.06f);
        st.color = Color{1, 1, 1, i % 2 ? 0.55f : 0.85f};
    }
    GameObject& moon = scene.CreateObject("Moon", &city);
    moon.transform().SetLocalPosition({2.1f, -0.9f, 0});  // low over the skyline
    auto& m = moon.AddComponent<render::SpriteRenderer>();
    m.shape = render::ShapeKind::Circle;
    m.size = {0.8f, 0.8f};
    m.color = Color{1, 0.92f, 0.75f, 1};

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    auto& title = AddLabel(canvas, "Title", "Corvantine", 120);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 0.84f}, {0, 0}, {1000, 170});
    auto& sub = AddLabel(canvas, "Subtitle", "<color=#FFC2E0>Your story starts here</color>", 46);
    // Shares the title's anchor and sits 100 below it, so the two keep their distance on any
    // canvas height.
    AddRect(sub.gameObject()).Anchor({0.5f, 0.84f}, {0, -100}, {1000, 80});

    // One way into the story; the wardrobe dresses the player before it starts.
    auto* game = &ctx;
    auto& start = AddButton(canvas, "Start", "Start", Pink, {0, 0}, {620, 170});
    AddRect(start.gameObject()).Anchor({0.5f, 0.62f}, {0, 0}, {620, 170});
    // The caption is a child found by its name; without one the button keeps its default text
    // style.
    if (auto* text = start.gameObject().Find("Label")) {
        text->GetComponent<ui::Text>()->fontSize = 72;
        text->GetComponent<ui::Text>()->bold = true;
    }
    start.AddListener([game] { game->StartGame(); });
    ctx.startButton = &start;
    auto& wardrobe = AddButton(canvas, "Wardrobe", "Wardrobe", White18, {0, 0}, {360, 100});
    AddRect(wardrobe.gameObject()).Anchor({0.5f, 0.62f}, {0, -170}, {360, 100});
    // This button goes through the context's PressBack, so a change to the back handling changes
    // it as well.
    wardrobe.AddListener([game] { game->PressBack(); });

    // The player, standing in front of the skyline, dressed from the saved look.
    auto& human = AddWorldAvatar(scene, "Avatar", {0, -4.55f, 0}, 5);
    // The context gets a plain pointer to the avatar, which it does not own through this list.
    ctx.services.push_back(&human);
}

}  // namespace Tessarin::Corvantine::Scenes
