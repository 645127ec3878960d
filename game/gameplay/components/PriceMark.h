#pragma once
// The currency's little picture beside a price, so that a price in gems does not read as cash.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/AttributeValue.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {

class PriceMark : public engine::Component {
public:
    // Authored: the picture, and one sprite per attribute (by its number).
    engine::Ref<engine::ui::Image> image;
    std::vector<const engine::render::Sprite*> sprites;

    // Shows the price's currency; a free price, or a currency without a sprite, shows none.
    void Show(const Core::Data::AttributeValue& price, bool free);
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
