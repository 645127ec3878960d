#pragma once
// What the character-creation screen asks of its scene: the faces, hair styles, eyewear and hair
// colours on offer, and the player's picks. The new-game scene's context answers.
#include "engine/core/Math.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/data/so/wardrobe/GameColors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class CharacterChoices {
public:
    using ItemPtr = std::shared_ptr<const Core::Data::SO::Wardrobe::ClothItem>;

    virtual const std::shared_ptr<const Core::Data::SO::Wardrobe::GameColors>& Colors() const = 0;
    virtual const std::vector<ItemPtr>& Hairs() const = 0;
    virtual const std::vector<ItemPtr>& Faces() const = 0;
    virtual const std::vector<ItemPtr>& Eyes() const = 0;
    virtual int32_t HairColorNum() const = 0;
    virtual void SelectItem(const std::string& id) = 0;
    virtual void SelectHairColor(engine::Color color) = 0;
    virtual void ChangeTab(int tab) = 0;
    virtual void SubmitChar() = 0;

protected:
    ~CharacterChoices() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
