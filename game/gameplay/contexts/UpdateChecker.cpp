/*
 * Waits for the remote version check and ends in either the update popup or the next scene. The
 * result may be there on entry, arrive as an event or be noticed by a routine that looks once a
 * frame. The flags subscribed, acted and leaving keep these paths from acting twice.
 */
#include "game/gameplay/contexts/UpdateChecker.h"

#include "engine/core/Application.h"
#include "game/core/services/AppUpdatePopupUI.h"
#include "game/core/services/DBG.h"
#include "game/core/system/GameInstance.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Services::AppUpdatePopupUI;
using Core::Services::DBG;
using Core::Services::FirebaseManagerService;
using Core::System::EventHandler;
using Core::System::GameInstance;

void UpdateChecker::DeclareNeeds(Core::System::SceneNeeds& needs) {
    needs.App(firebase);
    needs.Own(popup);
}

void UpdateChecker::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    if (firebase->HasCheckedForUpdate()) {
        // A finished check may have left no result; the game then goes on as if no update were
        // needed.
        if (const auto& result = firebase->LastRemoteCheckedEvt()) OnUpdateRequired(*result);
        else StartStory();
        return;
    }
    App().Subscribe(EventHandler<AppUpdateRequiredEvent>(this, &UpdateChecker::OnUpdateRequired));
    // Must be set before the routine starts, because WatchCheck runs only while it is true.
    subscribed = true;
    StartRoutine(WatchCheck(firebase));
}

// A result comes as the event; a check that ends without one is only seen here.
engine::Routine UpdateChecker::WatchCheck(engine::Ref<FirebaseManagerService> firebase) {
    while (subscribed) {
        co_await engine::NextFrame();
        // The event may have come during the awaited frame; DropSubscription has then cleared the
        // flag and the outcome is already decided.
        if (!subscribed) co_return;
        FirebaseManagerService* service = firebase.Get();
        if (!service) {
            DropSubscription();
            StartStory();
            co_return;
        }
        if (!service->HasCheckedForUpdate()) continue;
        if (const auto& result = service->LastRemoteCheckedEvt()) {
            OnUpdateRequired(*result);
        } else {
            DropSubscription();
            StartStory();
        }
        co_return;
    }
}

void UpdateChecker::OnUpdateRequired(const AppUpdateRequiredEvent& result) {
    // Clearing the subscription also stops WatchCheck, so the popup path leaves no polling behind.
    DropSubscription();
    if (acted) return;
    acted = true;
    if (!result.IsRequiredUpdate) {
        StartStory();
        return;
    }
    popup->SetupPanel(result);
}

void UpdateChecker::StartStory() {
    if (leaving) return;
    leaving = true;
    StartRoutine(ChangeScene(App().NextScene(), false, 0.2f));
}

void UpdateChecker::GoToStore() {
    const auto* result = firebase->LastRemoteCheckedEvt().get();
    // An empty link counts as none too, because all_of is true for an empty range; so does one
    // made of spaces. The unsigned char parameter matters, as isspace is undefined for negative
    // values.
    const bool noLink = !result || std::all_of(result->StoreUrl.begin(), result->StoreUrl.end(),
                                               [](unsigned char c) { return std::isspace(c) != 0; });
    if (noLink) {
        DBG::Error("No link available");
        return;
    }
    engine::Application::OpenURL(result->StoreUrl);
}

void UpdateChecker::EndContext() {
    DropSubscription();
    SceneContext::EndContext();
}

void UpdateChecker::DropSubscription() {
    // Several paths end up here, so a repeated call does nothing.
    if (!subscribed) return;
    subscribed = false;
    if (GameInstance* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<AppUpdateRequiredEvent>(this, &UpdateChecker::OnUpdateRequired));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
