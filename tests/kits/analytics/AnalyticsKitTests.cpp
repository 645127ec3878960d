// The analytics stand-in: its answers on later frames as the settings choose, the events and
// crash-log lines it keeps and writes, and its remote values.
#include "kits/analytics/AnalyticsKit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kits::analytics;
using testing_support::TestEngine;

// Reads one JSON document per line. A file that does not exist gives an empty list, so the size
// checks in the tests also notice a file that was not written.
std::vector<engine::Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
    return lines;
}

// Makes the folders first, because ofstream does not create them. The unnamed stream closes at the
// end of its statement, so the text is on disk before the kit is asked to read it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The engine must be declared before the kit, because members are built in that order and the kit
// is looked up through the engine. GoogleTest builds a new fixture per test, so changed settings
// do not carry over.
struct AnalyticsKitTest : ::testing::Test {
    TestEngine eng;
    AnalyticsKit& kit = AnalyticsKit::For(*eng);

    // Runs one frame, which is enough at the default delay, and returns an empty optional if no
    // answer came in it. The callback writes to a local, so tests that set a longer delay make the
    // call themselves instead of using this helper.
    std::optional<DependencyAnswer> CheckDependencies() {
        std::optional<DependencyAnswer> answer;
        kit.CheckAndFixDependenciesAsync([&](const DependencyAnswer& a) { answer = a; });
        eng.Frames(1);
        return answer;
    }
    // The dependency check has to come first, since logging before it throws. The analytics switch
    // is still off after the check, and while the switches are off events and crash-log lines are
    // dropped.
    void Initialise() {
        ASSERT_TRUE(CheckDependencies().has_value());
        kit.SetAnalyticsCollectionEnabled(true);
        kit.SetCrashlyticsCollectionEnabled(true);
    }
    // With the default age of 0 an earlier fetch is not reused, so the server file is read again.
    // The fetched values show in RemoteConfigValue only after Activate.
    std::optional<TaskAnswer> Fetch(double maxAge = 0) {
        std::optional<TaskAnswer> answer;
        kit.FetchRemoteConfigAsync(maxAge, [&](const TaskAnswer& a) { answer = a; });
        eng.Frames(1);
        return answer;
    }
    std::optional<TaskAnswer> Activate() {
        std::optional<TaskAnswer> answer;
        kit.ActivateRemoteConfigAsync([&](const TaskAnswer& a) { answer = a; });
        eng.Frames(1);
        return answer;
    }
};

// Dependency check -------------------------------------------------------------------------------

TEST_F(AnalyticsKitTest, DependencyCheckAnswersEachChosenOutcomeOnALaterFrame) {
    struct Row {
        DependencyOutcome outcome;
        std::optional<TaskStatus> task;  // none: never answers
        DependencyStatus status;
        bool available;
    };
    // An unavailable dependency is still a completed task, with the bad news in its status. The
    // status is compared only for completed tasks, so its value in the last three rows is not
    // looked at.
    const Row rows[] = {
        {DependencyOutcome::Available, TaskStatus::Completed, DependencyStatus::Available, true},
        {DependencyOutcome::NotAvailable, TaskStatus::Completed, DependencyStatus::UnavailablePermission, false},
        {DependencyOutcome::Failed, TaskStatus::Faulted, DependencyStatus::Available, false},
        {DependencyOutcome::Cancelled, TaskStatus::Canceled, DependencyStatus::Available, false},
        {DependencyOutcome::NoAnswer, std::nullopt, DependencyStatus::Available, false},
    };
    for (const Row& row : rows) {
        // A new engine and kit per row keep the availability found by one row from showing up in
        // the next.
        TestEngine fresh;
        auto& k = AnalyticsKit::For(*fresh);
        k.Settings().dependencyCheck = row.outcome;
        // Set for every row, yet the first row still expects Available, so this value may only
        // show when the outcome is NotAvailable.
        k.Settings().unavailableStatus = DependencyStatus::UnavailablePermission;
        std::optional<DependencyAnswer> answer;
        k.CheckAndFixDependenciesAsync([&](const DependencyAnswer& a) { answer = a; });
        EXPECT_FALSE(answer) << "answered in the caller's stack";
        // Ten frames are far more than the default delay of one, so an empty answer here means
        // silence and not just a late answer.
        fresh.Frames(10);
        SCOPED_TRACE(static_cast<int>(row.outcome));
        // Must be an ASSERT: past this point a present answer also means that row.task holds a
        // value, which the dereference below relies on.
        ASSERT_EQ(answer.has_value(), row.task.has_value());
        EXPECT_EQ(k.DependenciesAvailable(), row.available);
        if (!answer) continue;
        EXPECT_EQ(answer->Task, *row.task);
        if (answer->Task == TaskStatus::Completed) {
            EXPECT_EQ(answer->Status, row.status);
        }
        // Only a faulted task has to carry an error text; nothing is asked of a cancelled one.
        if (answer->Task == TaskStatus::Faulted) {
            EXPECT_FALSE(answer->Error.empty());
        }
    }
}

