// The start-up update check: only a required newer build stops the game, on a popup whose
// button opens the store page; every other outcome goes on to the next scene.
#include "engine/core/Application.h"
#include "game/core/services/AppUpdatePopupUI.h"
#include "game/gameplay/contexts/UpdateChecker.h"
#include "tests/game/services/FirebaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace firebase_support;
using kits::analytics::DependencyOutcome;
using kits::analytics::TaskOutcome;
using Tessarin::Corvantine::Core::Services::AppUpdatePopupUI;
using Tessarin::Corvantine::Core::System::SceneState;
using Tessarin::Corvantine::Gameplay::Contexts::UpdateChecker;

// The tests compare this with the StoreUrl of the finished check and with the logged OpenURL
// lines, so it has to stay equal to the link that the check produces.
const std::string StoreLink = "https://play.google.com/store/apps/details?id=com.tessarin.corvantine";

// Finds the scene's parts afresh at each call instead of keeping pointers. Each lookup copes with
// a scene that is not there yet or already gone, so the tests can poll them from the moment of
// booting. Where a test changes the kit settings or the served versions, it does so before
// booting, because the check begins during start-up.
struct UpdateCheckTest : AppFixture {
    UpdateChecker* Checker() {
        engine::GameObject* o = eng.Find("UpdateChecker");
        return o ? o->GetComponent<UpdateChecker>() : nullptr;
    }
    AppUpdatePopupUI* Popup() {
        engine::Scene* scene = eng->Scenes().Find("UpdateCheck");
        engine::GameObject* o = scene ? scene->Find("UpdatePopup") : nullptr;
        return o ? o->GetComponent<AppUpdatePopupUI>() : nullptr;
    }
    // A missing scene or object gives false, the same answer as an inactive one.
    bool BlockShown() {
        engine::Scene* scene = eng->Scenes().Find("UpdateCheck");
        engine::GameObject* o = scene ? scene->Find("Block") : nullptr;
        return o && o->activeSelf();
    }
    // Boots and runs until the update check scene's services are ready.
    void BootToCheck() {
        // The function returns void because ASSERT_TRUE can only be used in such functions.
        Boot();
        ASSERT_TRUE(eng.Until([&] { return Checker() && Checker()->SceneState() != SceneState::Init; }, 600));
    }
};

TEST_F(UpdateCheckTest, TheSceneStartsWithThePopupHidden) {
    Boot();
    ASSERT_TRUE(eng.Until([&] { return InScene("UpdateCheck"); }, 600));
    // This has to stop the test on null, since the next line dereferences the popup.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_FALSE(BlockShown());
}

TEST_F(UpdateCheckTest, NoNewerBuildGoesOnToTheNextScene) {
    // The served build is marked as required but equals the running one, so the flag alone must
    // not stop the game; the build has to be newer as well.
    ServeVersions(VersionsValue(engine::Application::Version(), true));
    Boot();
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 600));
    EXPECT_FALSE(InScene("UpdateCheck"));
    // One loaded scene shows that Game replaced the check scene and was not put on top of it.
    EXPECT_EQ(eng->Scenes().LoadedCount(), 1);
}

TEST_F(UpdateCheckTest, AnOptionalNewerBuildGoesOnWithoutThePopup) {
    engine::LogCapture capture;
    ServeVersions(VersionsValue("9.0.0", false));
    Boot();
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 600));
    EXPECT_FALSE(capture.Contains("Required update"));
    // The result is kept even though no popup shows it, so its link can still be read after the
    // scene has changed.
    ASSERT_TRUE(firebase->LastRemoteCheckedEvt());
    EXPECT_EQ(firebase->LastRemoteCheckedEvt()->StoreUrl, StoreLink);
}

TEST_F(UpdateCheckTest, ACheckEndedBeforeTheSceneWithoutAResultLeavesAtOnce) {
    // A failed dependency check ends the whole check before the scene exists. The checker then has
    // no later result to wait for and must settle its next scene as it starts.
    Kit().Settings().dependencyCheck = DependencyOutcome::Failed;
    Boot();
    ASSERT_TRUE(eng.Until([&] { return Checker() && Checker()->SceneState() != SceneState::Init; }, 600));
    EXPECT_FALSE(Checker()->IsWaiting());
    EXPECT_EQ(Checker()->NextSceneName(), "Game");
    // The limit of 10 instead of 600 is what tests "at once": a checker that waited for an answer
    // first would miss it.
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 10));
}

