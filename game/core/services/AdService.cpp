/*
 * Drives one banner and one interstitial through the ad kit and turns the kit's callbacks into
 * game events and state changes. StartService registers for the initialisation answer before
 * asking for it; success creates and loads the ads and serves a banner wish made earlier. An
 * interstitial request either hands its callback to a show, which ends through
 * EndInterstitialShow, or runs it at once. The flags set by the initialisation answers gate
 * creation and showing, so handlers must update them before calling on.
 */
#include "game/core/services/AdService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/services/AdEvents.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseContext.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace Tessarin::Corvantine::Core::Services {

using kits::ads::AdError;
using kits::ads::AdInfo;

namespace {
// The message of the exception being handled; call inside a catch block only.
std::string CurrentError() {
    try {
        // Rethrows the exception in flight to learn its type. With none in flight, `throw;` ends
        // the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// True for empty text as well, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void Warn(const std::string& text) { engine::Log::Warning("[AdService] " + text); }

// An id of 0 stands for "not registered". Zeroing it after removal makes a second call harmless,
// so the teardown methods can run repeatedly.
template <class Slot>
void Remove(Slot& slot, kits::ads::AdCallback<>::Id& id) {
    if (id != 0) slot.Remove(id);
    id = 0;
}
}  // namespace

// Wraps a handler with this service's life token, which is tested before `f` touches the captured
// `this`. The return type is deduced, so this definition must stay above its first use.
template <class F>
auto AdService::Guarded(F&& f) {
    return [life = Life(), f = std::forward<F>(f)](const auto&... args) {
        if (life->alive) f(args...);
    };
}

// Without a context the event is dropped, not kept for later.
void AdService::Queue(const auto& gameEvent) {
    if (System::BaseContext* ctx = Context()) ctx->QueueTrigger(gameEvent);
}

// ---- start and end ----------------------------------------------------------------------

void AdService::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    mediation = &kits::ads::AdMediation::For(engine());
    // Ids left from an earlier start would be overwritten below, and their handlers could then no
    // longer be removed.
    RemoveInitRegistrations();
    // Both handlers are in place before InitSdk, so an answer given while Init is still running is
    // not missed. Index 0 is success and 1 is failure, as RemoveInitRegistrations expects.
    initSubscriptions[0] = mediation->OnInitSuccess.Add(Guarded([this] { OnInitSuccess(); }));
    initSubscriptions[1] = mediation->OnInitFailed.Add(Guarded([this](const AdError& error) { OnInitFailed(error); }));
    InitSdk();
    SetReady();
}

void AdService::InitSdk() {
    DBG::Warning("[AdService] init sdk");
    kits::ads::AdMediation* kit = mediation.Get();
    if (!kit) return;
    if (validateIntegrationInDevBuild && engine::Application::IsDevelopmentBuild()) {
        try {
            kit->ValidateIntegration();
        } catch (...) {
            // Only a development aid; initialisation goes on without it.
        }
    }
    if (IsBlank(androidAppKey)) {
        Warn("The app key is empty; the ad kit is not initialised");
        // Init is not called on this path, so no answer will arrive to set the flag; it is set
        // here instead.
        sdkInitFailed = true;
        return;
    }
    DBG::Warning("[AdService] Initialising the ad kit");
    try {
        kit->Init(androidAppKey);
    } catch (...) {
        sdkInitFailed = true;
        Warn("Init failed: " + CurrentError());
    }
}

// Stops the time-out before anything else so it cannot fire into a half-dismantled service.
// bannerRequestedVisible and the request counter are kept: after a new start, a banner still
// wished for is shown again once initialisation succeeds.
void AdService::EndService() {
    if (timeoutRoutine) StopRoutine(std::exchange(timeoutRoutine, {}));
    RemoveInitRegistrations();
    DestroyBanner();
    DestroyInterstitial();
    pendingInterstitialClosed = nullptr;  // the leaving scene is gone with the application
    isShowingInterstitial = false;
    sdkInitSucceeded = false;
    sdkInitFailed = false;
}

void AdService::SuspendService() {
    if (!bannerAd) return;
    try {
        bannerAd->PauseAutoRefresh();
    } catch (...) {}
}

void AdService::ResumeService() {
    if (!bannerAd) return;
    try {
        bannerAd->ResumeAutoRefresh();
    } catch (...) {}
}

void AdService::RemoveInitRegistrations() {
    kits::ads::AdMediation* kit = mediation.Get();
    // With the kit object gone there is nothing to unregister from, so only the ids are forgotten.
    if (!kit) {
        initSubscriptions = {};
        return;
    }
    Remove(kit->OnInitSuccess, initSubscriptions[0]);
    Remove(kit->OnInitFailed, initSubscriptions[1]);
}

// Handlers come off before DestroyAd, so events raised during destruction do not reach this
// service. The indices must match those in CreateBanner. The pointer is reset even if DestroyAd
// throws, which lets CreateBanner build a new one.
void AdService::DestroyBanner() {
    if (!bannerAd) return;
    auto& b = *bannerAd;
    Remove(b.OnAdLoaded, bannerSubscriptions[0]);
    Remove(b.OnAdLoadFailed, bannerSubscriptions[1]);
    Remove(b.OnAdDisplayFailed, bannerSubscriptions[2]);
    Remove(b.OnAdExpanded, bannerSubscriptions[3]);
    Remove(b.OnAdCollapsed, bannerSubscriptions[4]);
    try {
        b.DestroyAd();
    } catch (...) {}
    bannerAd.reset();
}

void AdService::DestroyInterstitial() {
    if (!interstitialAd) return;
    auto& i = *interstitialAd;
    Remove(i.OnAdLoaded, interstitialSubscriptions[0]);
    Remove(i.OnAdLoadFailed, interstitialSubscriptions[1]);
    Remove(i.OnAdDisplayFailed, interstitialSubscriptions[2]);
    Remove(i.OnAdClosed, interstitialSubscriptions[3]);
    try {
        i.DestroyAd();
    } catch (...) {}
    interstitialAd.reset();
}

// ---- initialisation answers -------------------------------------------------------------

void AdService::OnInitSuccess() {
    // Set first, because CreateBanner and CreateInterstitial return early while it is false.
    sdkInitSucceeded = true;
    sdkInitFailed = false;
    CreateBanner();
    CreateInterstitial();
    if (autoLoadBannerOnInit) LoadBanner();
    if (autoLoadInterstitialOnInit) LoadInterstitial();
    if (bannerRequestedVisible) ShowBanner();
}

void AdService::OnInitFailed(const AdError& error) {
    sdkInitSucceeded = false;
    sdkInitFailed = true;
    Warn("Init failed: " + error.ToString());
}

// ---- creating and loading ---------------------------------------------------------------

void AdService::CreateBanner() {
    // Returning when a banner exists makes this cheap to call before each show; an empty unit id
    // turns banners off.
    if (bannerAd || !sdkInitSucceeded || androidBannerAdUnitId.empty()) return;
    try {
        kits::ads::BannerConfig config;
        config.Size = kits::ads::BannerSize::Adaptive;
        config.Position = kits::ads::BannerPosition::TopCenter;
        // A finished load does not put the banner on screen by itself; ShowBanner decides that.
        config.DisplayOnLoad = false;
        config.RespectSafeArea = bannerRespectSafeAreaAndroid;
        auto banner = std::make_unique<kits::ads::BannerAd>(engine(), androidBannerAdUnitId, config);
        bannerSubscriptions[0] = banner->OnAdLoaded.Add(Guarded([](const AdInfo&) {}));
        bannerSubscriptions[1] =
            banner->OnAdLoadFailed.Add(Guarded([this](const AdError& e) { OnBannerLoadFailed(e); }));
        bannerSubscriptions[2] = banner->OnAdDisplayFailed.Add(
            Guarded([this](const AdInfo&, const AdError& e) { OnBannerDisplayFailed(e); }));
        bannerSubscriptions[3] = banner->OnAdExpanded.Add(Guarded([this](const AdInfo&) { OnBannerExpanded(); }));
        bannerSubscriptions[4] = banner->OnAdCollapsed.Add(Guarded([this](const AdInfo&) { OnBannerCollapsed(); }));
        // Stored only once fully set up. If a step above throws, bannerAd stays null and the next
        // ShowBanner tries again.
        bannerAd = std::move(banner);
    } catch (...) {
        Warn("Failed to create banner: " + CurrentError());
    }
}

// Also called for each due interstitial request, so a creation that failed at initialisation is
// tried again then.
void AdService::CreateInterstitial() {
    if (interstitialAd || !sdkInitSucceeded || androidInterstitialAdUnitId.empty()) return;
    try {
        auto ad = std::make_unique<kits::ads::InterstitialAd>(engine(), androidInterstitialAdUnitId);
        interstitialSubscriptions[0] = ad->OnAdLoaded.Add(Guarded([](const AdInfo&) {}));
        interstitialSubscriptions[1] =
            ad->OnAdLoadFailed.Add(Guarded([this](const AdError& e) { OnInterstitialLoadFailed(e); }));
        interstitialSubscriptions[2] = ad->OnAdDisplayFailed.Add(
            Guarded([this](const AdInfo&, const AdError& e) { OnInterstitialDisplayFailed(e); }));
        interstitialSubscriptions[3] = ad->OnAdClosed.Add(Guarded([this](const AdInfo&) { OnInterstitialClosed(); }));
        interstitialAd = std::move(ad);
    } catch (...) {
        Warn("Failed to create interstitial: " + CurrentError());
    }
}

void AdService::LoadBanner() {
    if (!bannerAd) return;
    try {
        bannerAd->LoadAd();
    } catch (...) {
        Warn("Banner LoadAd failed: " + CurrentError());
    }
}

// Requests the next interstitial after initialisation, when a due request finds none ready, and
// after a show ends. A failed load is only logged; the next attempt comes from one of these calls.
void AdService::LoadInterstitial() {
    if (!interstitialAd) return;
    try {
        interstitialAd->LoadAd();
    } catch (...) {
        Warn("Interstitial LoadAd failed: " + CurrentError());
    }
}

// ---- banner -----------------------------------------------------------------------------

void AdService::ShowBanner() {
    DBG::Log("ShowBanner");
    // Recorded before the initialisation test, since OnInitSuccess reads it to decide whether to
    // show the banner.
    bannerRequestedVisible = true;
    Queue(BannerUpdated(true));
    Queue(AdRequested(AdTypeBanner));
    if (!sdkInitSucceeded) return;  // the wish is served when initialisation succeeds
    CreateBanner();
    if (!bannerAd) return;
    try {
        // With automatic loading on, OnInitSuccess makes the load request; with it off, each show
        // asks for its own.
        if (!autoLoadBannerOnInit) bannerAd->LoadAd();
        bannerAd->ShowAd();
    } catch (...) {
        Warn("ShowBanner failed: " + CurrentError());
    }
}

void AdService::HideBanner() {
    DBG::Log("HideBanner");
    // Clearing the wish also cancels a show still waiting for initialisation.
    bannerRequestedVisible = false;
    Queue(BannerUpdated(false));
    if (!bannerAd) return;
    try {
        bannerAd->HideAd();
    } catch (...) {
        Warn("HideBanner failed: " + CurrentError());
    }
}

void AdService::OnBannerLoadFailed(const AdError& error) { Warn("Banner load failed: " + error.ToString()); }

void AdService::OnBannerDisplayFailed(const AdError& error) { Warn("Banner display failed: " + error.ToString()); }

void AdService::OnBannerExpanded() {
    engine::Log::Info("[AdService] Banner expanded");
    // The wish follows what the kit reports, so code reading BannerRequestedVisible agrees with
    // the event queued here.
    bannerRequestedVisible = true;
    Queue(BannerUpdated(true));
}

void AdService::OnBannerCollapsed() {
    engine::Log::Info("[AdService] Banner collapsed");
    bannerRequestedVisible = false;
    Queue(BannerUpdated(false));
}

// ---- interstitial -----------------------------------------------------------------------

void AdService::RequestInterstitial(std::function<void()> onClosed) {
    DBG::Warning("[AdService] request interstitial");
    if (showInterstitialEveryNCalls >= 1) {
        ++interstitialRequestCounter;
        // At or past N: N may have been lowered during the run.
        if (interstitialRequestCounter >= showInterstitialEveryNCalls) {
            // Reset before the attempt, so a failed one uses up the turn: with N = 3, if call 3
            // finds no ad ready, the next try is call 6.
            interstitialRequestCounter = 0;
            // The isShowingInterstitial test keeps a second request from replacing the callback
            // stored for the ad on screen. When TryShowInterstitial returns false it has left
            // onClosed untouched, so it can still run below.
            if (sdkInitSucceeded && !sdkInitFailed && !isShowingInterstitial && TryShowInterstitial(onClosed)) return;
        }
    }
    if (onClosed) onClosed();
}

bool AdService::TryShowInterstitial(std::function<void()>& onClosed) {
    CreateInterstitial();
    if (!interstitialAd) return false;
    bool ready = false;
    try {
        ready = interstitialAd->IsAdReady();
    } catch (...) {
        Warn("Interstitial IsAdReady failed: " + CurrentError());
    }
    if (!ready) {
        // Too late for this request, but a later due one may then find an ad ready.
        LoadInterstitial();
        return false;
    }
    Queue(AdRequested(AdTypeInterstitial));
    // The callback, the flag and the timer are all set before ShowAd, so a failure or close
    // reported from inside that call finds complete state to end.
    pendingInterstitialClosed = std::move(onClosed);
    isShowingInterstitial = true;
    if (interstitialTimeoutSeconds > 0) timeoutRoutine = StartRoutine(InterstitialTimeout(interstitialTimeoutSeconds));
    try {
        interstitialAd->ShowAd();
    } catch (...) {
        Warn("ShowInterstitial failed: " + CurrentError());
        EndInterstitialShow();
    }
    // True even when ShowAd threw: EndInterstitialShow has already taken care of the callback, and
    // returning false would make the caller handle it again.
    return true;
}

void AdService::OnInterstitialLoadFailed(const AdError& error) {
    Warn("Interstitial load failed: " + error.ToString());
}

void AdService::OnInterstitialDisplayFailed(const AdError& error) {
    Warn("Interstitial display failed: " + error.ToString());
    if (!isShowingInterstitial) return;  // its show already ended by the time-out
    // No AdCompleted is queued for a failed display, so a listener must not expect one for every
    // AdRequested.
    EndInterstitialShow();
}

void AdService::OnInterstitialClosed() {
    if (!isShowingInterstitial) {
        engine::Log::Info("[AdService] Interstitial closed after its time-out");
        return;
    }
    Queue(AdCompleted(AdTypeInterstitial));
    EndInterstitialShow();
}

engine::Routine AdService::InterstitialTimeout(float seconds) {
    co_await engine::RealSeconds(seconds);
    // Forgets the handle of this very routine; otherwise EndInterstitialShow would stop the
    // routine while it is still running.
    timeoutRoutine = {};
    if (!isShowingInterstitial) co_return;
    // The cast drops fractions, so a limit of 2.5 is logged as 2 s.
    Warn("Interstitial did not answer in " + std::to_string(static_cast<int>(seconds)) + " s; treated as closed");
    Queue(AdCompleted(AdTypeInterstitial));
    EndInterstitialShow();
}

void AdService::EndInterstitialShow() {
    if (timeoutRoutine) StopRoutine(std::exchange(timeoutRoutine, {}));
    // Cleared before the callback runs, so an interstitial requested from inside it is not turned
    // away as if one were still showing.
    isShowingInterstitial = false;
    auto callback = std::exchange(pendingInterstitialClosed, nullptr);
    if (callback) callback();
    LoadInterstitial();
}

}  // namespace Tessarin::Corvantine::Core::Services
