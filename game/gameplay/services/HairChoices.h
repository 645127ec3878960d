#pragma once
// What the salon screen asks of its scene: the styles and colours on offer, the one given away,
// what the avatar wears now, and the player's pick. The salon's context answers.
#include "engine/core/Math.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/data/so/wardrobe/ColorData.h"

#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class HairChoices {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;

    virtual const std::vector<const ClothItem*>& Hairs() const = 0;
    virtual const std::vector<Core::Data::SO::Wardrobe::ColorData>& Colors() const = 0;
    virtual const ClothItem* GivenAway() const = 0;  // nothing when no style is free
    virtual bool IsUsingHair(std::string_view id) const = 0;
    virtual bool IsUsingHairColor(engine::Color color) const = 0;
    virtual void SelectHair(const ClothItem& item) = 0;
    virtual void SelectHairColor(engine::Color color) = 0;

protected:
    ~HairChoices() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
