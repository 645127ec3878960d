// The analytics service: its ready rule, its loggers behind one guarded door, and the remote
// version check that always ends.
#include "engine/core/Application.h"
#include "tests/game/services/FirebaseTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace firebase_support;
using kits::analytics::DependencyOutcome;
using kits::analytics::DependencyStatus;
using kits::analytics::Parameter;
using kits::analytics::TaskOutcome;
using Tessarin::Corvantine::Core::System::EventHandler;
using Tessarin::Corvantine::Core::System::ServiceReady;

// Expected Android link when no usable override is set. The tests compare the whole string, so a
// change to the package id or to the page address that the service builds has to be made here as
// well.
const std::string StoreLink = "https://play.google.com/store/apps/details?id=com.tessarin.corvantine";

// Adds nothing to the fixture and boots nothing, so each test sets the kit and the service fields
// first and then picks Boot or BootReady itself.
struct FirebaseServiceTest : AppFixture {};

// Start and ready ------------------------------------------------------------------------------

struct DependencyRow {
    DependencyOutcome outcome;
    // Matched with Contains, so a row may give just a part of the logged line.
    const char* logLine;
    bool initialised;
};

struct ReadyRuleTest : AppFixture, ::testing::WithParamInterface<DependencyRow> {};

// Each possible answer, good or bad, must make the service ready exactly once; the answer decides
// only whether the kit counts as initialised.
TEST_P(ReadyRuleTest, ReadyOnceAfterTheAnswerWhateverItSays) {
    const DependencyRow row = GetParam();
    engine::LogCapture capture;
    Kit().Settings().dependencyCheck = row.outcome;
    // Set for every row, but it shows up only in the NotAvailable row, whose expected line ends
    // with this status name.
    Kit().Settings().unavailableStatus = DependencyStatus::UnavailableMissing;
    // With remote configuration off there is nothing to fetch, so the version check must be over
    // by the end of the test and leave no result.
    configure = [](FirebaseManagerService& s) { s.enableRemoteConfig = false; };
    Boot();
    int readyEvents = 0;
    // Exactly one frame: the services have started but the answer is still outstanding. More
    // frames here could let the ready event pass before the listener below is subscribed, and the
    // count would stay at 0.
    eng.Frames(1);  // services start
    auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
    App().Subscribe(EventHandler<ServiceReady>(&listener, "ready", [&](const ServiceReady&) { ++readyEvents; }));
    EXPECT_FALSE(firebase->IsReady()) << "ready before the kit answered";
    // Runs well past the answer, so that a second ready event would also be counted.
    eng.Frames(20);
    EXPECT_TRUE(firebase->IsReady());
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(capture.Contains(row.logLine));
    EXPECT_EQ(firebase->IsFirebaseInitialized(), row.initialised);
    EXPECT_TRUE(firebase->HasCheckedForUpdate());
    EXPECT_FALSE(firebase->LastRemoteCheckedEvt());
}

// Failed and Cancelled share one log line: a cancelled check is treated as a failed one.
// NotAvailable is an answer of its own and logs its status.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReadyRuleTest,
    ::testing::Values(DependencyRow{DependencyOutcome::Available, "[Firebase] Initialized.", true},
                      DependencyRow{DependencyOutcome::NotAvailable,
                                    "[Firebase] Dependencies not available: UnavailableMissing", false},
                      DependencyRow{DependencyOutcome::Failed, "[Firebase] Dependency check failed.", false},
                      DependencyRow{DependencyOutcome::Cancelled, "[Firebase] Dependency check failed.", false}));

TEST_F(FirebaseServiceTest, ACheckThatNeverAnswersKeepsTheServiceNotReady) {
    Kit().Settings().dependencyCheck = DependencyOutcome::NoAnswer;
    Boot();
    // Sixty frames without an answer show that no timeout within that span makes the service ready
    // or closes the version check.
    eng.Frames(60);
    EXPECT_FALSE(firebase->IsReady());
    EXPECT_FALSE(firebase->HasCheckedForUpdate());
}

