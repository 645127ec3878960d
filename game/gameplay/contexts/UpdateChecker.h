#pragma once
#include "engine/core/Routine.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/system/SceneContext.h"

namespace Tessarin::Corvantine::Core::Services {
class AppUpdatePopupUI;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The context of "UpdateCheck": waits for the remote version check. A required newer build
// keeps the player here on the update popup; every other outcome leaves for the next scene.
class UpdateChecker : public Core::System::SceneContext {
public:
    using AppUpdateRequiredEvent = Core::Services::FirebaseManagerService::AppUpdateRequiredEvent;

    void OnUpdateRequired(const AppUpdateRequiredEvent& result);
    void StartStory();
    // Button action: opens the store link of the last result.
    void GoToStore();

    bool IsWaiting() const { return subscribed; }

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void OnAllServicesReady() override;
    void EndContext() override;

private:
    engine::Routine WatchCheck(engine::Ref<Core::Services::FirebaseManagerService> firebase);
    void DropSubscription();

    bool subscribed = false;
    bool acted = false;    // one result only
    bool leaving = false;  // the scene change has started
    Core::Services::FirebaseManagerService* firebase = nullptr;
    Core::Services::AppUpdatePopupUI* popup = nullptr;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
