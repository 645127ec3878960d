#pragma once
// An interstitial of the ad stand-in. Created only after the kit has initialised; answers come
// on a later frame. A show always ends in one answer, closed or display failed, except when
// the settings choose NoAnswer (a stuck platform service). Shown, it is a full-screen overlay
// (InterstitialOverlay) that closes on a tap or after a while; each show uses up the load.
#include "engine/core/Object.h"
#include "kits/ads/AdCallback.h"
#include "kits/ads/AdsTypes.h"
#include "kits/ads/InterstitialOverlay.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace kits::ads {

class AdMediation;

class InterstitialAd {
public:
    // Throws AdsException before the kit has initialised (or when the settings say so).
    InterstitialAd(engine::Engine& eng, std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdCallback<const AdInfo&> OnAdLoaded;
    AdCallback<const AdError&> OnAdLoadFailed;
    AdCallback<const AdInfo&> OnAdDisplayed;
    AdCallback<const AdInfo&, const AdError&> OnAdDisplayFailed;
    AdCallback<const AdInfo&> OnAdClosed;

    void LoadAd();
    bool IsAdReady() const;
    // Not ready, or another interstitial on screen: answered with a display failure.
    void ShowAd(const std::string& placement = {});
    void DestroyAd();

    const std::string& AdUnitId() const { return unit; }
    bool IsShowing() const { return static_cast<bool>(overlay); }
    bool IsDestroyed() const { return destroyed; }

private:
    AdMediation* Kit() const;
    AdInfo Info() const;
    void OnShowAnswer(AdOutcome outcome);
    void FailDisplay(AdErrorCode code, const std::string& message);
    void OnOverlayClosed();
    void Teardown();

    engine::Engine& eng;
    engine::Ref<AdMediation> kit;
    std::string unit;
    std::string placement;
    std::shared_ptr<engine::LifeBlock> life = std::make_shared<engine::LifeBlock>();
    engine::Ref<InterstitialOverlay> overlay;
    bool ready = false;
    bool destroyed = false;
};

}  // namespace kits::ads
