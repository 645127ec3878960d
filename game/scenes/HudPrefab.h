#pragma once
// The HUD every place, map and salon shows: one builder, so it looks and
// behaves the same everywhere. BuildHud makes its own canvas in the scene and appends its
// PlayerInfo to the context's services (call it before the context starts, inside the scene's
// builder). The status bar sits at the top; the phone button at the bottom-right, above the
// corner; the bottom-left corner stays free.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Tessarin::Corvantine::Core::System {
class SceneContext;
}
namespace Tessarin::Corvantine::Gameplay::Components {
class CurrencyAnimation;
class PhoneMenu;
}  // namespace Tessarin::Corvantine::Gameplay::Components
namespace Tessarin::Corvantine::Gameplay::Contexts {
class Shop;
}
namespace Tessarin::Corvantine::Gameplay::Services {
class PlayerInfo;
class LevelUpPanel;
}  // namespace Tessarin::Corvantine::Gameplay::Services

namespace Tessarin::Corvantine::Scenes {

struct HudOptions {
    bool backButton = true;  // a way back out of the scene (places)
    int sortingOrder = 10;   // above the scene's own canvas
};

struct HudParts {
    engine::GameObject& canvas;
    engine::GameObject& top;  // the bar's room below the ad banner; top-edge pointers go in it
    Gameplay::Services::PlayerInfo& info;
    Gameplay::Components::CurrencyAnimation& currency;
    Gameplay::Components::PhoneMenu& phone;
    Gameplay::Contexts::Shop& shop;
};

HudParts BuildHud(engine::Scene& scene, Core::System::SceneContext& context, const HudOptions& options = {});

// The level-up popup of the home apartment, on the HUD's canvas, appended to the services.
Gameplay::Services::LevelUpPanel& BuildLevelUpPopup(const HudParts& hud, Core::System::SceneContext& context);

// The icon of each stat, indexed by its Attribute value (every value has one).
const std::vector<const engine::render::Sprite*>& CurrencySprites();

// The pooled icons a flight moves, made under `layer` (a full-canvas rectangle), with the stats'
// sprites; the HUD and the live show use them.
void AddFlightIcons(engine::GameObject& layer, Gameplay::Components::CurrencyAnimation& flights);

// Parts of the HUD builder, one file each.
namespace Hud {
inline constexpr int FlightIcons = 10;
Gameplay::Components::PhoneMenu& BuildPhone(engine::GameObject& canvas);
Gameplay::Contexts::Shop& BuildShop(engine::GameObject& canvas, Gameplay::Services::PlayerInfo& info);
// A small round button with a shape icon and no label.
engine::ui::Button& AddRoundButton(engine::GameObject& parent, const std::string& name, engine::Color color,
                                   engine::Vec2 anchor, engine::Vec2 position, float size);
}  // namespace Hud

}  // namespace Tessarin::Corvantine::Scenes
