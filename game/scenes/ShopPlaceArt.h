#pragma once
// Set dressing of the cafe, boutique and salon place: world shapes in the palette's colours,
// signs, and the ways in and out each of them shares.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

#include <string>

namespace Tessarin::Corvantine::Scenes::ShopArt {

inline constexpr engine::Color Ink{0.16f, 0.12f, 0.22f, 1};
inline constexpr engine::Color Cream{0.98f, 0.93f, 0.84f, 1};
inline constexpr engine::Color Wood{0.55f, 0.36f, 0.24f, 1};
inline constexpr engine::Color DarkWood{0.34f, 0.21f, 0.15f, 1};
inline constexpr engine::Color Glass{0.62f, 0.82f, 0.95f, 1};
inline constexpr engine::Color Gold{1.0f, 0.80f, 0.25f, 1};
inline constexpr engine::Color Steel{0.70f, 0.72f, 0.78f, 1};

// A flat shape under `parent`, centred at `position`.
engine::GameObject& Shape(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color, int order, engine::render::ShapeKind kind = engine::render::ShapeKind::Rect,
                          float radius = 0);
// The same filled with a top-to-bottom blend.
engine::GameObject& Blend(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::Color top, engine::Color bottom, int order);
// A sign: world text on a rounded board.
engine::GameObject& Sign(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                         engine::Vec2 size, engine::Color board, engine::Color ink, int order);
// A window with a sky and two panes.
void Window(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size, int order);

}  // namespace Tessarin::Corvantine::Scenes::ShopArt

#include "engine/core/Log.h"
#include "game/core/data/GameDatabase.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

// An authored asset the scene needs; a missing one is logged with the scene's name.
template <class T>
std::shared_ptr<const T> Need(const Core::Data::GameDatabase& db, const std::string& scene, const std::string& id) {
    auto asset = db.Find<T>(id);
    if (!asset) engine::Log::Error(scene + ": the asset '" + id + "' is missing");
    return asset;
}

// The game data for a scene builder; a broken set is logged and the scene is built without it.
std::shared_ptr<const Core::Data::GameDatabase> LoadData(const std::string& scene);

// An arrow on the HUD's canvas pointing at its back button, hidden.
engine::GameObject& BackPointer(engine::GameObject& hudCanvas);

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