TEST_F(FirebaseServiceTest, AvailableSwitchesOnTheCollectionsThatAreEnabled) {
    BootReady();
    EXPECT_TRUE(Kit().AnalyticsCollectionEnabled());
    EXPECT_TRUE(Kit().CrashlyticsCollectionEnabled());
    EXPECT_TRUE(Kit().ReportsUncaughtExceptionsAsFatal());
}

// The switches are set through configure before the boot. Both a logger call and a broken version
// value are tried, because the first would end up in analytics and the second in the crash log.
TEST_F(FirebaseServiceTest, DisabledCollectionsStayOffAndNothingReachesTheKit) {
    configure = [](FirebaseManagerService& s) {
        s.enableAnalytics = false;
        s.enableCrashlytics = false;
    };
    BootReady();
    EXPECT_FALSE(Kit().AnalyticsCollectionEnabled());
    EXPECT_FALSE(Kit().CrashlyticsCollectionEnabled());
    firebase->LogStartTask("Photo shoot");
    firebase->HandleVersionCheck("{ broken");
    EXPECT_TRUE(Kit().Events().empty());
    // An empty event list would also be seen if the kit had turned the call away. The two drop
    // counters must be zero as well, which shows that the service held the calls back itself.
    EXPECT_EQ(Kit().DroppedEvents(), 0u);
    EXPECT_EQ(Kit().DroppedCrashLogLines(), 0u);
}

TEST_F(FirebaseServiceTest, AnswersAfterTheEndAreIgnored) {
    engine::LogCapture capture;
    Boot();
    eng.Frames(1);
    // Ends the service while the dependency answer is still on its way. The late answer arrives
    // during the frames below and must neither change a flag nor write the success line.
    firebase->EndService();
    eng.Frames(5);
    EXPECT_FALSE(firebase->IsReady());
    EXPECT_FALSE(firebase->IsFirebaseInitialized());
    EXPECT_FALSE(capture.Contains("[Firebase] Initialized."));
}

// Events ---------------------------------------------------------------------------------------

struct LoggerRow {
    const char* label;
    // Takes the service as an argument, so the table can be written with lambdas that capture
    // nothing from the test.
    std::function<void(FirebaseManagerService&)> call;
    std::string name;
    // Compared as a whole with what the kit recorded, so order, names and values all count.
    std::vector<Parameter> parameters;
};

