#pragma once
// The detail panel of the salon and the boutique: an item's picture, name, price, stat bonuses
// and themes, with one action button and a close button.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/components/PriceMark.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Scenes {

struct ShopDetail {
    engine::GameObject& root;
    engine::ui::Image& icon;
    engine::ui::Text& name;
    engine::ui::Text& price;
    Gameplay::Components::PriceMark& priceMark;
    engine::ui::Text& talent;
    engine::ui::Text& beauty;
    engine::ui::Text& charm;
    std::vector<engine::ui::Text*> tags;
    engine::ui::Button& action;
    engine::ui::Button& close;
};

inline constexpr int DetailTagCount = 3;

ShopDetail AddShopDetail(engine::GameObject& parent, engine::Vec2 position, const std::string& actionName,
                         const std::string& actionLabel);

}  // namespace Tessarin::Corvantine::Scenes
