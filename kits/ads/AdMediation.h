#pragma once
// Read first: the local stand-in of the ad-mediation platform service. One per engine, kept in
// the kept-alive scene, made on first use:
//   auto& ads = kits::ads::AdMediation::For(engine);
//   ads.OnInitSuccess.Add([] { ... });
//   ads.Init(appKey);
//   auto banner = std::make_unique<kits::ads::BannerAd>(engine, unitId, config);
// Every answer comes on a later frame, through the kit dispatcher, on the game thread. How the
// kit answers is chosen by AdsSettings (<data>/kits/ads.json, or Settings() in tests); what was
// asked and shown is appended to <data>/kits/ads.log (AdsLog).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kits/ads/AdCallback.h"
#include "kits/ads/AdsSettings.h"
#include "kits/ads/AdsTypes.h"
#include "kits/ads/InterstitialOverlay.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace kits::ads {

class AdMediation final : public engine::Component {
public:
    static AdMediation& For(engine::Engine& eng);

    AdCallback<> OnInitSuccess;
    AdCallback<const AdError&> OnInitFailed;

    // Checks the kit's wiring and writes the result to the engine log.
    void ValidateIntegration();
    // Starts initialisation; the answer comes later. An empty key answers a failure.
    void Init(const std::string& appKey, const std::string& userId = {});
    bool IsInitialized() const { return initialized; }

    // Read at every request, so a test can change them between two requests.
    AdsSettings& Settings() { return settings; }
    const AdsSettings& Settings() const { return settings; }
    void SetSettings(AdsSettings value) { settings = std::move(value); }
    // Reads the settings file again; on error keeps the current settings and logs why.
    bool ReloadSettings();

    // For the kit's ads.
    // Throws AdsException when the settings say this call raises.
    void RaiseIfSet(std::string_view call) const;
    // Runs `answer` after the answer delay (at least one frame later), unless `owner` died.
    void Answer(std::function<void()> answer, engine::LifeToken owner);
    // Runs `answer` at the next frame step, unless `owner` died.
    void AnswerNextFrame(std::function<void()> answer, engine::LifeToken owner);
    // How long a shown interstitial stays up when nobody taps it.
    double InterstitialSeconds() const;
    // The interstitial overlay on screen, or null; only one shows at a time.
    InterstitialOverlay* InterstitialOnScreen() const { return onScreen.Get(); }
    void SetInterstitialOnScreen(InterstitialOverlay* overlay) { onScreen = overlay; }

protected:
    void Awake() override;

private:
    AdsSettings settings;
    engine::Ref<InterstitialOverlay> onScreen;
    bool initialized = false;
};

}  // namespace kits::ads
