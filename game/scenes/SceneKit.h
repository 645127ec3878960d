#pragma once
// What the authored scenes are built with: the engine's UI builders and a camera.
#include "engine/render/Camera.h"
#include "engine/ui/UIBuilder.h"

namespace Tessarin::Corvantine::Scenes {

using engine::ui::AddBar;
using engine::ui::AddBox;
using engine::ui::AddButton;
using engine::ui::AddCanvas;
using engine::ui::AddDecoration;
using engine::ui::AddLabel;
using engine::ui::AddPanel;
using engine::ui::AddRect;

// The colours every authored screen shares.
namespace Palette {
inline constexpr engine::Color Night{0.10f, 0.08f, 0.16f, 1};
inline constexpr engine::Color Card{0.20f, 0.14f, 0.30f, 1};
inline constexpr engine::Color Pink{0.95f, 0.36f, 0.62f, 1};
inline constexpr engine::Color Ink{0.16f, 0.12f, 0.22f, 1};   // dark text on light cards and signs
inline constexpr engine::Color Gold{1.0f, 0.80f, 0.25f, 1};   // coins, stars, lamps
}  // namespace Palette

engine::render::Camera& AddCamera(engine::Scene& scene, float orthographicSize, engine::Color background);

// A full-canvas panel that keeps out of the screen's notch and, while it shows, the ad banner
// across the top. What sits along the top edge of a screen goes in one, so it all moves down
// together and stays in reach.
engine::GameObject& AddBannerRoom(engine::GameObject& canvas, const std::string& name);

}  // namespace Tessarin::Corvantine::Scenes
