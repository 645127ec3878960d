#pragma once
// A banner of the ad stand-in. Created only after the kit has initialised; answers come on a
// later frame. Shown, it is a strip on its own canvas (BannerStrip). While shown and not paused
// it "refreshes" every bannerRefreshSeconds, which the kit records as a new impression.
// Destroying the object (or DestroyAd) removes the strip and drops every answer still due.
#include "engine/core/Object.h"
#include "kits/ads/AdCallback.h"
#include "kits/ads/AdsTypes.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace kits::ads {

class AdMediation;

class BannerAd {
public:
    // Throws AdsException before the kit has initialised (or when the settings say so).
    BannerAd(engine::Engine& eng, std::string adUnitId, BannerConfig config = {});
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    AdCallback<const AdInfo&> OnAdLoaded;
    AdCallback<const AdError&> OnAdLoadFailed;
    AdCallback<const AdInfo&> OnAdDisplayed;
    AdCallback<const AdInfo&, const AdError&> OnAdDisplayFailed;
    AdCallback<const AdInfo&> OnAdExpanded;
    AdCallback<const AdInfo&> OnAdCollapsed;

    void LoadAd();
    // Shows the banner once it is loaded (at once when it already is).
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void PauseAutoRefresh();
    void ResumeAutoRefresh();

    const std::string& AdUnitId() const { return unit; }
    const BannerConfig& Config() const { return config; }
    bool IsLoaded() const { return loaded; }
    bool IsShowing() const;
    bool IsDestroyed() const { return destroyed; }
    bool IsAutoRefreshPaused() const { return paused; }

    // Test controls: the kit reports the banner expanded or collapsed on a later frame, as it
    // does when the player opens the ad and comes back.
    void SimulateExpand();
    void SimulateCollapse();

private:
    AdMediation* Kit() const;
    AdInfo Info() const;
    void Display();
    void OnDisplayAnswer();
    void RemoveStrip();
    void ScheduleRefresh();
    void Teardown();

    engine::Engine& eng;
    engine::Ref<AdMediation> kit;
    std::string unit;
    BannerConfig config;
    std::shared_ptr<engine::LifeBlock> life = std::make_shared<engine::LifeBlock>();
    engine::Ref<engine::GameObject> strip;
    uint64_t refreshRound = 0;
    bool loaded = false;
    bool wanted = false;
    bool displayPending = false;
    bool paused = false;
    bool destroyed = false;
};

}  // namespace kits::ads
