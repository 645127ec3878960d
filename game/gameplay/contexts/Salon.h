#pragma once
// The hair salon scene "HairSalon": styles and colours tried on the avatar, a style bought
// (which saves the whole look and leaves), or the look put back when the player leaves without
// buying. At the story step VisitSalon one style is offered free.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/data/so/wardrobe/ColorData.h"
#include "game/core/system/SceneContext.h"
#include "game/core/system/SceneEvents.h"
#include "game/gameplay/services/HairChoices.h"
#include "game/gameplay/services/Human.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class Fader;
class PlayerDataManager;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Gameplay::Services {
class SalonUI;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Salon : public Core::System::SceneContext, public Services::HairChoices {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;

    // Authored. The items live in the catalogue held here.
    std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB> catalogue;
    std::vector<const ClothItem*> hairs;
    std::vector<Core::Data::SO::Wardrobe::ColorData> colors;
    const ClothItem* FreeHair = nullptr;

    const std::vector<const ClothItem*>& Hairs() const override { return hairs; }
    const std::vector<Core::Data::SO::Wardrobe::ColorData>& Colors() const override { return colors; }
    const ClothItem* GivenAway() const override { return FreeHair; }

    void SelectHair(const ClothItem& item) override;
    void SelectHairColor(engine::Color color) override;
    bool IsUsingHair(std::string_view id) const override;
    bool IsUsingHairColor(engine::Color color) const override;
    // Never charges FreeHair; refuses a style the player can no longer pay for.
    void PurchaseHair();
    void PressBack(Core::System::BackPress press);
    const ClothItem* SelectedItem() const { return selectedItem; }

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void OnAllServicesReady() override;

private:
    engine::Routine RevertSetup();
    bool IsFree(const ClothItem& item) const;

    engine::Color selectedHairColor{1, 1, 1, 1};
    engine::Ref<Services::Human> currentHuman;
    std::vector<std::string> previousHairs;
    engine::Color previousHairColor;
    const ClothItem* selectedItem = nullptr;
    bool leaving = false;
    Core::Services::PlayerDataManager* playerData = nullptr;
    Core::Services::Fader* fader = nullptr;
    Services::SalonUI* salonUI = nullptr;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