TEST_F(FirebaseServiceTest, EachLoggerSendsItsEventWithItsParametersInOrder) {
    BootReady();
    // The row without a task name shows that an empty parameter value is still sent as an empty
    // text. A blank event name, in contrast, stops the event.
    const std::vector<LoggerRow> rows = {
        {"start tutorial",
         [](auto& s) { s.LogStartTutorial(6); },
         "start_tutorial_screen",
         {Parameter("tutorial_phase", 6)}},
        {"end tutorial", [](auto& s) { s.LogEndTutorial(6); }, "end_tutorial_screen", {Parameter("tutorial_phase", 6)}},
        {"task", [](auto& s) { s.LogStartTask("Photo shoot"); }, "start_task", {Parameter("task_name", "Photo shoot")}},
        {"task without a name", [](auto& s) { s.LogStartTask({}); }, "start_task", {Parameter("task_name", "")}},
        {"start live",
         [](auto& s) { s.LogStartLive("Harlem", 2, 10, 20, 30); },
         "start_live",
         {Parameter("city_name", "Harlem"), Parameter("stage_number", 2), Parameter("c_num", 10),
          Parameter("b_num", 20), Parameter("t_num", 30)}},
        {"end live",
         [](auto& s) { s.LogEndLive("Harlem", 3, "S+", 4200); },
         "end_live",
         {Parameter("city_name", "Harlem"), Parameter("stage_number", 3), Parameter("grade", "S+"),
          Parameter("likes_count", 4200)}},
        {"mini task",
         [](auto& s) { s.LogStartMiniTask("Coffee run"); },
         "start_mini_task",
         {Parameter("mini_task_name", "Coffee run")}},
        {"buy item", [](auto& s) { s.LogBuyItem("top_01"); }, "shop_buy_item", {Parameter("item_name", "top_01")}},
        {"buy iap", [](auto& s) { s.LogBuyIap("gems_small"); }, "shop_buy_iap", {Parameter("iap_code", "gems_small")}},
        {"request ads", [](auto& s) { s.LogRequestAds("banner"); }, "request_ads", {Parameter("ad_type", "banner")}},
        {"complete ads",
         [](auto& s) { s.LogCompleteAds("interstitial"); },
         "complete_ads",
         {Parameter("ad_type", "interstitial")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The kit keeps the events of earlier rows, so each row checks for growth by one and then
        // looks at the last entry.
        const size_t before = Kit().Events().size();
        row.call(*firebase);
        // Must be an ASSERT: if nothing was sent, back() below would read an empty list or the
        // event of the row before.
        ASSERT_EQ(Kit().Events().size(), before + 1);
        EXPECT_EQ(Kit().Events().back().Name, row.name);
        EXPECT_EQ(Kit().Events().back().Parameters, row.parameters);
    }
}

// Both calls are made here by hand, so what is fixed is that the kit receives them in call order,
// end before start.
TEST_F(FirebaseServiceTest, AStoryStepRaiseSendsTheEndThenTheStartWithTheNewStep) {
    BootReady();
    firebase->LogEndTutorial(6);
    firebase->LogStartTutorial(6);
    const auto& events = Kit().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "end_tutorial_screen");
    EXPECT_EQ(events[1].Name, "start_tutorial_screen");
    EXPECT_EQ(events[1].Parameters, (std::vector<Parameter>{Parameter("tutorial_phase", 6)}));
}

TEST_F(FirebaseServiceTest, EventsAreDroppedSilentlyUntilInitialisedAndForBlankNames) {
    engine::LogCapture capture;
    Boot();
    eng.Frames(1);
    // Sent after the start but before the answer. The list is still empty once the service is
    // ready, so an early event is dropped and not queued for later.
    firebase->LogStartTask("too early");
    ASSERT_TRUE(eng.Until([&] { return firebase->IsReady(); }, 30));
    firebase->SafeLogEvent("", {});
    // A name made of white space counts as blank, even when the event carries a parameter.
    firebase->SafeLogEvent(" \t ", {Parameter("x", 1)});
    EXPECT_TRUE(Kit().Events().empty());
    // Dropping is a normal outcome and must not look like a failed send in the log.
    EXPECT_FALSE(capture.Contains("LogEvent failed"));
    // Ending the service closes the door again although the kit had been initialised before.
    firebase->EndService();
    firebase->LogStartTask("after the end");
    EXPECT_TRUE(Kit().Events().empty());
}

// A failed check still lets the service become ready, so callers go on logging; their events have
// to vanish without harm.
TEST_F(FirebaseServiceTest, AFailedCheckDropsEveryLaterEvent) {
    Kit().Settings().dependencyCheck = DependencyOutcome::Failed;
    BootReady();
    firebase->LogBuyItem("top_01");
    EXPECT_TRUE(Kit().Events().empty());
}

TEST_F(FirebaseServiceTest, AKitFailureIsLoggedAndCrashLoggedButNeverReachesTheCaller) {
    BootReady();
    // Created after the boot, so the captured lines come from the failing call and not from the
    // start.
    engine::LogCapture capture;
    Kit().Settings().logEventFails = true;
    EXPECT_NO_THROW(firebase->LogStartTask("Photo shoot"));
    // The line joins the event name and the kit's error text, which tells a reader which event was
    // lost and why.
    EXPECT_TRUE(capture.Contains("[Firebase] LogEvent failed: start_task | LogEvent refused"));
    ASSERT_EQ(Kit().CrashLogLines().size(), 1u);
    EXPECT_NE(Kit().CrashLogLines()[0].find("LogEvent refused"), std::string::npos);
    // A crash log that fails as well is swallowed.
    Kit().Settings().crashLogFails = true;
    // logEventFails is still set, so this call takes the failure path again and then fails a
    // second time while writing the crash log. Without the inner guard that second exception would
    // reach the caller.
    EXPECT_NO_THROW(firebase->LogBuyIap("gems_small"));
}

// Version comparison ---------------------------------------------------------------------------

TEST(VersionCompareTest, SegmentsAreComparedAsNumbers) {
    struct Row {
        const char* remote;
        const char* local;
        bool higher;
    };
    const Row rows[] = {
        {"1.2.10", "1.2.9", true}, {"1.2.9", "1.2.10", false}, {"1.2", "1.2.0", false},     {"1.2.0", "1.2", false},
        {"2", "1.9.9", true},      {"1.3b", "1.3", false},     {"1.3b", "1.2", true},       {"abc", "0", false},
        {"1.abc", "1.0", false},   {"1.0.0.1", "1.0", true},   {"1..2", "1.0.1", true},     {"v2.0", "1.9", true},
        {"", "0.0.0", false},      {"0.0.1", "", true},        {"99999999999", "1", false}, {"1.0", "1.0", false},
        {"0.10.0", "0.9.9", true}, {" 1.2 ", "1.2", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FirebaseManagerService::IsRemoteVersionHigher(row.remote, row.local), row.higher)
            << "'" << row.remote << "' against '" << row.local << "'";
    }
}

// Non-digits are removed inside a segment, and a segment left without a usable number becomes 0.
// The result has at least one entry, even for empty text.
TEST(VersionCompareTest, SegmentsKeepOnlyTheirDigits) {
    struct Row {
        const char* text;
        std::vector<int32_t> segments;
    };
    // 2147483647 is the largest 32-bit value and is kept, while one more gives 0 instead of
    // wrapping round. The minus sign is dropped like a letter, so -1 reads as 1. A dot at either
    // end adds a 0 segment: "1." gives 1, 0 and ".5" gives 0, 5.
    const Row rows[] = {
        {"", {0}},   {"   ", {0}}, {"1.2.3", {1, 2, 3}},         {"1..2", {1, 0, 2}}, {"1.", {1, 0}}, {".5", {0, 5}},
        {"3b", {3}}, {"abc", {0}}, {"2147483647", {2147483647}}, {"2147483648", {0}}, {"-1", {1}},    {"007.1", {7, 1}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FirebaseManagerService::ParseVersionSegments(row.text), row.segments) << "'" << row.text << "'";
}

// The fields are changed after the boot and take effect at the next call, so the link is built
// afresh each time.
TEST_F(FirebaseServiceTest, TheStoreLinkUsesAnOverrideOrTheStorePage) {
    BootReady();
    EXPECT_EQ(FirebaseManagerService::GetPlatformKey(), "android");
    EXPECT_EQ(firebase->BuildStoreUrl("android"), StoreLink);
    // An override of white space counts as not set, so the store page is used.
    firebase->androidStoreUrlOverride = "  ";
    EXPECT_EQ(firebase->BuildStoreUrl("android"), StoreLink);
    firebase->androidStoreUrlOverride = "https://example.com/corvantine";
    EXPECT_EQ(firebase->BuildStoreUrl("android"), "https://example.com/corvantine");
    // With neither an override nor an app id there is nothing to build an iOS link from, and the
    // result is an empty text.
    EXPECT_EQ(firebase->BuildStoreUrl("ios"), "");
    firebase->iosAppStoreAppleId = "123456";
    EXPECT_EQ(firebase->BuildStoreUrl("ios"), "https://apps.apple.com/app/id123456");
    // The app id is still set here, so this shows that the override wins over it.
    firebase->iosStoreUrlOverride = "https://example.com/ios";
    EXPECT_EQ(firebase->BuildStoreUrl("ios"), "https://example.com/ios");
    // The platform key is matched exactly, unlike the platform names in the remote value, where
    // case does not matter.
    EXPECT_EQ(firebase->BuildStoreUrl("Android"), "");
    EXPECT_EQ(firebase->BuildStoreUrl("linux"), "");
}

// Handling the remote value --------------------------------------------------------------------

struct VersionHandlingTest : AppFixture {
    // Pointers to the published records, not copies, so that a test can compare identity with
    // LastRemoteCheckedEvt. Read an entry before the next HandleVersionCheck call, as the tests
    // here do, since a newer result takes the older one's place in the service.
    std::vector<const AppUpdateRequiredEvent*> received;
    void SetUp() override {
        // Keeps the check at the boot from fetching and publishing a result, so every event in
        // received comes from a direct HandleVersionCheck call in the test.
        configure = [](FirebaseManagerService& s) { s.enableRemoteConfig = false; };
        BootReady();
        auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
        App().Subscribe(
            EventHandler<AppUpdateRequiredEvent>(&listener, "result", [this](const AppUpdateRequiredEvent& e) {
                // The state is final when the event goes out, and it is the same record.
                EXPECT_TRUE(firebase->HasCheckedForUpdate());
                EXPECT_EQ(firebase->LastRemoteCheckedEvt().get(), &e);
                received.push_back(&e);
            }));
    }
};

TEST_F(VersionHandlingTest, ValuesWithoutAUsableAndroidEntryEndWithoutAResult) {
    // The case with two android entries shows that the first match decides: its blank version ends
    // the check, and the 9.0.0 behind it is not used as a fallback. A null list is treated like a
    // missing one.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"white space", " \n\t "},
        {"null", "null"},
        {"no list", "{}"},
        {"empty list", R"({"versions": []})"},
        {"null list", R"({"versions": null})"},
        {"only ios", R"({"versions": [{"platform": "ios", "buildName": "9.0.0"}]})"},
        {"first android entry without a version",
         R"({"versions": [{"platform": "android", "buildName": " "}, {"platform": "android", "buildName": "9.0.0"}]})"},
        {"android entry without buildName", R"({"versions": [{"platform": "android"}]})"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        firebase->HandleVersionCheck(text);
        EXPECT_TRUE(firebase->HasCheckedForUpdate());
        EXPECT_FALSE(firebase->LastRemoteCheckedEvt());
    }
    EXPECT_TRUE(received.empty());
    // Having no usable entry is an ordinary end of the check, so it leaves no trace in the crash
    // log.
    EXPECT_TRUE(Kit().CrashLogLines().empty());
}

TEST_F(VersionHandlingTest, AnUnreadableValueIsLoggedAndCrashLogged) {
    // Here the value has the wrong shape, which is an error and not just an absence. One bad field
    // spoils the whole value: in the last case buildName is usable, but 9999999999 exceeds
    // 2147483647 and the parse fails.
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "{ versions: "},
        {"not an object", "[1, 2]"},
        {"versions not a list", R"({"versions": "1.0"})"},
        {"platform not a text", R"({"versions": [{"platform": 5, "buildName": "9.0"}]})"},
        {"entry not an object", R"({"versions": [7]})"},
        {"buildNumber beyond 32 bits",
         R"({"versions": [{"platform": "android", "buildName": "9", "buildNumber": 9999999999}]})"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        // A fresh capture for each row, so a line logged by an earlier row cannot satisfy the
        // check.
        engine::LogCapture capture;
        // Crash log lines pile up over the rows, so the check is for exactly one more than before.
        const size_t crashLines = Kit().CrashLogLines().size();
        firebase->HandleVersionCheck(text);
        EXPECT_TRUE(capture.Contains("[Firebase] Version JSON parse error: remote value 'versions'"));
        EXPECT_EQ(Kit().CrashLogLines().size(), crashLines + 1);
        EXPECT_FALSE(firebase->LastRemoteCheckedEvt());
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(VersionHandlingTest, ANewerBuildGivesTheStoreLinkAndItsRequiredFlag) {
    // Relies on the running build having a version below 9.0.0; at or above that, the link would
    // be empty and the test would fail.
    firebase->HandleVersionCheck(VersionsValue("9.0.0", false));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->StoreUrl, StoreLink);
    EXPECT_FALSE(received[0]->IsRequiredUpdate);
    EXPECT_EQ(received[0]->LocalVersion, engine::Application::Version());
    EXPECT_EQ(received[0]->RemoteVersion, "9.0.0");

    // The same version handled again publishes a second event; there is no filter for repeated
    // results. LastRemoteCheckedEvt must then point to the newer record.
    firebase->HandleVersionCheck(VersionsValue("9.0.0", true));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1]->IsRequiredUpdate);
    EXPECT_EQ(firebase->LastRemoteCheckedEvt().get(), received[1]);
}

