/*
 * Turns service readiness into loading progress, then picks the first scene to load. Each
 * ServiceReady recounts the ready services and moves the bar; once all are ready, a last 0.2
 * second tween or delay leads to Route. Route sends a start from any other scene to
 * Preloading::FirstScene, and otherwise settles nextScene and loads UpdateCheckScene.
 */
#include "game/core/system/GameInstance.h"

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/Preloading.h"
#include "game/core/services/DBG.h"
#include "game/core/system/PlayerDataHook.h"

namespace Tessarin::Corvantine::Core::System {

using Services::DBG;

void GameInstance::OnServiceReady(ServiceReady ready) {
    BaseContext::OnServiceReady(ready);
    // An empty list would make the fraction below 0/0. With 3 of 4 services ready the bar heads
    // for 0.75.
    if (services.empty()) return;
    int readyCount = 0;
    for (const auto& s : services)
        if (s && s->IsReady()) ++readyCount;
    const float fraction = static_cast<float>(readyCount) / static_cast<float>(services.size());
    DBG::Log("Loading " + std::to_string(readyCount) + "/" + std::to_string(services.size()) + " services ready");
    if (auto* bar = loading.Get()) engine::tween::SliderTo(*bar, fraction, 0.2f);
}

void GameInstance::OnAllServicesReady() {
    DBG::Log(std::string(90, '='));
    const std::string remembered = engine().Scenes().ActiveSceneName();
    DBG::Log("current scene = " + remembered);
    if (auto* bar = loading.Get()) {
        engine::tween::SliderTo(*bar, 1.0f, 0.2f).OnComplete([this, remembered] { Route(remembered); });
    } else {
        // Without a bar the same 0.2 seconds pass before routing. The call is linked to this
        // object's life because the lambda holds a raw this.
        engine().Tweens().DelayedCall(0.2f, [this, remembered] { Route(remembered); }).SetLink(Life());
    }
}

void GameInstance::Route(const std::string& remembered) {
    if (remembered != Preloading::FirstScene) {
        engine().Scenes().LoadAsync(Preloading::FirstScene);
        return;
    }
    const std::string last = SavedLastScene(*this);
    if (!last.empty()) {
        // The start-up scenes are no place to resume in: "Main" would never leave its loading
        // screen and "UpdateCheck" would open itself again, on every start.
        const bool startUp = last == Preloading::MainScene || last == UpdateCheckScene;
        if (engine().Scenes().IsRegistered(last) && !startUp) {
            // Only recorded here: the load below still goes to UpdateCheckScene. An empty or
            // rejected save leaves nextScene as it was, "Game" by default.
            nextScene = last;
        } else {
            DBG::Warning("Saved last scene '" + engine::Excerpt(last, 80) + "' is not a scene to resume in; going to " +
                         nextScene);
        }
    }
    engine().Scenes().LoadAsync(UpdateCheckScene);
}

void GameInstance::EndContext() {
    BaseContext::EndContext();
    engine::Log::Info(std::string(90, '='));
}

}  // namespace Tessarin::Corvantine::Core::System
