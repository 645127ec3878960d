#pragma once
// Shows the game's banner and interstitials through the ad kit. Ready at once: the kit
// initialises in the background; a banner wished for before that is shown once it succeeds,
// and interstitial requests before that just run their callback. No kit failure reaches the
// game: each one becomes a "[AdService] " warning and the game goes on without the ad.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/system/BaseService.h"
#include "game/core/utilities/IAdBanner.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/BannerAd.h"
#include "kits/ads/InterstitialAd.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tessarin::Corvantine::Core::Services {

class AdService : public System::BaseService, public Utilities::IAdBanner {
public:
    static constexpr const char* AdTypeBanner = "banner";
    static constexpr const char* AdTypeInterstitial = "interstitial";

    // Authored.
    std::string androidAppKey;
    std::string androidBannerAdUnitId;
    std::string androidInterstitialAdUnitId;
    std::string iosAppKey;                // not read by this build
    std::string iosBannerAdUnitId;        // not read by this build
    std::string iosInterstitialAdUnitId;  // not read by this build
    bool bannerRespectSafeAreaAndroid = true;
    bool autoLoadBannerOnInit = true;
    int32_t showInterstitialEveryNCalls = 3;  // 0 or less: never
    bool autoLoadInterstitialOnInit = true;
    bool validateIntegrationInDevBuild = true;
    // A shown interstitial that has neither closed nor failed by then counts as closed, so its
    // caller is never left waiting. Unscaled seconds; 0 or less: no time-out.
    float interstitialTimeoutSeconds = 60;

    void StartService(System::BaseContext& ctx) override;
    void EndService() override;
    void SuspendService() override;
    void ResumeService() override;

    void ShowBanner();
    void HideBanner();
    // `onClosed` runs exactly once: at once when no interstitial is shown, otherwise when it
    // closes, fails to display, or times out.
    void RequestInterstitial(std::function<void()> onClosed = {});

    // Read by the layout helpers (IAdBanner).
    bool SdkInitSucceeded() const override { return sdkInitSucceeded; }
    bool SdkInitFailed() const { return sdkInitFailed; }
    // The banner is wanted (not whether the kit has drawn it).
    bool IsBannerShowing() const { return bannerRequestedVisible; }
    bool BannerRequestedVisible() const override { return bannerRequestedVisible; }
    bool IsShowingInterstitial() const { return isShowingInterstitial; }
    int32_t InterstitialRequestCounter() const { return interstitialRequestCounter; }
    kits::ads::BannerAd* Banner() const { return bannerAd.get(); }
    kits::ads::InterstitialAd* Interstitial() const { return interstitialAd.get(); }

private:
    using Id = kits::ads::AdCallback<>::Id;

    void InitSdk();
    void OnInitSuccess();
    void OnInitFailed(const kits::ads::AdError& error);
    void CreateBanner();
    void CreateInterstitial();
    void LoadBanner();
    void LoadInterstitial();
    // Whether the interstitial is shown: the callback is then kept for its close.
    bool TryShowInterstitial(std::function<void()>& onClosed);

    void OnBannerLoadFailed(const kits::ads::AdError& error);
    void OnBannerDisplayFailed(const kits::ads::AdError& error);
    void OnBannerExpanded();
    void OnBannerCollapsed();
    void OnInterstitialLoadFailed(const kits::ads::AdError& error);
    void OnInterstitialDisplayFailed(const kits::ads::AdError& error);
    void OnInterstitialClosed();
    engine::Routine InterstitialTimeout(float seconds);
    // Ends the interstitial on screen: the mark cleared, the caller's callback (taken out first
    // so that it can never run twice), then the next one loading.
    void EndInterstitialShow();

    void RemoveInitRegistrations();
    void DestroyBanner();
    void DestroyInterstitial();
    void Queue(const auto& gameEvent);
    // A kit handler that does nothing once this service is gone.
    template <class F>
    auto Guarded(F&& f);

    engine::Ref<kits::ads::AdMediation> mediation;
    std::unique_ptr<kits::ads::BannerAd> bannerAd;
    std::unique_ptr<kits::ads::InterstitialAd> interstitialAd;
    std::array<Id, 2> initSubscriptions{};
    std::array<Id, 5> bannerSubscriptions{};
    std::array<Id, 4> interstitialSubscriptions{};
    std::function<void()> pendingInterstitialClosed;
    engine::RoutineHandle timeoutRoutine;
    int32_t interstitialRequestCounter = 0;
    bool sdkInitSucceeded = false;
    bool sdkInitFailed = false;
    bool bannerRequestedVisible = false;
    bool isShowingInterstitial = false;
};

}  // namespace Tessarin::Corvantine::Core::Services