TEST_F(AnalyticsKitTest, AnswerDelayIsASetting) {
    // With a delay of 3 the first two frames must stay silent and the third must bring the answer.
    kit.Settings().answerDelayFrames = 3;
    std::optional<DependencyAnswer> answer;
    kit.CheckAndFixDependenciesAsync([&](const DependencyAnswer& a) { answer = a; });
    eng.Frames(2);
    EXPECT_FALSE(answer);
    eng.Frames(1);
    EXPECT_TRUE(answer);

    // The delay in seconds now decides: 0.4 s is short of 0.5 s, and another 0.2 s makes 0.6 s.
    // The frame delay is still 3 and must not bring the answer forward.
    kit.Settings().answerDelaySeconds = 0.5;
    // Without the reset the answer from the first half would still be there and the next
    // EXPECT_FALSE would fail.
    answer.reset();
    kit.CheckAndFixDependenciesAsync([&](const DependencyAnswer& a) { answer = a; });
    eng.Seconds(0.4f);
    EXPECT_FALSE(answer);
    eng.Seconds(0.2f);
    EXPECT_TRUE(answer);
}

TEST_F(AnalyticsKitTest, AThrowingCallbackIsLoggedAndTheKitGoesOn) {
    engine::LogCapture capture;
    kit.CheckAndFixDependenciesAsync([](const DependencyAnswer&) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(eng.Frames(1));
    EXPECT_TRUE(capture.Contains("handler broke"));
    // The result of the check is kept by the kit itself, so it must hold even though the callback
    // that was told about it threw.
    EXPECT_TRUE(kit.DependenciesAvailable());
    EXPECT_TRUE(Fetch().has_value());
}

// Events and crash-log lines -----------------------------------------------------------------

TEST_F(AnalyticsKitTest, EventsKeepTheirParametersInOrderInMemoryAndInTheFile) {
    Initialise();
    // Mixes text, int, int64_t, zero and a negative number, so that the parameter types are
    // covered as well as their order.
    kit.LogEvent("start_live", {Parameter("city_name", "Harlem"), Parameter("stage_number", 2),
                                Parameter("c_num", int64_t{7}), Parameter("b_num", 0), Parameter("t_num", -3)});
    kit.LogEvent("bare");
    ASSERT_EQ(kit.Events().size(), 2u);
    const auto& live = kit.Events()[0];
    EXPECT_EQ(live.Name, "start_live");
    ASSERT_EQ(live.Parameters.size(), 5u);
    EXPECT_EQ(live.Parameters[0], Parameter("city_name", "Harlem"));
    EXPECT_EQ(live.Parameters[4], Parameter("t_num", -3));

    const auto lines = ReadJsonLines(AnalyticsKit::EventsFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "start_live");
    std::vector<std::string> keys;
    // Walks the object to get the keys in stored order. The names are deliberately not
    // alphabetical: a sorting container would put b_num first and fail the comparison with
    // city_name first.
    for (auto it = lines[0]["params"].begin(); it != lines[0]["params"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"city_name", "stage_number", "c_num", "b_num", "t_num"}));
    EXPECT_EQ(lines[0]["params"]["city_name"], "Harlem");
    EXPECT_EQ(lines[0]["params"]["stage_number"], 2);
    // Comparing with a number alone would also accept -3.0, so the integer type is checked
    // separately.
    EXPECT_TRUE(lines[0]["params"]["t_num"].is_number_integer());
    EXPECT_EQ(lines[1]["name"], "bare");
    EXPECT_TRUE(lines[1]["params"].empty());
}

TEST_F(AnalyticsKitTest, TextThatIsNotUtf8StillWritesALine) {
    Initialise();
    kit.LogEvent("one");
    // The byte 0xff does not occur in UTF-8. The space after it ends the hex escape, as a hex
    // digit there would be read as part of it. Only the event's name is checked below, so how the
    // bad byte is written stays open.
    kit.LogEvent("two", {Parameter("text", std::string("bad \xff utf8"))});
    const auto lines = ReadJsonLines(AnalyticsKit::EventsFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "two");
}

TEST_F(AnalyticsKitTest, LogEventRefusesBeforeTheCheckAndWithoutANameAndWhenToldTo) {
    // Comes before Initialise on purpose: an event logged before the dependency check is refused
    // with an exception, not dropped.
    EXPECT_THROW(kit.LogEvent("early"), KitError);
    Initialise();
    EXPECT_THROW(kit.LogEvent(""), KitError);
    kit.Settings().logEventFails = true;
    EXPECT_THROW(kit.LogEvent("refused"), KitError);
    // A refusal must leave no trace: nothing in memory, and no events file, since only an accepted
    // event may create it.
    EXPECT_TRUE(kit.Events().empty());
    EXPECT_FALSE(std::filesystem::exists(AnalyticsKit::EventsFile()));
}