TEST_F(VersionHandlingTest, AnEqualOrOlderBuildIsAResultWithoutALink) {
    // The served flag is true in both rounds, yet the result must say false: an update can be
    // required only if it is newer. The second value relies on the running build not being below
    // 0.0.1.
    for (const std::string& remote : {engine::Application::Version(), std::string("0.0.1")}) {
        SCOPED_TRACE(remote);
        engine::LogCapture capture;
        firebase->HandleVersionCheck(VersionsValue(remote, true));
        const auto& result = firebase->LastRemoteCheckedEvt();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->StoreUrl, "");
        EXPECT_FALSE(result->IsRequiredUpdate);
        EXPECT_EQ(result->RemoteVersion, remote);
        EXPECT_TRUE(capture.Contains("[Firebase] NO UPDATE AVAILABLE"));
    }
    // Being up to date still counts as a result, so both rounds published an event, unlike the
    // values without a usable entry.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(VersionHandlingTest, TheFirstAndroidEntryCountsWhateverItsCaseAndPlace) {
    // The ios entry is skipped, ANDROID matches despite its case, and 8.1 is taken although a
    // higher 9.9 follows. The unknown member "extra" does no harm, and buildNumber may be left
    // out.
    firebase->HandleVersionCheck(R"({"versions": [{"platform": "ios", "buildName": "1.0"},
                                                  {"platform": "ANDROID", "buildName": "8.1", "isRequiredUpdate": true},
                                                  {"platform": "android", "buildName": "9.9"}], "extra": 1})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->RemoteVersion, "8.1");
    EXPECT_TRUE(received[0]->IsRequiredUpdate);
}

