/*
 * Sorts the player's owned items into lists by category and passes wearing and selecting on to the
 * human. StartContext fills clothesByType from the player data and the clothes database before the
 * base class starts, so the lists are ready for calls through the WardrobeChoices interface. The
 * back key and PressBack share one exit, and EndContext has the human save its setup before the
 * base class ends.
 */
#include "game/gameplay/contexts/DressUp.h"

#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputKey;

namespace {
constexpr float ExitDuration = 0.2f;
}

void DressUp::DeclareNeeds(Core::System::SceneNeeds& needs) {
    needs.App(playerData);
    needs.Reference("clothesDB", clothesDB != nullptr);
    needs.Reference("human", human);
}

void DressUp::StartContext() {
    for (const auto& owned : playerData->Data().OwnedItems) {
        const auto* item = clothesDB->GetById(owned.ItemID);
        // An owned ID that the database does not know is left out of the lists.
        if (!item) continue;
        DBG::Log("Owned Item " + owned.ItemID + ": " + item->DisplayName);
        // Stores a pointer to the database's item, not a copy, so clothesDB must outlive these
        // lists.
        clothesByType[item->Type].push_back({item, owned.IsNew});
    }
    Subscribe(EventHandler<TabChange>(this, &DressUp::OnTabChanged));
    App().Subscribe(EventHandler<InputKey>(this, &DressUp::OnInputKey));
    SceneContext::StartContext();
}

void DressUp::EndContext() {
    if (auto* h = human.Get()) h->SaveSetup();
    Unsubscribe(EventHandler<TabChange>(this, &DressUp::OnTabChanged));
    if (auto* app = GameInstance::Instance()) app->Unsubscribe(EventHandler<InputKey>(this, &DressUp::OnInputKey));
    SceneContext::EndContext();
}

// The map's operator[] adds an empty list for a category with no owned items, so the reference is
// valid for any type. Callers get the stored list itself, and their changes stay in it.
std::vector<InventoryOwned>& DressUp::GetClothesByType(Core::Data::InventoryType type) { return clothesByType[type]; }

bool DressUp::IsWearing(std::string_view itemId) const {
    const auto* h = human.Get();
    return h && h->IsWearing(itemId);
}

void DressUp::SelectItem(const std::string& itemId) {
    if (auto* h = human.Get()) h->SelectItem(itemId, false, true);
}

void DressUp::PressBack() {
    // An exit starts just from Active.
    if (sceneState == Core::System::SceneState::Active) StartRoutine(ExitScene(ExitDuration));
}

void DressUp::OnInputKey(InputKey key) {
    if (key.Type == Core::System::KeyType::Back) PressBack();
}

void DressUp::OnTabChanged(TabChange change) {
    const auto& owned = GetClothesByType(change.Inventory);
    // False for an empty category. The result goes to the log alone and changes no state.
    const bool hasNew = std::any_of(owned.begin(), owned.end(), [](const InventoryOwned& o) { return o.IsNew; });
    DBG::Log(std::string("has new=") + (hasNew ? "True" : "False"));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
