// The ad service in a running application context: the interstitial counter, its callback on
// every path, the banner wish, the deferred events and the kit's failures.
#include "engine/core/Engine.h"
#include "game/core/Preloading.h"
#include "game/core/services/AdEvents.h"
#include "game/core/services/AdService.h"
#include "game/core/system/GameInstance.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/BannerStrip.h"
#include "kits/ads/InterstitialOverlay.h"
#include "tests/kits/ads/AdsTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Tessarin::Corvantine;
using namespace Tessarin::Corvantine::Core::System;
using ads_testing::CountAdsLog;
using Core::Services::AdCompleted;
using Core::Services::AdRequested;
using Core::Services::AdService;
using Core::Services::BannerUpdated;
using kits::ads::AdOutcome;
using testing_support::TestEngine;

// Carries no behaviour: it is the component the rig's event handlers are bound to.
class Listener : public engine::Component {};

// One event as it arrived, with the frame of its arrival. The defaulted equality lets a test
// compare a whole sequence, so order and frame are checked together.
struct Seen {
    std::string what;
    uint64_t frame;
    bool operator==(const Seen&) const = default;
};

// A running application context whose only service is the ad service.
struct AdRig {
    TestEngine eng;
    kits::ads::AdMediation* kit = nullptr;
    // Not owned: the service belongs to the scene, and the pointer is null until Build has run.
    // Tests may use it only after Boot.
    AdService* ads = nullptr;
    std::vector<Seen> seen;

    AdRig() {
        kit = &kits::ads::AdMediation::For(*eng);
        kit->Settings().headlessInterstitialSeconds = 0.5;
        // This value is shared by the whole process rather than held by the engine, so every rig
        // sets it again before loading.
        Preloading::FirstScene = "AdTest";
        eng->Scenes().Register("AdTest", [this](engine::Scene& scene) { Build(scene); });
        eng->Scenes().Register("UpdateCheck", [](engine::Scene&) {});
    }
    void Build(engine::Scene& scene) {
        auto& root = scene.CreateObject("GameInstance");
        auto& app = root.AddComponent<GameInstance>();
        auto& service = scene.CreateObject("AdService", &root).AddComponent<AdService>();
        service.androidAppKey = "test-app-key";
        service.androidBannerAdUnitId = "banner-unit";
        service.androidInterstitialAdUnitId = "inter-unit";
        // Short enough to wait out, yet longer than the 1.5 seconds after which a test checks that
        // the time-out has not struck.
        service.interstitialTimeoutSeconds = 2;
        app.services = {&service};
        ads = &service;
    }
    // Builds the scene, lets the test adjust the service, then runs its start frame.
    void Boot(const std::function<void(AdService&)>& configure = {}) {
        // The service exists once this returns but has not started, so settings it reads at its
        // start, such as the app key or automatic loading, can still be changed by configure.
        eng->Scenes().LoadNow("AdTest");
        if (configure) configure(*ads);
        GameInstance* app = GameInstance::Instance();
        ASSERT_NE(app, nullptr);
        // The handlers are in place before the first frame, so events sent during the service's
        // start are recorded as well.
        auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Listener>();
        // Reads the clock when it is called, so each entry gets the frame of delivery and not that
        // of the subscription. The handlers copy it because this local ends with Boot.
        auto frame = [this] { return eng->Clock().frameCount; };
        app->Subscribe(EventHandler<AdRequested>(&listener, "req", [this, frame](const AdRequested& e) {
            seen.push_back({"requested " + e.AdType, frame()});
        }));
        app->Subscribe(EventHandler<AdCompleted>(&listener, "done", [this, frame](const AdCompleted& e) {
            seen.push_back({"completed " + e.AdType, frame()});
        }));
        app->Subscribe(EventHandler<BannerUpdated>(&listener, "banner", [this, frame](const BannerUpdated& e) {
            seen.push_back({e.Showing ? "banner shown" : "banner hidden", frame()});
        }));
        eng.Frames(1);
        ASSERT_TRUE(ads->IsReady()) << "ready without waiting for the kit";
    }
    void BootInitialised(const std::function<void(AdService&)>& configure = {}) {
        Boot(configure);
        // A failed assertion here leaves only this function; the calling test goes on.
        ASSERT_TRUE(eng.Until([&] { return ads->SdkInitSucceeded(); }));
    }
    // False also while no interstitial object exists yet, so it can be polled from the start.
    bool InterstitialReady() { return ads->Interstitial() && ads->Interstitial()->IsAdReady(); }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const auto& s : seen) n += s.what == what;
        return n;
    }
    engine::GameObject* Strip() { return eng.Find(kits::ads::BannerStrip::ObjectName); }
    engine::GameObject* Overlay() { return eng.Find(kits::ads::InterstitialOverlay::ObjectName); }
};

