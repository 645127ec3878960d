// The ad-mediation stand-in: settings, answers on later frames, the banner strip and the
// interstitial overlay, and the record of requests and impressions.
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/AdsSettings.h"
#include "kits/ads/BannerAd.h"
#include "kits/ads/BannerStrip.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/InterstitialOverlay.h"
#include "tests/kits/ads/AdsTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kits::ads;
using ads_testing::CountAdsLog;
using testing_support::TestEngine;

// The folder has to exist first, because ofstream creates the file but not its parents. The stream
// is a temporary, so it is flushed and closed when the statement ends and the text is complete
// before a kit reads it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// ---- settings ---------------------------------------------------------------------------

TEST(AdsKitSettings, ReadsEveryOutcomeAndLeavesMissingMembersAtTheirDefaults) {
    struct Case {
        std::string json;
        InitOutcome init;
        AdOutcome banner, interstitial;
    };
    // The empty object fixes the defaults: success for init and fill for both formats. The later
    // cases leave out one member each, so a value leaking from one format into the other would
    // show.
    const std::vector<Case> cases{
        {"{}", InitOutcome::Success, AdOutcome::Fill, AdOutcome::Fill},
        {R"({"init":"failure","banner":"no_fill"})", InitOutcome::Failure, AdOutcome::NoFill, AdOutcome::Fill},
        {R"({"init":"no_answer","interstitial":"display_failure"})", InitOutcome::NoAnswer, AdOutcome::Fill,
         AdOutcome::DisplayFailure},
        {R"({"banner":"display_failure","interstitial":"no_answer"})", InitOutcome::Success, AdOutcome::DisplayFailure,
         AdOutcome::NoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto json = engine::ParseJson(c.json, "ads.json");
        const auto s = AdsSettings::FromJson(engine::JsonReader(json, "ads.json"));
        EXPECT_EQ(s.init, c.init);
        EXPECT_EQ(s.banner, c.banner);
        EXPECT_EQ(s.interstitial, c.interstitial);
    }
}

TEST(AdsKitSettings, BadValuesNameTheFileAndTheField) {
    struct Case {
        std::string json, field;
    };
    // The field is reported as precisely as the fault allows: a bad element inside the list is
    // named with its index, raise[0], while a string in place of the list is named as raise alone.
    const std::vector<Case> cases{
        {R"({"banner":"sometimes"})", "banner"},
        {R"({"init":true})", "init"},
        {R"({"answerDelaySeconds":-1})", "answerDelaySeconds"},
        {R"({"raise":["Banner.Explode"]})", "raise[0]"},
        {R"({"raise":"Init"})", "raise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto json = engine::ParseJson(c.json, "cfg/ads.json");
        try {
            AdsSettings::FromJson(engine::JsonReader(json, "cfg/ads.json"));
            // Reached when FromJson returns normally; without it a bad value that was accepted
            // would pass the test unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), "cfg/ads.json");
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

TEST(AdsKitSettings, TheKitReadsItsFileInTheDataFolderAndSurvivesABrokenOne) {
    {
        TestEngine eng;
        // Written before the first call to For on this engine, since the settings are expected to
        // be in place as soon as For returns.
        WriteFile(AdsSettings::DefaultFile(), R"({"interstitial":"no_fill","raise":["Init"]})");
        auto& kit = AdMediation::For(*eng);
        EXPECT_EQ(kit.Settings().interstitial, AdOutcome::NoFill);
        // A step listed under raise throws out of the call itself, unlike the failure outcome,
        // which arrives later through OnInitFailed.
        EXPECT_THROW(kit.Init("key"), AdsException);
    }
    TestEngine eng;
    // The JSON stops in the middle of a member. The kit must still be created, with its default
    // settings, and leave a log line that names the file.
    WriteFile(AdsSettings::DefaultFile(), R"({"banner": )");
    // Capturing starts before For, because the message is logged during that call.
    engine::LogCapture capture;
    auto& kit = AdMediation::For(*eng);
    EXPECT_EQ(kit.Settings().banner, AdOutcome::Fill);
    EXPECT_TRUE(capture.Contains("[AdsKit] Settings not used"));
    EXPECT_TRUE(capture.Contains("ads.json"));
}

// ---- answers ----------------------------------------------------------------------------

struct AdsKit : ::testing::Test {
    TestEngine eng;
    // Borrowed from the engine above; SetUp fills it anew for each test.
    AdMediation* kit = nullptr;
    void SetUp() override { kit = &AdMediation::For(*eng); }
    // Frames have to run before the kit counts as initialised, so this waits after Init. A failed
    // ASSERT here returns from this helper, not from the test that called it.
    void Initialise() {
        kit->Init("app-key-123");
        ASSERT_TRUE(eng.Until([&] { return kit->IsInitialized(); }));
    }
    engine::GameObject* Strip() { return eng.Find(BannerStrip::ObjectName); }
    engine::GameObject* Overlay() { return eng.Find(InterstitialOverlay::ObjectName); }
};

TEST_F(AdsKit, InitialisationIsAnsweredOnALaterFrameAsTheSettingsSay) {
    struct Case {
        InitOutcome outcome;
        std::string key;
        int successes, failures;
    };
    // The last case shows that an empty key fails even when the settings ask for success. NoAnswer
    // expects both counters to stay at zero.
    for (const Case& c : std::vector<Case>{{InitOutcome::Success, "k", 1, 0},
                                           {InitOutcome::Failure, "k", 0, 1},
                                           {InitOutcome::NoAnswer, "k", 0, 0},
                                           {InitOutcome::Success, "", 0, 1}}) {
        SCOPED_TRACE(InitOutcomeName(c.outcome) + (" key=" + c.key));
        // A new engine for each case gives a kit that has not been initialised and carries no
        // handlers from the case before.
        TestEngine local;
        auto& k = AdMediation::For(*local);
        k.Settings().init = c.outcome;
        int successes = 0, failures = 0;
        k.OnInitSuccess.Add([&] { ++successes; });
        k.OnInitFailed.Add([&](const AdError&) { ++failures; });
        k.Init(c.key);
        // Checked before any frame has run, so a handler called from within Init would be caught
        // here.
        EXPECT_EQ(successes + failures, 0) << "answered inside the call";
        local.Seconds(1);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(k.IsInitialized(), c.successes == 1);
    }
}

TEST_F(AdsKit, AdsCannotBeMadeBeforeInitialisation) {
    EXPECT_THROW(BannerAd(*eng, "banner-unit"), AdsException);
    EXPECT_THROW(InterstitialAd(*eng, "inter-unit"), AdsException);
    Initialise();
    EXPECT_NO_THROW(BannerAd(*eng, "banner-unit"));
    // Changed after initialisation and still obeyed, so the kit looks at the live settings when an
    // ad is constructed rather than at a copy taken in Init.
    kit->Settings().raise = {"CreateInterstitial"};
    EXPECT_THROW(InterstitialAd(*eng, "inter-unit"), AdsException);
}

TEST_F(AdsKit, ABannerShowsAsAStripWithAnAdLabelAndHidesAtOnce) {
    Initialise();
    BannerConfig config;
    // Keeps loading and showing apart; otherwise the strip would come up with the load and the
    // ShowAd below would prove nothing.
    config.DisplayOnLoad = false;
    BannerAd banner(*eng, "banner-unit", config);
    int loaded = 0, displayed = 0;
    banner.OnAdLoaded.Add([&](const AdInfo&) { ++loaded; });
    banner.OnAdDisplayed.Add([&](const AdInfo& info) {
        ++displayed;
        EXPECT_EQ(info.AdFormat, "banner");
    });
    banner.LoadAd();
    ASSERT_TRUE(eng.Until([&] { return loaded == 1; }));
    // The load has already been answered, so this half second gives an unwanted strip time to
    // appear.
    eng.Seconds(0.5f);
    EXPECT_EQ(Strip(), nullptr) << "not displayed on load";

    banner.ShowAd();
    EXPECT_EQ(Strip(), nullptr) << "the display is an answer, not part of the call";
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
    EXPECT_EQ(displayed, 1);
    engine::GameObject* strip = Strip();
    auto* canvas = strip->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, 30000);
    auto* label = strip->Find("Strip/Badge/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text, "Ad");
    engine::Vec2 centre;
    ASSERT_TRUE(eng.ScreenPointOf("Strip", centre));
    EXPECT_LT(centre.y, 100.0f) << "the strip sits at the top of the screen";

    // Hiding takes effect inside the call, with no frame in between, whereas showing waits for a
    // later one.
    banner.HideAd();
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_FALSE(banner.IsShowing());
    // No second LoadAd is made: a hidden banner keeps its ad and can be shown again.
    banner.ShowAd();
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
    banner.DestroyAd();
    EXPECT_EQ(Strip(), nullptr);
    // One impression for each of the two shows. Hiding and destroying the banner do not take
    // entries out of the record.
    EXPECT_EQ(CountAdsLog("impression", "banner", "shown"), 2u);
}

TEST_F(AdsKit, BannerFailuresFollowTheSettings) {
    Initialise();
    // The outcome is set before each banner is made. NoFill ends at the load and reports no
    // display failure although ShowAd was called, DisplayFailure loads and then fails once, and
    // NoAnswer raises neither event.
    for (AdOutcome outcome : {AdOutcome::NoFill, AdOutcome::DisplayFailure, AdOutcome::NoAnswer}) {
        SCOPED_TRACE(AdOutcomeName(outcome));
        kit->Settings().banner = outcome;
        BannerAd banner(*eng, "banner-unit");
        int loadFailed = 0, displayFailed = 0;
        banner.OnAdLoadFailed.Add([&](const AdError& e) {
            ++loadFailed;
            EXPECT_EQ(e.Code, AdErrorCode::NoFill);
        });
        banner.OnAdDisplayFailed.Add([&](const AdInfo&, const AdError&) { ++displayFailed; });
        banner.LoadAd();
        banner.ShowAd();
        eng.Seconds(1);
        EXPECT_EQ(Strip(), nullptr);
        EXPECT_EQ(loadFailed, outcome == AdOutcome::NoFill ? 1 : 0);
        EXPECT_EQ(displayFailed, outcome == AdOutcome::DisplayFailure ? 1 : 0);
    }
}

TEST_F(AdsKit, ABannerRefreshesWhileShownUnlessPaused) {
    kit->Settings().bannerRefreshSeconds = 1;
    Initialise();
    BannerAd banner(*eng, "banner-unit");  // displayed on load
    banner.LoadAd();
    ASSERT_TRUE(eng.Until([&] { return Strip() != nullptr; }));
    eng.Seconds(2.5f);
    // With a refresh each second, 2.5 seconds hold two of them. The first display is not counted
    // as a refresh, or this would be 3.
    EXPECT_EQ(CountAdsLog("impression", "banner", "refresh"), 2u);
    banner.PauseAutoRefresh();
    eng.Seconds(3);
    EXPECT_EQ(CountAdsLog("impression", "banner", "refresh"), 2u);
    banner.ResumeAutoRefresh();
    eng.Seconds(1.5f);
    // One more after 1.5 seconds: the refreshes missed during the three paused seconds are not
    // made up.
    EXPECT_EQ(CountAdsLog("impression", "banner", "refresh"), 3u);
}

TEST_F(AdsKit, DestroyingABannerDropsItsAnswersStillDue) {
    Initialise();
    // Declared outside the block so that it outlives the banner and could still count an answer
    // arriving after the banner is gone.
    int answers = 0;
    {
        BannerAd banner(*eng, "banner-unit");
        banner.OnAdLoaded.Add([&](const AdInfo&) { ++answers; });
        banner.LoadAd();
        banner.SimulateExpand();
    }
    // No frame ran while the banner existed, so its load was still unanswered when the block
    // ended. These frames would deliver it if the destructor had left it queued.
    eng.Seconds(1);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Strip(), nullptr);
}

// Counts the events of one interstitial, so a test can check that an event came exactly once and
// not merely that it came. lastError is shared by load and display failures and holds the later of
// the two.
struct InterstitialProbe {
    int loaded = 0, loadFailed = 0, displayed = 0, displayFailed = 0, closed = 0;
    AdErrorCode lastError{};
    // The handlers keep this pointer, so a probe must not be copied or moved once attached: the
    // counts would go on in the old object.
    void Attach(InterstitialAd& ad) {
        ad.OnAdLoaded.Add([this](const AdInfo&) { ++loaded; });
        ad.OnAdLoadFailed.Add([this](const AdError& e) {
            ++loadFailed;
            lastError = e.Code;
        });
        ad.OnAdDisplayed.Add([this](const AdInfo&) { ++displayed; });
        ad.OnAdDisplayFailed.Add([this](const AdInfo&, const AdError& e) {
            ++displayFailed;
            lastError = e.Code;
        });
        ad.OnAdClosed.Add([this](const AdInfo&) { ++closed; });
    }
};

TEST_F(AdsKit, AShownInterstitialIsAFullScreenOverlayThatATapCloses) {
    // Far longer than the test runs, so the overlay cannot close by itself and the tap must be
    // what closes it.
    kit->Settings().headlessInterstitialSeconds = 60;
    Initialise();
    InterstitialAd ad(*eng, "inter-unit");
    InterstitialProbe probe;
    probe.Attach(ad);
    ad.LoadAd();
    EXPECT_FALSE(ad.IsAdReady());
    ASSERT_TRUE(eng.Until([&] { return ad.IsAdReady(); }));
    ad.ShowAd("exit");
    // Readiness is used up in the ShowAd call itself, before the overlay appears; another show
    // needs another load.
    EXPECT_FALSE(ad.IsAdReady()) << "a load is good for one show";
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    EXPECT_EQ(probe.displayed, 1);
    auto* canvas = Overlay()->GetComponent<engine::ui::Canvas>();
    EXPECT_GT(canvas->sortingOrder, kits::ads::BannerStrip::SortingOrder);
    // The point lies well away from the middle of the screen, where the tap below lands. Hitting
    // the backdrop there means touches do not get through to what is underneath.
    EXPECT_EQ(eng->UIEvents().Raycast({20, 900}), Overlay()->Find("Backdrop")) << "covers the whole screen";

    eng.Seconds(2);
    EXPECT_EQ(probe.closed, 0);
    eng.TapScreen({270, 480});
    // The overlay goes with the tap, while the closed event may take a few frames more, hence the
    // short wait that follows.
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_TRUE(eng.Until([&] { return probe.closed == 1; }, 5));
    // Leaves time for a second closed event, which the exact count below would reveal.
    eng.Seconds(1);
    EXPECT_EQ(probe.closed, 1);
    EXPECT_EQ(probe.displayFailed, 0);
    EXPECT_EQ(CountAdsLog("impression", "interstitial", "shown exit"), 1u);
}

TEST_F(AdsKit, WithoutAWindowTheInterstitialClosesByItself) {
    // Short enough to run out during the wait below. No tap is sent, so the timer alone has to
    // bring the closed event.
    kit->Settings().headlessInterstitialSeconds = 0.5;
    Initialise();
    InterstitialAd ad(*eng, "inter-unit");
    InterstitialProbe probe;
    probe.Attach(ad);
    ad.LoadAd();
    ASSERT_TRUE(eng.Until([&] { return ad.IsAdReady(); }));
    ad.ShowAd();
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    ASSERT_TRUE(eng.Until([&] { return probe.closed == 1; }, 60));
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsKit, EveryShowIsAnsweredOnceUnlessTheSettingsChooseSilence) {
    struct Case {
        AdOutcome outcome;
        bool load;  // load before showing
        int displayed, displayFailed, closed, loadFailed;
    };
    // A show that cannot happen is answered by a display failure, not by silence. NoFill therefore
    // gives two answers, one for the load and one for the show, and an ad that was never loaded
    // gives just the second. A closed event follows only where the ad was displayed.
    const std::vector<Case> cases{
        {AdOutcome::Fill, true, 1, 0, 1, 0},
        {AdOutcome::DisplayFailure, true, 0, 1, 0, 0},
        {AdOutcome::NoAnswer, true, 0, 0, 0, 0},
        {AdOutcome::NoFill, true, 0, 1, 0, 1},  // shown without a fill: not ready
        {AdOutcome::Fill, false, 0, 1, 0, 0},   // never loaded: not ready
    };
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdOutcomeName(c.outcome)) + (c.load ? " loaded" : " not loaded"));
        kit->Settings().interstitial = c.outcome;
        InterstitialAd ad(*eng, "inter-unit");
        InterstitialProbe probe;
        probe.Attach(ad);
        if (c.load) ad.LoadAd();
        // Time for the load to be answered, so that ShowAd meets a ready ad in the cases that
        // fill.
        eng.Seconds(0.5f);
        ad.ShowAd();
        // Long enough for a displayed overlay to close by itself, so the Fill case can count its
        // closed event and leave the screen free for the next case.
        eng.Seconds(3);
        EXPECT_EQ(probe.displayed, c.displayed);
        EXPECT_EQ(probe.displayFailed, c.displayFailed);
        EXPECT_EQ(probe.closed, c.closed);
        EXPECT_EQ(probe.loadFailed, c.loadFailed);
        EXPECT_EQ(Overlay(), nullptr);
    }
}

TEST_F(AdsKit, OnlyOneInterstitialIsOnScreenAndDestroyingItTakesItAwaySilently) {
    kit->Settings().headlessInterstitialSeconds = 60;
    Initialise();
    InterstitialAd first(*eng, "inter-unit"), second(*eng, "inter-unit");
    InterstitialProbe a, b;
    a.Attach(first);
    b.Attach(second);
    first.LoadAd();
    second.LoadAd();
    // Both must be ready before either is shown; otherwise the second could be refused for not
    // being ready instead of for the ad in its way.
    ASSERT_TRUE(eng.Until([&] { return first.IsAdReady() && second.IsAdReady(); }));
    first.ShowAd();
    ASSERT_TRUE(eng.Until([&] { return Overlay() != nullptr; }));
    second.ShowAd();
    ASSERT_TRUE(eng.Until([&] { return b.displayFailed == 1; }));
    EXPECT_EQ(b.lastError, AdErrorCode::AnotherAdShowing);

    // Destroying differs from closing: the overlay goes at once, no closed event follows, and the
    // kit no longer names an ad as being on screen.
    first.DestroyAd();
    EXPECT_EQ(Overlay(), nullptr);
    eng.Seconds(1);
    EXPECT_EQ(a.closed, 0);
    EXPECT_EQ(kit->InterstitialOnScreen(), nullptr);
}

TEST_F(AdsKit, TheRecordHoldsRequestsAndImpressionsButNeverTheKey) {
    kit->Settings().headlessInterstitialSeconds = 0.2;
    Initialise();
    InterstitialAd ad(*eng, "inter-unit");
    ad.LoadAd();
    ASSERT_TRUE(eng.Until([&] { return ad.IsAdReady(); }));
    ad.ShowAd();
    // Covers the display, the 0.2 seconds on screen and the closed answer, so the record is
    // complete before it is counted.
    eng.Seconds(2);
    EXPECT_EQ(CountAdsLog("request", "init", ""), 1u);
    EXPECT_EQ(CountAdsLog("request", "interstitial", "load"), 1u);
    EXPECT_EQ(CountAdsLog("request", "interstitial", "show"), 1u);
    EXPECT_EQ(CountAdsLog("impression", "interstitial", "shown"), 1u);
    EXPECT_EQ(CountAdsLog("answer", "interstitial", "closed"), 1u);
    // The raw text is searched instead of the parsed entries, so the key would be found in
    // whatever part of the record it had been written.
    std::ifstream in(AdsLog::File());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("app-key-123"), std::string::npos);
    for (const auto& e : ads_testing::ReadAdsLog())
        if (e.format == "interstitial") {
            EXPECT_EQ(e.unit, "inter-unit");
        }
}

}  // namespace