TEST_F(AnalyticsKitTest, CollectionSwitchesOffDropWhatArrives) {
    // Runs the check alone instead of Initialise, which would turn both switches on.
    ASSERT_TRUE(CheckDependencies());
    EXPECT_FALSE(kit.AnalyticsCollectionEnabled());
    // With collection off the call does not throw as a refusal does. The event vanishes from
    // memory and file and shows only in the dropped counter.
    kit.LogEvent("dropped");
    kit.CrashLog("dropped line");
    EXPECT_TRUE(kit.Events().empty());
    EXPECT_TRUE(kit.CrashLogLines().empty());
    EXPECT_EQ(kit.DroppedEvents(), 1u);
    EXPECT_EQ(kit.DroppedCrashLogLines(), 1u);
    EXPECT_FALSE(std::filesystem::exists(AnalyticsKit::EventsFile()));
}

TEST_F(AnalyticsKitTest, CrashLogLinesAreKeptAndAppended) {
    Initialise();
    kit.CrashLog("first\nsecond line");
    kit.CrashLog("third");
    EXPECT_EQ(kit.CrashLogLines(), (std::vector<std::string>{"first\nsecond line", "third"}));
    const auto lines = ReadJsonLines(AnalyticsKit::CrashLogFile());
    // The first message has a line break in it, yet the file must hold 2 lines and not 3. JSON
    // escapes the break, which is what keeps one record on one line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], "first\nsecond line");
    kit.Settings().crashLogFails = true;
    EXPECT_THROW(kit.CrashLog("refused"), KitError);
}

// Remote configuration -----------------------------------------------------------------------

TEST_F(AnalyticsKitTest, FetchAndActivateAnswerEachChosenOutcome) {
    struct Row {
        TaskOutcome outcome;
        std::optional<TaskStatus> expected;
    };
    const Row rows[] = {{TaskOutcome::Success, TaskStatus::Completed},
                        {TaskOutcome::Failed, TaskStatus::Faulted},
                        {TaskOutcome::Cancelled, TaskStatus::Canceled},
                        {TaskOutcome::NoAnswer, std::nullopt}};
    // One kit serves all rows, so both settings are written anew in each pass before the two
    // calls.
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.outcome));
        kit.Settings().fetch = row.outcome;
        kit.Settings().activate = row.outcome;
        const auto fetched = Fetch();
        const auto activated = Activate();
        ASSERT_EQ(fetched.has_value(), row.expected.has_value());
        ASSERT_EQ(activated.has_value(), row.expected.has_value());
        if (!row.expected) continue;
        EXPECT_EQ(fetched->Task, *row.expected);
        EXPECT_EQ(activated->Task, *row.expected);
    }
}

TEST_F(AnalyticsKitTest, DefaultsComeFromTheAssetAndActivationTakesTheServerFile) {
    // Read before any fetch, so this is the value shipped with the game. It is kept to show below
    // that a fetch alone does not replace it.
    const std::string shipped = kit.RemoteConfigValue("versions");
    ASSERT_FALSE(shipped.empty());
    EXPECT_NE(shipped.find("android"), std::string::npos);
    EXPECT_EQ(kit.RemoteConfigValue("unknown"), "");

    // The two keys cover two forms. The value of versions is a string that holds JSON and comes
    // back as its plain content, while flag is an object and comes back as compact JSON text.
    WriteFile(AnalyticsKit::RemoteConfigFile(), R"({"versions": "{\"versions\":[]}", "flag": {"on": true}})");
    ASSERT_EQ(Fetch()->Task, TaskStatus::Completed);
    EXPECT_EQ(kit.RemoteConfigValue("versions"), shipped) << "fetched values wait for the activation";
    const auto activated = Activate();
    ASSERT_EQ(activated->Task, TaskStatus::Completed);
    EXPECT_TRUE(activated->Changed);
    EXPECT_EQ(kit.RemoteConfigValue("versions"), R"({"versions":[]})");
    EXPECT_EQ(kit.RemoteConfigValue("flag"), R"({"on":true})");
    // Nothing was fetched since the last activation, so activating again completes but reports no
    // change.
    EXPECT_FALSE(Activate()->Changed);
}

