/*
 * Takes one interstitial from load to show to close, with answers posted through the kit under a
 * shared life block. A load sets ready and a show uses it up; the show's answer either reports a
 * display failure or builds the overlay. The kit also records which overlay is on screen, so
 * showing, closing and teardown must keep that record in step with this object's own reference.
 */
#include "kits/ads/InterstitialAd.h"

#include "engine/core/Engine.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/AdsLog.h"

#include <utility>

namespace kits::ads {

namespace {
constexpr const char* Format = "interstitial";
}

InterstitialAd::InterstitialAd(engine::Engine& engine_, std::string adUnitId)
    : eng(engine_), kit(&AdMediation::For(engine_)), unit(std::move(adUnitId)) {
    kit->RaiseIfSet("CreateInterstitial");
    if (!kit->IsInitialized()) throw AdsException("the ad kit is not initialised");
    if (unit.empty()) throw AdsException("an interstitial needs an ad unit id");
}

InterstitialAd::~InterstitialAd() { Teardown(); }

AdMediation* InterstitialAd::Kit() const { return destroyed ? nullptr : kit.Get(); }

AdInfo InterstitialAd::Info() const { return {unit, Format, placement}; }

void InterstitialAd::LoadAd() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Interstitial.LoadAd");
    AdsLog::Request(Format, unit, "load");
    // Captured now, so this load answers by the settings in force at the request.
    const AdOutcome outcome = k->Settings().interstitial;
    k->Answer(
        [this, outcome] {
            if (outcome == AdOutcome::NoFill) {
                AdsLog::Answer(Format, unit, "no_fill");
                OnAdLoadFailed.Invoke(AdError{AdErrorCode::NoFill, "No fill"});
                return;
            }
            ready = true;
            AdsLog::Answer(Format, unit, "loaded");
            OnAdLoaded.Invoke(Info());
        },
        life);
}

// A query that can throw: a fault set for it is raised before ready is read. After teardown it
// returns false.
bool InterstitialAd::IsAdReady() const {
    const AdMediation* k = Kit();
    if (!k) return false;
    k->RaiseIfSet("Interstitial.IsAdReady");
    return ready;
}

void InterstitialAd::ShowAd(const std::string& placementName) {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Interstitial.ShowAd");
    // Kept in the object and not in the queued answer, so events report the placement of the
    // latest ShowAd.
    placement = placementName;
    AdsLog::Request(Format, unit, placement.empty() ? "show" : "show " + placement);
    // Tested before the NoAnswer setting, so a show without a load is answered even then. The
    // failure is posted, not raised inside the caller's ShowAd.
    if (!ready) {
        k->Answer([this] { FailDisplay(AdErrorCode::NotReady, "The interstitial is not loaded"); }, life);
        return;
    }
    // It is gone even if the show then fails or gets no answer; the next show needs another
    // LoadAd.
    ready = false;  // a load is good for one show
    const AdOutcome outcome = k->Settings().interstitial;
    if (outcome == AdOutcome::NoAnswer) return;
    k->Answer([this, outcome] { OnShowAnswer(outcome); }, life);
}

void InterstitialAd::OnShowAnswer(AdOutcome outcome) {
    AdMediation* k = Kit();
    if (!k) return;
    // Checked when the answer arrives, not in ShowAd: of two ads shown in quick succession, the
    // first answered takes the screen and the second fails. This also wins over a chosen
    // DisplayFailure.
    if (k->InterstitialOnScreen()) {
        FailDisplay(AdErrorCode::AnotherAdShowing, "Another interstitial is on screen");
        return;
    }
    if (outcome == AdOutcome::DisplayFailure) {
        FailDisplay(AdErrorCode::DisplayFailed, "The interstitial could not be displayed");
        return;
    }
    // The overlay belongs to the scene, not to this ad, so its callback tests the life token
    // before it touches this.
    auto& shown = InterstitialOverlay::Build(eng, k->InterstitialSeconds(), [this, token = engine::LifeToken(life)] {
        if (token->alive) OnOverlayClosed();
    });
    // Both records are set before OnAdDisplayed, so a handler that destroys the ad finds the
    // overlay to remove.
    overlay = &shown;
    k->SetInterstitialOnScreen(&shown);
    AdsLog::Impression(Format, unit, placement.empty() ? "shown" : "shown " + placement);
    OnAdDisplayed.Invoke(Info());
}

void InterstitialAd::FailDisplay(AdErrorCode code, const std::string& message) {
    AdsLog::Answer(Format, unit, "display_failed");
    OnAdDisplayFailed.Invoke(Info(), AdError{code, message});
}

void InterstitialAd::OnOverlayClosed() {
    overlay.Reset();
    AdMediation* k = Kit();
    if (!k) return;
    // Freed before OnAdClosed is posted, so its handler can already show another ad.
    k->SetInterstitialOnScreen(nullptr);
    AdsLog::Answer(Format, unit, "closed");
    k->AnswerNextFrame([this] { OnAdClosed.Invoke(Info()); }, life);
}

void InterstitialAd::DestroyAd() {
    if (AdMediation* k = Kit()) k->RaiseIfSet("Interstitial.DestroyAd");
    Teardown();
}

void InterstitialAd::Teardown() {
    if (destroyed) return;
    if (InterstitialOverlay* shown = overlay.Get()) {
        // The record is cleared only if it names this ad's overlay. The kit may already be gone;
        // the overlay is removed either way.
        if (AdMediation* k = kit.Get(); k && k->InterstitialOnScreen() == shown) k->SetInterstitialOnScreen(nullptr);
        // Dismiss, unlike Close, does not call back, so destroying a shown ad raises no
        // OnAdClosed.
        shown->Dismiss();
    }
    overlay.Reset();
    destroyed = true;
    life->alive = false;
    OnAdLoaded.Clear();
    OnAdLoadFailed.Clear();
    OnAdDisplayed.Clear();
    OnAdDisplayFailed.Clear();
    OnAdClosed.Clear();
}

}  // namespace kits::ads