TEST_F(UpdateCheckTest, ACheckStillRunningThatFailsLeavesWithinAFrame) {
    // Slow answers: the scene is ready long before the fetch fails.
    Kit().Settings().answerDelaySeconds = 1.0;
    Kit().Settings().fetch = TaskOutcome::Failed;
    BootToCheck();
    // Makes sure the check is still open here. Had it already ended, the test would take the path
    // of the one above and prove nothing about waiting.
    ASSERT_FALSE(firebase->HasCheckedForUpdate());
    EXPECT_TRUE(Checker()->IsWaiting());
    // While it waits, the checker holds one subscription on the application's bus; it must be gone
    // once the check has ended, even though a failure brings no update to act on.
    EXPECT_EQ(App().HandlerCount<AppUpdateRequiredEvent>(), 1u);
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 300));
    EXPECT_FALSE(Checker()->IsWaiting());
    EXPECT_EQ(Checker()->NextSceneName(), "Game");
    EXPECT_EQ(App().HandlerCount<AppUpdateRequiredEvent>(), 0u);
    EXPECT_TRUE(eng.Until([&] { return InScene("Game"); }, 10));
}

TEST_F(UpdateCheckTest, AResultArrivingWhileWaitingIsActedOn) {
    Kit().Settings().answerDelaySeconds = 1.0;
    ServeVersions(VersionsValue("9.0.0", true));
    BootToCheck();
    ASSERT_TRUE(Checker()->IsWaiting());
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 300));
    // No further frame is run after the check is seen to have ended, so the popup must already be
    // up by then.
    EXPECT_TRUE(Popup()->IsShown());
    EXPECT_EQ(App().HandlerCount<AppUpdateRequiredEvent>(), 0u);
}

TEST_F(UpdateCheckTest, ARequiredNewerBuildStopsOnThePopupAndItsButtonOpensTheStoreEachTime) {
    engine::LogCapture capture;
    ServeVersions(VersionsValue("9.0.0", true));
    Boot();
    ASSERT_TRUE(eng.Until([&] { return Popup() && Popup()->IsShown(); }, 600));
    EXPECT_TRUE(BlockShown());
    EXPECT_TRUE(capture.Contains("Required update"));
    const auto* message = eng->Scenes().Find("UpdateCheck")->Find("Message")->GetComponent<engine::ui::Text>();
    // The text is compared whole, so the running version, the latest version and the line breaks
    // between them are all fixed here.
    EXPECT_EQ(message->text, "A new update is required to continue.\n\nCurrent: " + engine::Application::Version() +
                                 "\nLatest: 9.0.0");

    eng.Frames(2);  // let the popup's button start
    ASSERT_TRUE(eng.TapObject("UpdateButton"));
    EXPECT_EQ(engine::Application::LastOpenedURL(), StoreLink);
    ASSERT_TRUE(eng.TapObject("UpdateButton"));
    // LastOpenedURL would look the same after one tap or two, so the log lines are counted: two
    // taps must give two openings, which shows that the button stays usable.
    EXPECT_EQ(capture.Count("OpenURL " + StoreLink), 2u);
    // A required update keeps its popup and block up after the store was opened; an optional one
    // closes on the click.
    EXPECT_TRUE(Popup()->IsShown());
    EXPECT_TRUE(BlockShown());

    // Time passes so that a late scene change would show. The scene must still be in place and
    // Active, not on its way out.
    eng.Seconds(2);
    EXPECT_TRUE(InScene("UpdateCheck"));
    EXPECT_FALSE(InScene("Game"));
    EXPECT_EQ(Checker()->SceneState(), SceneState::Active);
}

TEST_F(UpdateCheckTest, AnOptionalPopupClosesOnItsButton) {
    BootToCheck();
    AppUpdatePopupUI* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The popup is filled by hand, because the normal flow goes past an optional update without
    // showing it. The arguments are the link, whether the update is required, the current version
    // and the latest one.
    popup->SetupPanel(AppUpdateRequiredEvent("https://example.com/optional", false, "1.0", "1.1"));
    const auto* message = eng->Scenes().Find("UpdateCheck")->Find("Message")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(message->text, "A new update is available.\n\nCurrent: 1.0\nLatest: 1.1");
    EXPECT_TRUE(popup->IsShown());
    popup->updateButton->Click();
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.com/optional");
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(BlockShown());
}

TEST_F(UpdateCheckTest, APopupWithoutALinkOpensNothing) {
    engine::LogCapture capture;
    BootToCheck();
    // A link of two spaces is not empty but must still count as no link. The update is marked as
    // required, so the popup has to stay up as well.
    Popup()->SetupPanel(AppUpdateRequiredEvent("  ", true, "1.0", "2.0"));
    Popup()->OnUpdateClicked();
    EXPECT_FALSE(capture.Contains("OpenURL"));
    EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(UpdateCheckTest, GoToStoreWithoutAResultLogsAnError) {
    // With the dependency check failed there is never a result, and so no link for GoToStore to
    // use.
    Kit().Settings().dependencyCheck = DependencyOutcome::Failed;
    BootToCheck();
    // Capturing starts after the boot, so the lines logged by the failed check stay out and the
    // last line belongs to GoToStore.
    engine::LogCapture capture;
    Checker()->GoToStore();
    // Calling back() needs at least one line, so an empty capture has to end the test here.
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines().back().text, "No link available");
    EXPECT_FALSE(capture.Contains("OpenURL"));
}

