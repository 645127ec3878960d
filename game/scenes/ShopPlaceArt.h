#pragma once
// What the cafe, the boutique and the salon place share beyond the place kit: Maya and Reina
// (the same in each of them) and the arrow that points at the HUD's back button.
#include "engine/core/GameObject.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

using Palette::Cream;
using Palette::Gold;
using Palette::Ink;
using Palette::Wood;
inline constexpr engine::Color DarkWood{0.34f, 0.21f, 0.15f, 1};
inline constexpr engine::Color Steel{0.70f, 0.72f, 0.78f, 1};

// Maya and Reina, dressed in their assets' looks.
Gameplay::Components::NPCharacter& AddMaya(PlaceKit& kit, engine::Vec2 position, float talkOffset = -1.9f);
Gameplay::Components::RivalCharacter& AddReina(PlaceKit& kit, engine::Vec2 position);

// An arrow on the HUD's canvas pointing at its back button, hidden.
engine::GameObject& BackPointer(engine::GameObject& hudTop);

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
