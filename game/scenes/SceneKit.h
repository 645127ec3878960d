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
inline constexpr engine::Color Ink{0.16f, 0.12f, 0.22f, 1};  // dark text on light cards and signs
inline constexpr engine::Color Gold{1.0f, 0.80f, 0.25f, 1};  // coins, stars, lamps

// White and black veils over the night colours, named by their opacity in hundredths: captions,
// frames, glass buttons, shades.
inline constexpr engine::Color White06{1, 1, 1, 0.06f};
inline constexpr engine::Color White08{1, 1, 1, 0.08f};
inline constexpr engine::Color White10{1, 1, 1, 0.1f};
inline constexpr engine::Color White12{1, 1, 1, 0.12f};
inline constexpr engine::Color White14{1, 1, 1, 0.14f};
inline constexpr engine::Color White15{1, 1, 1, 0.15f};
inline constexpr engine::Color White16{1, 1, 1, 0.16f};
inline constexpr engine::Color White18{1, 1, 1, 0.18f};
inline constexpr engine::Color White20{1, 1, 1, 0.2f};
inline constexpr engine::Color White25{1, 1, 1, 0.25f};
inline constexpr engine::Color White35{1, 1, 1, 0.35f};
inline constexpr engine::Color White55{1, 1, 1, 0.55f};
inline constexpr engine::Color White70{1, 1, 1, 0.7f};
inline constexpr engine::Color White75{1, 1, 1, 0.75f};
inline constexpr engine::Color White80{1, 1, 1, 0.8f};
inline constexpr engine::Color White85{1, 1, 1, 0.85f};
inline constexpr engine::Color ClearWhite{1, 1, 1, 0};
inline constexpr engine::Color Clear{0, 0, 0, 0};
inline constexpr engine::Color Black22{0, 0, 0, 0.22f};
inline constexpr engine::Color Black25{0, 0, 0, 0.25f};
inline constexpr engine::Color Black35{0, 0, 0, 0.35f};
inline constexpr engine::Color Black60{0, 0, 0, 0.6f};
inline constexpr engine::Color Black65{0, 0, 0, 0.65f};

// Hues that more than one screen or set paints with.
inline constexpr engine::Color Twilight{0.16f, 0.1f, 0.25f, 1};
inline constexpr engine::Color Aubergine{0.26f, 0.1f, 0.32f, 1};
inline constexpr engine::Color Plum{0.35f, 0.25f, 0.55f, 1};
inline constexpr engine::Color Cherry{0.85f, 0.3f, 0.35f, 1};
inline constexpr engine::Color Terracotta{0.85f, 0.45f, 0.42f, 1};
inline constexpr engine::Color Honey{1, 0.8f, 0.3f, 1};
inline constexpr engine::Color Sunlight{1, 0.9f, 0.6f, 1};
inline constexpr engine::Color Moonlight{1, 0.95f, 0.8f, 1};
inline constexpr engine::Color Linen{0.98f, 0.94f, 0.88f, 1};
inline constexpr engine::Color Cream{0.98f, 0.93f, 0.84f, 1};
inline constexpr engine::Color Wood{0.55f, 0.36f, 0.24f, 1};
inline constexpr engine::Color Walnut{0.45f, 0.3f, 0.22f, 1};
inline constexpr engine::Color Foliage{0.3f, 0.6f, 0.4f, 1};
inline constexpr engine::Color Fern{0.36f, 0.7f, 0.44f, 1};
inline constexpr engine::Color Banknote{0.2f, 0.62f, 0.32f, 1};
inline constexpr engine::Color Azure{0.3f, 0.62f, 0.8f, 1};
inline constexpr engine::Color MirrorGlass{0.8f, 0.9f, 0.98f, 1};
}  // namespace Palette

engine::render::Camera& AddCamera(engine::Scene& scene, float orthographicSize, engine::Color background);

// A full-canvas panel that keeps out of the screen's notch and, while it shows, the ad banner
// across the top. What sits along the top edge of a screen goes in one, so it all moves down
// together and stays in reach.
engine::GameObject& AddBannerRoom(engine::GameObject& canvas, const std::string& name);

}  // namespace Tessarin::Corvantine::Scenes