TEST_F(UpdateCheckTest, GoToStoreOpensTheLinkOfTheResult) {
    engine::LogCapture capture;
    ServeVersions(VersionsValue("9.0.0", true));
    Boot();
    ASSERT_TRUE(eng.Until([&] { return Popup() && Popup()->IsShown(); }, 600));
    Checker()->GoToStore();
    // The capture covers the whole start-up, so a count of one also shows that bringing up the
    // popup opens nothing by itself.
    EXPECT_EQ(capture.Count("OpenURL " + StoreLink), 1u);
}

TEST_F(UpdateCheckTest, TheSubscriptionEndsWithTheScene) {
    // A fetch that gives no answer keeps the checker waiting, so its subscription is still open
    // when the scene is replaced by hand below.
    Kit().Settings().fetch = TaskOutcome::NoAnswer;
    BootToCheck();
    ASSERT_EQ(App().HandlerCount<AppUpdateRequiredEvent>(), 1u);
    eng->Scenes().LoadAsync("Game");
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 10));
    // A handler left behind here would belong to a checker whose scene is gone.
    EXPECT_EQ(App().HandlerCount<AppUpdateRequiredEvent>(), 0u);
}

}  // namespace

namespace {

// A service that never answers, or answers only after a very long time, gives up after the
// time-out with a failed answer: start-up always reaches the game.
struct SilenceCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The name
    // becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    void (*choose)(kits::analytics::AnalyticsSettings&);
};

class SilentServiceTest : public UpdateCheckTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SilentServiceTest, StartUpGoesOnAfterTheTimeOut) {
    Kit().Settings().answerTimeoutSeconds = 2;
    GetParam().choose(Kit().Settings());
    engine::LogCapture capture;
    Boot();
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 60 * 5)) << "start-up waited beyond the time-out";
    EXPECT_TRUE(capture.Contains("gave no answer within 2 s"));
}

// The first three cases each silence one step of the start-up. The last two do answer, but far
// beyond the 2 s time-out: after 1e9 seconds, or after 1 << 30 = 1,073,741,824 frames, which still
// fits a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Silences, SilentServiceTest,
    ::testing::Values(SilenceCase{"DependencyCheck", [](auto& s) { s.dependencyCheck = DependencyOutcome::NoAnswer; }},
                      SilenceCase{"Fetch", [](auto& s) { s.fetch = TaskOutcome::NoAnswer; }},
                      SilenceCase{"Activation", [](auto& s) { s.activate = TaskOutcome::NoAnswer; }},
                      SilenceCase{"HugeDelay", [](auto& s) { s.answerDelaySeconds = 1e9; }},
                      SilenceCase{"HugeFrameDelay", [](auto& s) { s.answerDelayFrames = 1 << 30; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The result can reach the scene twice: as the event and through the per-frame look at the
// check. The story starts once.
TEST_F(UpdateCheckTest, TheStoryStartsOnceWhenTheEventAndThePollBothSeeTheResult) {
    Kit().Settings().answerDelaySeconds = 1.0;
    ServeVersions(VersionsValue("9.0.0", false));
    BootToCheck();
    int builds = 0;
    // Registers its own Game scene after the boot but before the checker leaves, so each build of
    // that scene is counted.
    eng->Scenes().Register("Game", [&builds](engine::Scene& scene) {
        ++builds;
        scene.CreateObject("GameMarker");
    });
    ASSERT_TRUE(Checker()->IsWaiting());
    const AppUpdateRequiredEvent optional("https://example.com/app", false, "1.0", "9.0.0");
    // The same optional result arrives three times before the check's own answer: straight to the
    // handler, over the bus, and straight again. The first one already decides the next scene, and
    // the others must not start a second load.
    Checker()->OnUpdateRequired(optional);
    App().Trigger(optional);
    Checker()->OnUpdateRequired(optional);
    ASSERT_TRUE(eng.Until([&] { return firebase->HasCheckedForUpdate(); }, 300));
    ASSERT_TRUE(eng.Until([&] { return InScene("Game"); }, 60));
    // Leaves time for a second load to finish and be counted; checking right after the first would
    // miss it.
    eng.Seconds(1);
    EXPECT_EQ(builds, 1);
}

}  // namespace
