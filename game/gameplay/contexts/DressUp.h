#pragma once
// The wardrobe scene "DressUp": groups the owned items by category, leaves by the back button or
// the back key, and saves the look when the scene ends.
#include "engine/core/Object.h"
#include "game/core/data/InventoryOwned.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/TabChange.h"
#include "game/gameplay/services/WardrobeChoices.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class DressUp : public Core::System::SceneContext, public Services::WardrobeChoices {
public:
    // Authored.
    std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB> clothesDB;
    engine::Ref<Services::Human> human;

    std::vector<InventoryOwned>& GetClothesByType(Core::Data::InventoryType type) override;
    bool IsWearing(std::string_view itemId) const override;
    void SelectItem(const std::string& itemId) override;
    void PressBack();

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void EndContext() override;

private:
    void OnInputKey(Core::System::InputKey key);
    void OnTabChanged(TabChange change);

    Core::Services::PlayerDataManager* playerData = nullptr;

    std::map<Core::Data::InventoryType, std::vector<InventoryOwned>> clothesByType;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
