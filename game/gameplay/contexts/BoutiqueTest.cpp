/*
 * Runs a boutique scene around its shop popup: the shop gets its free items once the services are
 * ready, OpenShop shows it, and ShopPopup events hide the counter and deactivate the scene while
 * the popup is up.
 */
#include "game/gameplay/contexts/BoutiqueTest.h"

#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::EventHandler;

void BoutiqueTest::StartContext() {
    // Subscribed before the base starts, so a popup event raised during that start is heard too.
    Subscribe(EventHandler<Services::ShopPopup>(this, &BoutiqueTest::OnShopPopup));
    SceneContext::StartContext();
}

void BoutiqueTest::OnAllServicesReady() {
    if (auto* s = shop.Get()) s->SetupFreeItems(freeItems);
    SceneContext::OnAllServicesReady();
}

void BoutiqueTest::OpenShop() {
    auto* s = shop.Get();
    if (!s || sceneState != Core::System::SceneState::Active) return;
    s->SetVisibility(true);
    auto* app = Core::System::GameInstance::Instance();
    auto* player = app ? app->Get<Core::Services::PlayerDataManager>() : nullptr;
    if (player && player->GameState() == Core::Data::GameState::BuyClothes) s->StartTutorial();
}

void BoutiqueTest::PressBack() {
    if (sceneState == Core::System::SceneState::Active) StartRoutine(ExitScene(0.2f));
}

void BoutiqueTest::OnShopPopup(Services::ShopPopup popup) {
    if (auto* c = counter.Get()) c->SetActive(!popup.Show);
    // During Init an event only toggles the counter, so a closing popup cannot activate the scene
    // early.
    if (sceneState != Core::System::SceneState::Init) ActivateScene(!popup.Show);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
