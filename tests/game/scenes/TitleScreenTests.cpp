// The title screen as a player meets it: Start opens the opening cut-scene in its place (again
// on a later run, until the home is reached), and the back key leaves the game only from the
// title itself.
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

int Loaded(TestEngine& eng, const std::string& name) {
    int n = 0;
    for (const auto& s : eng->Scenes().Loaded()) n += s->name() == name;
    return n;
}

// Taps Start twice (the second during the fade) and waits for the cut-scene.
void StartFromTitle(TestEngine& eng) {
    ASSERT_TRUE(eng.TapObject("Start"));
    eng.TapObject("Start");
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Cutscene"; }, 120));
    eng.Seconds(0.5f);
    EXPECT_EQ(Loaded(eng, "Cutscene"), 1);
    EXPECT_EQ(Loaded(eng, "Game"), 0);  // replaced, not covered
}

TEST(TitleScreenTest, StartOpensTheCutSceneInItsPlaceOnEveryRunBeforeTheHome) {
    std::filesystem::path dataDir;
    {
        TestEngine eng(testing_support::DrawingOptions());
        dataDir = eng.DataDir();
        ASSERT_TRUE(title_screen::BootToTitle(eng));
        game_run::HideDebugStats(eng);
        EXPECT_TRUE(testing_support::Screenshot(eng, "title"));
        StartFromTitle(eng);
    }
    // Left during the cut-scene: nothing wrote a scene to come back to, so the title again.
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    ASSERT_TRUE(title_screen::BootToTitle(eng));
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "Game");
    StartFromTitle(eng);
}

TEST(TitleScreenTest, TheBackKeyLeavesTheGameOnlyFromTheTitle) {
    TestEngine eng;
    ASSERT_TRUE(title_screen::BootToTitle(eng));
    ASSERT_TRUE(title_screen::OpenOnTitle(eng, "Harlem"));
    ASSERT_TRUE(eng.Until([&] { return Loaded(eng, "Harlem") == 1; }));
    eng.Seconds(1);
    // The district's back key goes back to the title.
    eng->Input().PressBack();
    eng.Frames(1);
    ASSERT_TRUE(eng.Until([&] { return Loaded(eng, "Harlem") == 0; }));
    EXPECT_FALSE(eng->QuitRequested());

    ASSERT_TRUE(eng.Until([&] { return title_screen::Title(eng) && title_screen::Title(eng)->CanChangeScene(); }));
    eng.Seconds(0.5f);
    eng->Input().PressBack();
    eng.Frames(1);
    EXPECT_TRUE(eng->QuitRequested());
}

}  // namespace
