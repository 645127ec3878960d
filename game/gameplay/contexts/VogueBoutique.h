#pragma once
// Read first: the clothing boutique. The first visit plays a chain of talks in which the rival
// walks in and out; its last talk adds her to the player's rivals and raises the step to
// BuyClothes. The racks open the clothes popup; at BuyClothes it runs its buy tutorial, and
// closing it with every free item owned raises VisitSalon and sends the player to the salon.
//  - The first visit counts as done only when its last talk ends: a visit cut short (closed,
//    left) plays the chain again on the next entry.
//  - What closing the popup does is chosen by the story step at the moment it closes.
//  - The racks are its only tap: no doors, no wardrobe or mirror and nobody to talk to.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/contexts/GeneralLocationState.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/ShopPopup.h"

#include <memory>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {
class Rival;
}
namespace Tessarin::Corvantine::Gameplay::Services {
class ShoppingUI;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class VogueBoutique : public Location {
public:
    static constexpr const char* ShopTarget = "Boutique";

    // Authored.
    Services::DialoguePtr dialogShop, dialogFirstRey, dialogAfterRey, dialogSalon;
    engine::Ref<Services::ShoppingUI> shoppingUI;
    std::vector<const Core::Data::SO::Wardrobe::ClothItem*> freeItems;
    engine::Ref<engine::GameObject> phone, back, maya, reina;
    std::shared_ptr<const Core::Data::SO::Rival> rival;

    GeneralLocationState LocationState() const { return locationState; }
    void OpenShop();

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void ResumeContext() override;
    void OnDialogEnd(Services::DialogEnd end) override;
    void OnClickObject(Services::ObjectClick click) override;

private:
    void OnPopupShop(Services::ShopPopup popup);
    void CloseTutorialPopup();
    void FinishFirstVisit();
    void StartTalk(const Services::DialoguePtr& talk);
    bool OwnsEveryFreeItem() const;
    bool Is(const Services::DialogEnd& end, const Services::DialoguePtr& talk) const;
    engine::Routine ShowRay();
    engine::Routine HideRay();
    engine::Routine SwapRay(bool show, Services::DialoguePtr next);

    void ShowCast();

    GeneralLocationState locationState = GeneralLocationState::Unvisited;
    bool reinaShown = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
