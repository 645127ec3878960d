// The opening panels: each animates, then plays its dialogue; only a tap after the dialogue
// changes the panel, and a tap after the last one opens the new game. A player who has seen the
// story, or a scene without its overlay, goes straight on to the new game.
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "game/gameplay/contexts/SimpleCutsceneUI.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/scenes/CutsceneScene.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using Tessarin::Corvantine::Gameplay::Contexts::SimpleCutsceneUI;
using Tessarin::Corvantine::Gameplay::Services::DialogueController;
using Tessarin::Corvantine::Gameplay::Services::ScrollState;
using testing_support::TestEngine;

struct CutsceneTest : ::testing::Test {
    TestEngine eng{testing_support::DrawingOptions()};

    void Boot() {
        ASSERT_TRUE(game_run::BootTo(eng));
        game_run::HideDebugStats(eng);
        eng.Seconds(0.5f);
    }
    void Open() {
        eng->Scenes().LoadAsync("Cutscene");
        ASSERT_TRUE(eng.Until([&] { return eng->Scenes().Find("Cutscene") != nullptr; }, 120));
        eng.Frames(2);
    }
    SimpleCutsceneUI* Cut() {
        auto* o = eng.Find("SimpleCutsceneUI");
        return o ? o->GetComponent<SimpleCutsceneUI>() : nullptr;
    }
    DialogueController* Dialogue() {
        auto* o = eng.Find("Dialogue");
        return o ? o->GetComponent<DialogueController>() : nullptr;
    }
    void Tap() {
        eng.TapScreen({270, 480});
        eng.Frames(1);
    }
    // Taps through the panel's dialogue until the cut-scene takes taps again.
    void ReadDialogue() {
        for (int i = 0; i < 40 && !Cut()->IsClickable(); ++i) Tap();
        ASSERT_TRUE(Cut()->IsClickable());
    }
    bool InIntro() {
        return eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Intro"; }, 180);
    }
};

TEST_F(CutsceneTest, FourPanelsPlayInTurnAndTheLastTapOpensTheNewGame) {
    Boot();
    Open();
    ASSERT_NE(Cut(), nullptr);
    ASSERT_EQ(Cut()->eventParents.size(), 4u);
    for (const auto& story : Cut()->stories) ASSERT_TRUE(story);
    const char* panels[] = {"Event1", "Event2", "Event3", "Event4"};
    const float animation[] = {6, 3, 3, 3};
    for (int panel = 0; panel < 4; ++panel) {
        EXPECT_EQ(Cut()->EventIndex(), panel);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(eng.Find(panels[p])->activeSelf(), p == panel) << panel;
        // Taps while the pictures move do nothing, and the dialogue waits for the animation.
        eng.Seconds(animation[panel] * 0.5f);
        Tap();
        EXPECT_EQ(Cut()->EventIndex(), panel);
        EXPECT_EQ(Dialogue()->State(), ScrollState::idle);
        eng.Seconds(animation[panel] * 0.5f + 0.2f);
        EXPECT_NE(Dialogue()->State(), ScrollState::idle);
        EXPECT_FALSE(Cut()->IsClickable());
        eng.Seconds(1.5f);
        EXPECT_TRUE(testing_support::Screenshot(eng, "cutscene_panel_" + std::to_string(panel + 1)));
        ReadDialogue();
        EXPECT_EQ(Cut()->EventIndex(), panel);
        if (panel == 3) break;
        Tap();
        EXPECT_TRUE(Cut()->IsTransitioning());
        Tap();  // ignored while the panels change
        eng.Seconds(0.6f);
        EXPECT_FALSE(Cut()->IsTransitioning());
        EXPECT_EQ(Cut()->EventIndex(), panel + 1);
    }
    Tap();
    EXPECT_TRUE(Cut()->IsLeaving());
    Tap();  // a second tap during the fade does nothing more
    ASSERT_TRUE(InIntro());
}

TEST_F(CutsceneTest, PanelAnimationsIgnoreTheTimeScale) {
    Boot();
    eng->Clock().timeScale = 0.25f;
    Open();
    eng.Seconds(6.3f);
    EXPECT_NE(Dialogue()->State(), ScrollState::idle);
    eng->Clock().timeScale = 1;
}

TEST_F(CutsceneTest, APlayerWhoSawTheStoryGoesStraightToTheNewGame) {
    Boot();
    engine::Prefs::SetInt(SimpleCutsceneUI::TutorialFinishedKey, 1);
    Open();
    ASSERT_TRUE(InIntro());
}

TEST_F(CutsceneTest, TheStoryCanBeShownAgainWhenAskedTo) {
    Boot();
    engine::Prefs::SetInt(SimpleCutsceneUI::TutorialFinishedKey, 1);
    eng->Scenes().Register("Cutscene", [](engine::Scene& scene) {
        Tessarin::Corvantine::Scenes::BuildCutscene(scene);
        scene.Find("SimpleCutsceneUI")->GetComponent<SimpleCutsceneUI>()->bypassTutorialCheck = true;
    });
    Open();
    eng.Seconds(1);
    EXPECT_TRUE(eng.Find("Event1")->activeSelf());
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "Cutscene");
}

TEST_F(CutsceneTest, WithoutItsOverlayTheStoryIsSkippedWithAnError) {
    Boot();
    eng->Scenes().Register("Cutscene", [](engine::Scene& scene) {
        Tessarin::Corvantine::Scenes::BuildCutscene(scene);
        scene.Find("SimpleCutsceneUI")->GetComponent<SimpleCutsceneUI>()->blackOverlay = nullptr;
    });
    engine::LogCapture capture;
    Open();
    EXPECT_TRUE(capture.Contains("SimpleCutsceneUI: Black Overlay (CanvasGroup) is not assigned."));
    ASSERT_TRUE(InIntro());
}

}  // namespace
