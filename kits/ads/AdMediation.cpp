/*
 * Stands in for the ad service: it decides from its settings how a request ends and delivers that
 * result later. Init fixes the outcome at once, then Answer hands a closure to the KitDispatcher,
 * which runs it on a later frame and raises OnInitSuccess or OnInitFailed. Each call first passes
 * through RaiseIfSet where the settings can make it throw.
 */
#include "kits/ads/AdMediation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "kits/KitDispatcher.h"
#include "kits/ads/AdsLog.h"

#include <utility>

namespace kits::ads {

AdMediation& AdMediation::For(engine::Engine& eng) {
    static engine::Ref<AdMediation> cached;
    // One cache serves all engines in the process, hence the check that the kit belongs to this
    // one.
    if (AdMediation* kit = cached.Get(); kit && &kit->engine() == &eng) return *kit;
    for (AdMediation* kit : eng.FindObjectsOfType<AdMediation>(true)) {
        cached = kit;
        return *kit;
    }
    auto& object = eng.Scenes().PersistentScene().CreateObject("AdMediation");
    auto& created = object.AddComponent<AdMediation>();
    cached = &created;
    return created;
}

void AdMediation::Awake() { ReloadSettings(); }

bool AdMediation::ReloadSettings() {
    const auto file = AdsSettings::DefaultFile();
    try {
        // Load finishes before the assignment, so when it throws the current settings are
        // untouched.
        settings = AdsSettings::Load(file);
        return true;
    } catch (const engine::AssetError& e) {
        engine::Log::Warning(std::string("[AdsKit] Settings not used: ") + e.what());
    } catch (const std::exception& e) {
        engine::Log::Warning("[AdsKit] Settings not used: " + file.string() + ": " + e.what());
    }
    return false;
}

void AdMediation::RaiseIfSet(std::string_view call) const {
    if (settings.Raises(call)) throw AdsException("stand-in raised in " + std::string(call));
}

void AdMediation::Answer(std::function<void()> answer, engine::LifeToken owner) {
    KitDispatcher::For(engine()).PostSeconds(settings.answerDelaySeconds, std::move(answer), std::move(owner));
}

void AdMediation::AnswerNextFrame(std::function<void()> answer, engine::LifeToken owner) {
    KitDispatcher::For(engine()).PostFrames(1, std::move(answer), std::move(owner));
}

// Any backend other than a window uses the headless time, as there is nobody to tap the ad away.
double AdMediation::InterstitialSeconds() const {
    const bool window = engine().Backend().Kind() == engine::render::BackendKind::Window;
    return window ? settings.interstitialSeconds : settings.headlessInterstitialSeconds;
}

void AdMediation::ValidateIntegration() {
    RaiseIfSet("ValidateIntegration");
    engine::Log::Info("[AdsKit] Integration of the local stand-in: OK");
}

void AdMediation::Init(const std::string& appKey, const std::string& /*userId*/) {
    RaiseIfSet("Init");
    AdsLog::Request("init", "", "");
    // An empty key fails whatever the settings say, even with no_answer. The outcome is fixed
    // here, so changing the settings before the answer arrives does not alter it.
    const InitOutcome outcome = appKey.empty() ? InitOutcome::Failure : settings.init;
    if (outcome == InitOutcome::NoAnswer) return;
    Answer(
        [this, outcome, emptyKey = appKey.empty()] {
            if (outcome == InitOutcome::Success) {
                // Set before the handlers run, so they already see IsInitialized() as true. A
                // failure leaves the flag as it was.
                initialized = true;
                AdsLog::Answer("init", "", "success");
                OnInitSuccess.Invoke();
                return;
            }
            const AdError error{AdErrorCode::InitFailed, emptyKey ? "The app key is empty" : "Initialisation failed"};
            AdsLog::Answer("init", "", "failure");
            OnInitFailed.Invoke(error);
        },
        Life());
}

}  // namespace kits::ads