// A server file that does not exist is not an error: both tasks complete and the shipped defaults
// stay. Compare the next test, where a file that exists but cannot be parsed makes the fetch
// fault.
TEST_F(AnalyticsKitTest, AMissingServerFileLeavesTheDefaults) {
    ASSERT_EQ(Fetch()->Task, TaskStatus::Completed);
    ASSERT_EQ(Activate()->Task, TaskStatus::Completed);
    EXPECT_EQ(kit.RemoteConfigValue("versions"), kit.RemoteConfig().Defaults().at("versions"));
}

TEST_F(AnalyticsKitTest, ABadServerFileFailsTheFetchNamingTheFile) {
    engine::LogCapture capture;
    WriteFile(AnalyticsKit::RemoteConfigFile(), "{ not json");
    const auto fetched = Fetch();
    ASSERT_EQ(fetched->Task, TaskStatus::Faulted);
    EXPECT_NE(fetched->Error.find("remote_config.json"), std::string::npos);
    EXPECT_TRUE(capture.Contains("remote_config.json"));
}

TEST_F(AnalyticsKitTest, NoNetworkFailsTheFetch) {
    kit.Settings().networkReachable = false;
    EXPECT_FALSE(kit.IsNetworkReachable());
    // The server file does not exist here, which alone would let the fetch complete, so the fault
    // can only come from the network setting.
    EXPECT_EQ(Fetch()->Task, TaskStatus::Faulted);
}

TEST_F(AnalyticsKitTest, AFetchYoungerThanTheCacheAgeIsReused) {
    WriteFile(AnalyticsKit::RemoteConfigFile(), R"({"key": "first"})");
    Fetch(60);
    WriteFile(AnalyticsKit::RemoteConfigFile(), R"({"key": "second"})");
    // The first fetch is only a frame or so old, well under 60, so it is reused and the changed
    // file is not read. That is why activation gives "first", and only the fetch with age 0 brings
    // "second".
    Fetch(60);
    Activate();
    EXPECT_EQ(kit.RemoteConfigValue("key"), "first");
    Fetch(0);
    Activate();
    EXPECT_EQ(kit.RemoteConfigValue("key"), "second");
}

// Settings file ------------------------------------------------------------------------------

TEST(AnalyticsSettingsTest, TheSettingsFileChoosesTheAnswers) {
    TestEngine eng;
    // Written after the engine exists but before the first call to For, so the file is in place
    // when the kit is made. Outcomes are spelled in lower case with underscores, while the status
    // uses the enumerator's own name.
    WriteFile(AnalyticsKit::SettingsFile(),
              R"({"dependencyCheck": "not_available", "unavailableStatus": "UnavailableUpdating",
                  "fetch": "cancelled", "activate": "no_answer", "answerDelayFrames": 4,
                  "networkReachable": false, "logEventFails": true})");
    auto& kit = AnalyticsKit::For(*eng);
    const auto& s = kit.Settings();
    EXPECT_EQ(s.dependencyCheck, DependencyOutcome::NotAvailable);
    EXPECT_EQ(s.unavailableStatus, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(s.fetch, TaskOutcome::Cancelled);
    EXPECT_EQ(s.activate, TaskOutcome::NoAnswer);
    EXPECT_EQ(s.answerDelayFrames, 4);
    EXPECT_FALSE(s.networkReachable);
    EXPECT_TRUE(s.logEventFails);
    // This key is not in the file, which shows that a partial file leaves the other settings at
    // their defaults.
    EXPECT_FALSE(s.crashLogFails);
}

TEST(AnalyticsSettingsTest, ABadSettingsFileIsReportedAndTheDefaultsStay) {
    // Pairs a bad file with a text that must appear in the log. The limits differ: the delays are
    // refused when negative, while the timeout is refused at 0 already.
    const std::pair<const char*, const char*> cases[] = {
        {"{ broken", "not valid JSON"},
        {R"({"fetch": "sometimes"})", "fetch"},
        {R"({"answerDelayFrames": "two"})", "answerDelayFrames"},
        {"[1, 2]", "expected an object"},
        {R"({"answerDelaySeconds": -1})", "answerDelaySeconds"},
        {R"({"answerDelayFrames": -5})", "answerDelayFrames"},
        {R"({"answerTimeoutSeconds": 0})", "answerTimeoutSeconds"},
    };
    for (const auto& [text, cause] : cases) {
        SCOPED_TRACE(text);
        TestEngine eng;
        // The capture must start before the kit is made, because the complaint about the file is
        // logged at that point.
        engine::LogCapture capture;
        WriteFile(AnalyticsKit::SettingsFile(), text);
        auto& kit = AnalyticsKit::For(*eng);
        EXPECT_TRUE(capture.Contains("analytics.json"));
        EXPECT_TRUE(capture.Contains(cause));
        EXPECT_EQ(kit.Settings().fetch, TaskOutcome::Success);
        EXPECT_EQ(kit.Settings().answerDelayFrames, 1);
    }
}

}  // namespace
