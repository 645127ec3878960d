#pragma once
// The detail panel of the salon and the boutique: an item's picture, name, price, stat bonuses
// and themes, with one action button and a close button.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/components/ItemDetailView.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

struct ShopDetail {
    Gameplay::Components::ItemDetailView view;
    engine::ui::Button& action;
    engine::ui::Button& close;
};

inline constexpr int DetailTagCount = 3;

ShopDetail AddShopDetail(engine::GameObject& parent, engine::Vec2 position, const std::string& actionName,
                         const std::string& actionLabel);

}  // namespace Tessarin::Corvantine::Scenes