// Tests on this fixture use the rig's members directly and get a new rig each. Tests that loop
// over cases build an AdRig per case instead, so no counter or event carries over.
struct AdServiceTest : ::testing::Test, AdRig {};

// ---- the interstitial counter -----------------------------------------------------------

TEST(AdServicePaths, AnInterstitialIsShownOnEveryNthRequestOfTheRun) {
    struct Case {
        int n;
        std::vector<int> shown;  // 1-based request numbers that showed an interstitial
    };
    // Seven requests are made per case. With N=3 the 3rd and 6th show and the 7th only starts a
    // new round; with N=1 every one shows; zero and negative values switch interstitials off.
    for (const Case& c :
         std::vector<Case>{{3, {3, 6}}, {1, {1, 2, 3, 4, 5, 6, 7}}, {2, {2, 4, 6}}, {0, {}}, {-1, {}}}) {
        SCOPED_TRACE("N=" + std::to_string(c.n));
        AdRig t;  // a fresh run per case: the counter starts at zero
        t.kit->Settings().headlessInterstitialSeconds = 0.3;
        t.BootInitialised([&](AdService& s) { s.showInterstitialEveryNCalls = c.n; });
        std::vector<int> shown;
        for (int request = 1; request <= 7; ++request) {
            // An ad is ready before each request, so a request that shows nothing was held back by
            // the counter and not by a missing ad.
            ASSERT_TRUE(t.eng.Until([&] { return t.InterstitialReady(); }));
            int calls = 0;
            t.ads->RequestInterstitial([&] { ++calls; });
            // A request that shows nothing runs its callback before returning. A count still at
            // zero therefore means an ad went up, and the callback follows when it closes.
            if (calls == 0) {
                shown.push_back(request);
                ASSERT_TRUE(t.eng.Until([&] { return calls > 0; }));
            }
            // Gives queued events time to arrive and would expose a second run of the callback.
            t.eng.Frames(2);
            EXPECT_EQ(calls, 1);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(t.Count("completed interstitial"), c.shown.size());
    }
}

TEST_F(AdServiceTest, AnInterstitialNotReadyAtTheNthRequestStartsLoadingAndWaitsForTheNextRound) {
    // N stays at the service's own default, and the request numbers below count on that being 3:
    // the 3rd request finds no ad and the 6th shows one.
    BootInitialised([](AdService& s) { s.autoLoadInterstitialOnInit = false; });
    eng.Seconds(0.5f);
    EXPECT_EQ(CountAdsLog("request", "interstitial", "load"), 0u);
    std::vector<int> immediate;
    for (int request = 1; request <= 5; ++request) {
        int calls = 0;
        ads->RequestInterstitial([&] { ++calls; });
        if (calls == 1) immediate.push_back(request);
        if (request == 3) {
            EXPECT_EQ(CountAdsLog("request", "interstitial", "load"), 1u);
        }
        eng.Seconds(0.3f);
    }
    // The 3rd is among them: its turn had come but no ad was loaded, so the caller continued at
    // once and the round was used up.
    EXPECT_EQ(immediate, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(InterstitialReady());
    int calls = 0;
    ads->RequestInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the 6th request shows";
    EXPECT_TRUE(ads->IsShowingInterstitial());
}

TEST_F(AdServiceTest, ARequestWhileAnInterstitialIsOnScreenRunsAtOnceAndStillCounts) {
    // Long enough that the ad cannot close by itself while the requests are made; only the tap
    // ends it.
    kit->Settings().headlessInterstitialSeconds = 60;
    BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 2; });
    ASSERT_TRUE(eng.Until([&] { return InterstitialReady(); }));
    int first = 0, second = 0, third = 0, fourth = 0;
    ads->RequestInterstitial([&] { ++first; });
    ads->RequestInterstitial([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    ads->RequestInterstitial([&] { ++third; });
    EXPECT_EQ(third, 1);
    // With N=2 the 1st request made the count 1 and the 2nd showed and reset it. The 3rd, made
    // under the open ad, brings it to 1 again, which is why the 4th shows.
    EXPECT_EQ(ads->InterstitialRequestCounter(), 1);
    eng.TapScreen({270, 480});
    // Waits for the reload as well, or the 4th request could find no ad and run its callback at
    // once.
    ASSERT_TRUE(eng.Until([&] { return second == 1 && InterstitialReady(); }));
    ads->RequestInterstitial([&] { ++fourth; });
    EXPECT_EQ(fourth, 0) << "the 4th request is the next 2nd";
    EXPECT_EQ(second, 1);
}

// ---- the callback on every path ---------------------------------------------------------

TEST(AdServicePaths, TheCallbackRunsExactlyOnceOnEveryPath) {
    struct Case {
        std::string name;
        std::function<void(kits::ads::AdsSettings&)> settings;
        bool tap;             // close by tapping the overlay
        bool atOnce;          // the callback runs inside the request
        size_t requested;     // AdRequested("interstitial")
        size_t completed;     // AdCompleted("interstitial")
        std::string warning;  // a line the path logs
    };
    // A request is announced once the service tries to show, even if that raises or the display
    // fails; with no fill there is nothing to show and no event. Completion is announced when the
    // ad closes, and a time-out counts as closing.
    const std::vector<Case> cases{
        {"fill, closed by a tap", [](auto& s) { s.headlessInterstitialSeconds = 60; }, true, false, 1, 1, ""},
        {"fill, closes by itself", [](auto&) {}, false, false, 1, 1, ""},
        {"display failure", [](auto& s) { s.interstitial = AdOutcome::DisplayFailure; }, false, false, 1, 0,
         "[AdService] Interstitial display failed: "},
        {"no answer, timed out", [](auto& s) { s.interstitial = AdOutcome::NoAnswer; }, false, false, 1, 1,
         "treated as closed"},
        {"show raises", [](auto& s) { s.raise = {"Interstitial.ShowAd"}; }, false, true, 1, 0,
         "[AdService] ShowInterstitial failed: "},
        {"no fill", [](auto& s) { s.interstitial = AdOutcome::NoFill; }, false, true, 0, 0,
         "[AdService] Interstitial load failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig t;
        // Must come before the boot, since the first load is made during initialisation and would
        // otherwise get the default answer.
        c.settings(t.kit->Settings());
        engine::LogCapture capture;
        t.BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
        // A fixed wait instead of one for a ready ad, because in the no-fill case none ever
        // becomes ready.
        t.eng.Seconds(0.5f);
        int calls = 0;
        t.ads->RequestInterstitial([&] { ++calls; });
        EXPECT_EQ(calls, c.atOnce ? 1 : 0);
        if (c.tap) {
            ASSERT_TRUE(t.eng.Until([&] { return t.Overlay() != nullptr; }));
            t.eng.Seconds(0.5f);
            EXPECT_EQ(calls, 0) << "still on screen";
            t.eng.TapScreen({270, 480});
        }
        if (c.name.starts_with("no answer")) {
            // Stays under the rig's time-out of 2 seconds.
            t.eng.Seconds(1.5f);
            EXPECT_EQ(calls, 0) << "waits for the time-out";
        }
        // Outlasts both the ad's display time and the rest of the time-out, so a late second
        // callback would be counted.
        t.eng.Seconds(4);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(t.ads->IsShowingInterstitial());
        EXPECT_EQ(t.Overlay(), nullptr);
        EXPECT_EQ(t.Count("requested interstitial"), c.requested);
        EXPECT_EQ(t.Count("completed interstitial"), c.completed);
        if (!c.warning.empty()) {
            EXPECT_TRUE(capture.Contains(c.warning));
        }
        if (c.requested == 1) {
            // One load at initialisation and one after the attempt to show ended, whether it
            // closed, failed or raised.
            EXPECT_EQ(CountAdsLog("request", "interstitial", "load"), 2u) << "the next one loads";
        }
    }
}

TEST_F(AdServiceTest, TheLeavingSceneContinuesBeforeTheNextInterstitialLoads) {
    BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
    ASSERT_TRUE(eng.Until([&] { return InterstitialReady(); }));
    size_t loadsAtCallback = 0;
    int calls = 0;
    ads->RequestInterstitial([&] {
        ++calls;
        // Taken inside the callback, to be compared with the count after it: 1 here and 2
        // afterwards prove that the callback comes first and the reload second.
        loadsAtCallback = CountAdsLog("request", "interstitial", "load");
    });
    ASSERT_TRUE(eng.Until([&] { return calls > 0; }));
    EXPECT_EQ(loadsAtCallback, 1u) << "only the load made at initialisation";
    EXPECT_EQ(CountAdsLog("request", "interstitial", "load"), 2u);
}

TEST_F(AdServiceTest, AfterATimedOutInterstitialTheNextOneStillShows) {
    // With this outcome the ad still loads and becomes ready; it is the showing that gets no
    // answer.
    kit->Settings().interstitial = AdOutcome::NoAnswer;
    BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
    ASSERT_TRUE(eng.Until([&] { return InterstitialReady(); }));
    int first = 0;
    ads->RequestInterstitial([&] { ++first; });
    ASSERT_TRUE(eng.Until([&] { return first == 1; }, 200));
    kit->Settings().interstitial = AdOutcome::Fill;
    ASSERT_TRUE(eng.Until([&] { return InterstitialReady(); }));
    int second = 0;
    ads->RequestInterstitial([&] { ++second; });
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    ASSERT_TRUE(eng.Until([&] { return second == 1; }));
    // Longer than the time-out, so a timer left over from either ad would show up as a second
    // callback.
    eng.Seconds(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// ---- the banner -------------------------------------------------------------------------

TEST_F(AdServiceTest, ABannerWishedForBeforeInitialisationIsShownWhenItSucceeds) {
    // Keeps initialisation pending after Boot, so that the banner is asked for while the service
    // cannot serve it.
    kit->Settings().answerDelaySeconds = 0.5;
    Boot();
    ads->ShowBanner();
    eng.Frames(1);
    // The wish is announced although no banner object exists yet.
    EXPECT_EQ(Count("banner shown"), 1u);
    EXPECT_EQ(Count("requested banner"), 1u);
    EXPECT_FALSE(ads->SdkInitSucceeded());
    EXPECT_EQ(ads->Banner(), nullptr);

    ASSERT_TRUE(eng.Until([&] { return ads->SdkInitSucceeded(); }));
    eng.Frames(1);
    EXPECT_EQ(Count("banner shown"), 2u) << "announced again when it is served";
    EXPECT_EQ(Count("requested banner"), 2u);
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
    EXPECT_TRUE(ads->IsBannerShowing());
}

TEST_F(AdServiceTest, TheBannerEventsArriveAtTheNextFrameOfTheApplicationContext) {
    BootInitialised();
    const uint64_t frame = eng->Clock().frameCount;
    ads->ShowBanner();
    EXPECT_TRUE(seen.empty()) << "queued, not triggered";
    eng.Frames(1);
    // Exact comparison: nothing else may arrive, the shown event comes before the request, and
    // both carry the frame after the call.
    EXPECT_EQ(seen, (std::vector<Seen>{{"banner shown", frame + 1}, {"requested banner", frame + 1}}));
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));

    seen.clear();
    ads->HideBanner();
    // Checked before any frame runs: the strip leaves inside HideBanner, while the event about it
    // waits for the next frame.
    EXPECT_EQ(Strip(), nullptr) << "the strip goes at once";
    EXPECT_FALSE(ads->IsBannerShowing());
    EXPECT_TRUE(seen.empty());
    eng.Frames(1);
    EXPECT_EQ(seen, (std::vector<Seen>{{"banner hidden", eng->Clock().frameCount}}));
    ASSERT_NE(ads->Banner(), nullptr) << "kept for the next show";
    ads->ShowBanner();
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
}

TEST_F(AdServiceTest, AnEventQueuedByAKitAnswerArrivesInTheSameFrameStepAsTheAnswer) {
    BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
    ASSERT_TRUE(eng.Until([&] { return InterstitialReady(); }));
    uint64_t callbackFrame = 0;
    // Zero serves as "not called yet", which works because frames have already run by now.
    ads->RequestInterstitial([&] { callbackFrame = eng->Clock().frameCount; });
    ASSERT_TRUE(eng.Until([&] { return callbackFrame != 0; }));
    // Lets the event be delivered if it was still queued. The recorded frame then tells whether it
    // came with the callback or one step late.
    eng.Frames(1);
    ASSERT_EQ(Count("completed interstitial"), 1u);
    for (const auto& s : seen)
        if (s.what == "completed interstitial") {
            EXPECT_EQ(s.frame, callbackFrame);
        }
}

TEST_F(AdServiceTest, ExpandedAndCollapsedBannersMoveTheWish) {
    engine::LogCapture capture;
    BootInitialised();
    ads->ShowBanner();
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
    // Empties the record so that the wait below can end only on an event that follows the
    // collapse.
    seen.clear();
    ads->Banner()->SimulateCollapse();
    ASSERT_TRUE(eng.Until([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back().what, "banner hidden");
    EXPECT_FALSE(ads->IsBannerShowing());
    EXPECT_TRUE(capture.Contains("[AdService] Banner collapsed"));
    // Time in which the service could bring the banner back by itself; it must not.
    eng.Seconds(0.5f);
    EXPECT_FALSE(ads->IsBannerShowing()) << "until the next ShowBanner";
    ads->Banner()->SimulateExpand();
    ASSERT_TRUE(eng.Until([&] { return seen.back().what == "banner shown"; }));
    EXPECT_TRUE(ads->IsBannerShowing());
    EXPECT_TRUE(capture.Contains("[AdService] Banner expanded"));
}

// ---- failures ---------------------------------------------------------------------------

TEST(AdServicePaths, WithoutInitialisationTheWishIsAnnouncedButNoAdEverShows) {
    struct Case {
        std::string name;
        std::string key;
        std::function<void(kits::ads::AdsSettings&)> settings;
        std::string warning;
    };
    // A key of nothing but blanks counts as empty. The other two cases cover both ways the kit can
    // fail: answering with a failure and throwing from the call.
    const std::vector<Case> cases{
        {"blank key", "  \t", [](auto&) {}, "[AdService] The app key is empty"},
        {"init fails", "key", [](auto& s) { s.init = kits::ads::InitOutcome::Failure; }, "[AdService] Init failed: "},
        {"init raises", "key", [](auto& s) { s.raise = {"Init"}; }, "[AdService] Init failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig t;
        c.settings(t.kit->Settings());
        engine::LogCapture capture;
        t.Boot([&](AdService& s) {
            s.androidAppKey = c.key;
            s.showInterstitialEveryNCalls = 1;
        });
        t.ads->ShowBanner();
        t.eng.Seconds(1);
        EXPECT_TRUE(t.ads->SdkInitFailed());
        EXPECT_EQ(t.Count("banner shown"), 1u);
        // This reports the wish, not what is on screen: it is true here while no strip exists.
        EXPECT_TRUE(t.ads->IsBannerShowing());
        EXPECT_EQ(t.Strip(), nullptr);
        int calls = 0;
        t.ads->RequestInterstitial([&] { ++calls; });
        // N is 1, so this request would be due to show; with initialisation failed it continues at
        // once.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(capture.Contains(c.warning));
        EXPECT_FALSE(capture.Contains("test-app-key"));
    }
}

TEST(AdServicePaths, KitFailuresBecomeWarningsAndNeverReachTheCaller) {
    struct Case {
        std::string name;
        std::function<void(kits::ads::AdsSettings&)> settings;
        std::string warning;
    };
    // The raise setting names the kit calls that throw, while the last two cases let the calls
    // succeed and fail in the answer. In both kinds the service has to log a warning of its own.
    const std::vector<Case> cases{
        {"create banner", [](auto& s) { s.raise = {"CreateBanner"}; }, "[AdService] Failed to create banner: "},
        {"create interstitial", [](auto& s) { s.raise = {"CreateInterstitial"}; },
         "[AdService] Failed to create interstitial: "},
        {"banner load", [](auto& s) { s.raise = {"Banner.LoadAd"}; }, "[AdService] Banner LoadAd failed: "},
        {"interstitial load", [](auto& s) { s.raise = {"Interstitial.LoadAd"}; },
         "[AdService] Interstitial LoadAd failed: "},
        {"banner show", [](auto& s) { s.raise = {"Banner.ShowAd"}; }, "[AdService] ShowBanner failed: "},
        {"banner hide", [](auto& s) { s.raise = {"Banner.HideAd"}; }, "[AdService] HideBanner failed: "},
        {"ready check", [](auto& s) { s.raise = {"Interstitial.IsAdReady"}; },
         "[AdService] Interstitial IsAdReady failed: "},
        {"banner no fill", [](auto& s) { s.banner = AdOutcome::NoFill; }, "[AdService] Banner load failed: "},
        {"banner display", [](auto& s) { s.banner = AdOutcome::DisplayFailure; },
         "[AdService] Banner display failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig t;
        c.settings(t.kit->Settings());
        engine::LogCapture capture;
        t.BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
        int calls = 0;
        // One fixed sequence reaches every failing call in the list: showing, hiding, showing
        // again and requesting an interstitial. The waits leave time for loads and answers, the
        // last one also for the time-out.
        EXPECT_NO_THROW({
            t.ads->ShowBanner();
            t.eng.Seconds(0.5f);
            t.ads->HideBanner();
            t.ads->ShowBanner();
            t.eng.Seconds(0.5f);
            t.ads->RequestInterstitial([&] { ++calls; });
            t.eng.Seconds(3);
        });
        // Holds for the banner cases too: a failing banner must not cost the caller of the
        // interstitial its callback.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(capture.Contains(c.warning));
    }
}

TEST_F(AdServiceTest, EndingTheApplicationTakesTheAdsAwayWithoutRunningTheCallback) {
    kit->Settings().headlessInterstitialSeconds = 60;
    BootInitialised([](AdService& s) { s.showInterstitialEveryNCalls = 1; });
    ads->ShowBanner();
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr && InterstitialReady(); }));
    int calls = 0;
    ads->RequestInterstitial([&] { ++calls; });
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    // The service sits under this object and goes with it, so the checks below ask the engine and
    // the kit and leave the ads pointer alone.
    eng->Destroy(GameInstance::Instance()->gameObject());
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_EQ(Overlay(), nullptr);
    // The kit belongs to the engine and outlives the service, so a handler left here would call
    // into a destroyed object.
    EXPECT_EQ(kit->OnInitSuccess.Count(), 0u);
    EXPECT_EQ(kit->InterstitialOnScreen(), nullptr);
    // Runs past the time-out of 2 seconds: the pending timer must not bring the callback back
    // either.
    eng.Seconds(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
