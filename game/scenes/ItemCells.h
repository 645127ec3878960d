#pragma once
// The cell and tab templates of the look screens (wardrobe, salon, boutique, character
// creation): each makes one cell under a parent, wired to its button, and returns it.
#include "engine/core/GameObject.h"
#include "game/gameplay/components/DressTab.h"
#include "game/gameplay/components/ItemColor.h"
#include "game/gameplay/components/ItemShop.h"
#include "game/gameplay/components/ItemSkin.h"
#include "game/gameplay/components/ItemWardrobe.h"
#include "game/gameplay/components/PriceMark.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

inline constexpr engine::Vec2 WardrobeCellSize{230, 250};
inline constexpr engine::Vec2 ShopCellSize{230, 300};
inline constexpr engine::Vec2 ColorCellSize{130, 130};

Gameplay::Components::ItemWardrobe& AddWardrobeCell(engine::GameObject& parent, const std::string& name);
Gameplay::Components::ItemShop& AddShopCell(engine::GameObject& parent, const std::string& name);
Gameplay::Components::ItemColor& AddColorCell(engine::GameObject& parent, const std::string& name);
Gameplay::Components::ItemSkin& AddSkinCell(engine::GameObject& parent, const std::string& name);

// A tab button with its label, anchored at `position` from the parent's centre.
Gameplay::Components::DressTab& AddDressTab(engine::GameObject& parent, const std::string& name,
                                            const std::string& label, Gameplay::Contexts::TabType tab,
                                            engine::Vec2 position, engine::Vec2 size);

// A frame of four bars around a box (the selected mark of rectangular cells), hidden.
// The currency picture beside a price, `size` square, centred at `position` in its parent.
Gameplay::Components::PriceMark& AddPriceMark(engine::GameObject& parent, engine::Vec2 position, float size);
engine::GameObject& AddSelectedFrame(engine::GameObject& parent, engine::Vec2 size, engine::Color color);

}  // namespace Tessarin::Corvantine::Scenes