// The whole check ------------------------------------------------------------------------------

TEST_F(FirebaseServiceTest, TheCheckFetchesActivatesAndPublishesTheServedVersion) {
    engine::LogCapture capture;
    // Served before the boot, so that the value is in place when the check fetches it.
    ServeVersions(VersionsValue("3.0", true));
    Boot();
    // One frame starts the services and leaves time to subscribe before the result is published.
    eng.Frames(1);
    // Holds copies, so the contents can be read at any time without depending on how long the
    // service keeps its record.
    std::vector<AppUpdateRequiredEvent> received;
    auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
    App().Subscribe(EventHandler<AppUpdateRequiredEvent>(
        &listener, "result", [&](const AppUpdateRequiredEvent& e) { received.push_back(e); }));
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 30));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].RemoteVersion, "3.0");
    EXPECT_TRUE(received[0].IsRequiredUpdate);
    EXPECT_EQ(received[0].StoreUrl, StoreLink);
    EXPECT_TRUE(capture.Contains("[Firebase] HandleVersionCheck: " + VersionsValue("3.0", true)));
    // More frames after the result would expose a check that starts over.
    eng.Frames(30);
    EXPECT_EQ(received.size(), 1u) << "the check runs once";
}

// Nothing is served, yet a result must exist: the default that ships with the game is readable and
// holds an android entry. It must not force an update on players.
TEST_F(FirebaseServiceTest, WithoutAServedValueTheShippedDefaultIsChecked) {
    BootReady();
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 30));
    const auto& result = firebase->LastRemoteCheckedEvt();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsRequiredUpdate);
}

