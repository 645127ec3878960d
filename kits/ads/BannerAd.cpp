/*
 * Takes one banner through load, display, timed refresh and removal, with its answers posted under
 * a shared life block. A load sets loaded and a show sets wanted; once both hold, Display posts
 * the answer that builds the strip. Refresh timers carry a round number, so a hide, a pause or a
 * newer timer outdates the one already queued. After Teardown, calls find no kit and do nothing.
 */
#include "kits/ads/BannerAd.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/KitDispatcher.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/AdsLog.h"
#include "kits/ads/BannerStrip.h"

#include <utility>

namespace kits::ads {

namespace {
constexpr const char* Format = "banner";
}

BannerAd::BannerAd(engine::Engine& engine_, std::string adUnitId, BannerConfig config_)
    : eng(engine_), kit(&AdMediation::For(engine_)), unit(std::move(adUnitId)), config(config_) {
    // If a check here throws, the destructor does not run; nothing has been posted or built yet,
    // so nothing needs undoing.
    kit->RaiseIfSet("CreateBanner");
    if (!kit->IsInitialized()) throw AdsException("the ad kit is not initialised");
    if (unit.empty()) throw AdsException("a banner needs an ad unit id");
}

BannerAd::~BannerAd() { Teardown(); }

AdMediation* BannerAd::Kit() const { return destroyed ? nullptr : kit.Get(); }

AdInfo BannerAd::Info() const { return {unit, Format, {}}; }

bool BannerAd::IsShowing() const { return static_cast<bool>(strip); }

void BannerAd::LoadAd() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Banner.LoadAd");
    AdsLog::Request(Format, unit, "load");
    // Fixed at the request, so a settings change before the answer does not alter this load.
    // Display and OnDisplayAnswer read the settings afresh.
    const AdOutcome outcome = k->Settings().banner;
    k->Answer(
        [this, outcome] {
            if (outcome == AdOutcome::NoFill) {
                AdsLog::Answer(Format, unit, "no_fill");
                OnAdLoadFailed.Invoke(AdError{AdErrorCode::NoFill, "No fill"});
                return;
            }
            loaded = true;
            AdsLog::Answer(Format, unit, "loaded");
            OnAdLoaded.Invoke(Info());
            // DisplayOnLoad counts as a show request on each successful load, so a reload after
            // HideAd brings the banner back. If the handler above already called ShowAd,
            // displayPending keeps Display from posting twice.
            if (config.DisplayOnLoad) wanted = true;
            if (wanted) Display();
        },
        life);
}

void BannerAd::ShowAd() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Banner.ShowAd");
    AdsLog::Request(Format, unit, "show");
    wanted = true;
    if (loaded) Display();
}

void BannerAd::HideAd() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Banner.HideAd");
    // Also calls off a display answer already queued, which checks wanted. loaded stays set, so a
    // later ShowAd needs no new load.
    wanted = false;
    RemoveStrip();
}

void BannerAd::DestroyAd() {
    if (AdMediation* k = Kit()) k->RaiseIfSet("Banner.DestroyAd");
    Teardown();
}

void BannerAd::PauseAutoRefresh() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Banner.PauseAutoRefresh");
    paused = true;
    // Outdates the queued timer, so a resume starts a full interval: at 30 s, a pause at 10 s and
    // a resume at 20 s put the next refresh at 50 s.
    ++refreshRound;
}

void BannerAd::ResumeAutoRefresh() {
    AdMediation* k = Kit();
    if (!k) return;
    k->RaiseIfSet("Banner.ResumeAutoRefresh");
    // Without this, resuming a running banner would push its next refresh back.
    if (!paused) return;
    paused = false;
    if (strip) ScheduleRefresh();
}

void BannerAd::SimulateExpand() {
    if (AdMediation* k = Kit()) k->Answer([this] { OnAdExpanded.Invoke(Info()); }, life);
}

void BannerAd::SimulateCollapse() {
    if (AdMediation* k = Kit()) k->Answer([this] { OnAdCollapsed.Invoke(Info()); }, life);
}

void BannerAd::Display() {
    AdMediation* k = Kit();
    if (!k || strip || displayPending) return;
    if (k->Settings().banner == AdOutcome::NoAnswer) return;  // a show nobody answers
    displayPending = true;
    k->Answer([this] { OnDisplayAnswer(); }, life);
}

void BannerAd::OnDisplayAnswer() {
    // Cleared before any return; otherwise a hide just before the answer would block every later
    // Display.
    displayPending = false;
    AdMediation* k = Kit();
    if (!k || !wanted || strip) return;
    if (k->Settings().banner == AdOutcome::DisplayFailure) {
        AdsLog::Answer(Format, unit, "display_failed");
        OnAdDisplayFailed.Invoke(Info(), AdError{AdErrorCode::DisplayFailed, "The banner could not be displayed"});
        return;
    }
    strip = &BannerStrip::Build(eng, config, unit);
    AdsLog::Impression(Format, unit, "shown");
    OnAdDisplayed.Invoke(Info());
    ScheduleRefresh();
}

void BannerAd::ScheduleRefresh() {
    AdMediation* k = Kit();
    if (!k || paused) return;
    const double seconds = k->Settings().bannerRefreshSeconds;
    if (seconds <= 0) return;
    // Only the timer with the newest round passes the test below. It then schedules its successor,
    // reading the interval again, so a setting of zero ends the chain.
    const uint64_t round = ++refreshRound;
    KitDispatcher::For(eng).PostSeconds(
        seconds,
        [this, round] {
            if (round != refreshRound || paused || !strip) return;
            AdsLog::Impression(Format, unit, "refresh");
            ScheduleRefresh();
        },
        life);
}

void BannerAd::RemoveStrip() {
    ++refreshRound;
    if (engine::GameObject* go = strip.Get()) eng.Destroy(*go);
    strip.Reset();
}

void BannerAd::Teardown() {
    if (destroyed) return;
    RemoveStrip();
    destroyed = true;
    // Queued answers hold a raw this. The life block is shared with them and outlives the banner,
    // so marking it dead is what stops them.
    life->alive = false;
    OnAdLoaded.Clear();
    OnAdLoadFailed.Clear();
    OnAdDisplayed.Clear();
    OnAdDisplayFailed.Clear();
    OnAdExpanded.Clear();
    OnAdCollapsed.Clear();
}

}  // namespace kits::ads
