#pragma once
// What the wardrobe screen asks of its scene: the owned items of a category, what the avatar
// wears, and the player's pick. The wardrobe's context answers.
#include "game/core/data/InventoryOwned.h"
#include "game/core/data/InventoryType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class WardrobeChoices {
public:
    // The owned items of a category, in saved order (an empty list for a category without any).
    virtual std::vector<Contexts::InventoryOwned>& GetClothesByType(Core::Data::InventoryType type) = 0;
    virtual bool IsWearing(std::string_view itemId) const = 0;
    virtual void SelectItem(const std::string& itemId) = 0;

protected:
    ~WardrobeChoices() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