struct FailureRow {
    const char* label;
    // Gets the fixture, so a row can change the kit settings, the service's configure step or the
    // served data.
    std::function<void(AppFixture&)> arrange;
    // Empty for the rows that end quietly, where no line is expected.
    const char* logLine;  // may be empty
};

struct CheckFailureTest : AppFixture, ::testing::WithParamInterface<FailureRow> {};

TEST_P(CheckFailureTest, EndsTheCheckWithoutAResult) {
    const FailureRow& row = GetParam();
    engine::LogCapture capture;
    // A newer, required version is served first, so without the arranged fault there would be a
    // result. The order matters: arrange runs afterwards to be able to replace the served data,
    // and before Boot so that the check meets the fault.
    ServeVersions(VersionsValue("9.0.0", true));
    row.arrange(*this);
    Boot();
    eng.Frames(1);
    int events = 0;
    auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Probe>();
    App().Subscribe(
        EventHandler<AppUpdateRequiredEvent>(&listener, "result", [&](const AppUpdateRequiredEvent&) { ++events; }));
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 30));
    // Leaves room for an event that might come after the check was marked as done.
    eng.Frames(5);
    // No failure in the table may keep the service from becoming ready.
    EXPECT_TRUE(firebase->IsReady());
    EXPECT_FALSE(firebase->LastRemoteCheckedEvt());
    EXPECT_EQ(events, 0);
    if (*row.logLine) {
        EXPECT_TRUE(capture.Contains(row.logLine));
    }
}

// The last rows differ in where they fail. An unreadable server file already breaks the fetch,
// while an unreadable value is fetched and activated and then fails in the parser. With another
// key the value reaches HandleVersionCheck but gives no usable entry, which is not an error.
INSTANTIATE_TEST_SUITE_P(
    Paths, CheckFailureTest,
    ::testing::Values(
        FailureRow{"fetch failed", [](AppFixture& f) { f.Kit().Settings().fetch = TaskOutcome::Failed; },
                   "[Firebase] RemoteConfig Fetch failed."},
        FailureRow{"fetch cancelled", [](AppFixture& f) { f.Kit().Settings().fetch = TaskOutcome::Cancelled; },
                   "[Firebase] RemoteConfig Fetch failed."},
        FailureRow{"activate failed", [](AppFixture& f) { f.Kit().Settings().activate = TaskOutcome::Failed; },
                   "[Firebase] RemoteConfig Activate failed."},
        FailureRow{"activate cancelled", [](AppFixture& f) { f.Kit().Settings().activate = TaskOutcome::Cancelled; },
                   "[Firebase] RemoteConfig Activate failed."},
        FailureRow{"no network", [](AppFixture& f) { f.Kit().Settings().networkReachable = false; }, ""},
        FailureRow{"remote configuration off",
                   [](AppFixture& f) { f.configure = [](FirebaseManagerService& s) { s.enableRemoteConfig = false; }; },
                   ""},
        FailureRow{"dependency check failed",
                   [](AppFixture& f) { f.Kit().Settings().dependencyCheck = DependencyOutcome::Failed; },
                   "[Firebase] Dependency check failed."},
        FailureRow{"dependencies not available",
                   [](AppFixture& f) { f.Kit().Settings().dependencyCheck = DependencyOutcome::NotAvailable; },
                   "[Firebase] Dependencies not available: "},
        FailureRow{"unreadable server file",
                   [](AppFixture&) {
                       // The temporary stream is closed at the end of this statement, so the
                       // broken text is on disk before Boot runs.
                       std::ofstream(kits::analytics::AnalyticsKit::RemoteConfigFile(), std::ios::binary) << "{ oops";
                   },
                   "[Firebase] RemoteConfig Fetch failed."},
        FailureRow{"unreadable value", [](AppFixture& f) { f.ServeVersions("{ oops"); },
                   "[Firebase] Version JSON parse error: "},
        FailureRow{"value on another key",
                   [](AppFixture& f) { f.configure = [](FirebaseManagerService& s) { s.versionJsonKey = "builds"; }; },
                   "[Firebase] HandleVersionCheck: "}),
    [](const ::testing::TestParamInfo<FailureRow>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "fetch
        // failed" becomes "fetch_failed". A new label must keep to letters, digits and spaces, and
        // must be unique.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// No frame is run after the boot helper: without a network there is no fetch to wait for, so the
// check is closed by the time the service is ready.
TEST_F(FirebaseServiceTest, NoNetworkEndsTheCheckAsSoonAsTheServiceIsReady) {
    Kit().Settings().networkReachable = false;
    BootReady();
    EXPECT_TRUE(firebase->HasCheckedForUpdate());
}

// Readiness does not wait for the remote configuration: the service is up while the fetch is open,
// and the check stays unfinished for all sixty frames.
TEST_F(FirebaseServiceTest, AFetchThatNeverAnswersLeavesTheCheckRunning) {
    Kit().Settings().fetch = TaskOutcome::NoAnswer;
    BootReady();
    eng.Frames(60);
    EXPECT_FALSE(firebase->HasCheckedForUpdate());
}

}  // namespace
