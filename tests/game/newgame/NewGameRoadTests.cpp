// A new player's road from an empty data folder: the title's Start, the opening panels, the
// name, the character, and the home, with the name and the look saved. Also the start-up's
// update popup when a newer build is required.
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/SimpleCutsceneUI.h"
#include "kits/analytics/AnalyticsKit.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/newgame/NewGameFixture.h"

#include <fstream>

namespace {

using namespace newgame_support;
using game_run::Player;
using Tessarin::Corvantine::Core::Data::GameState;
using Tessarin::Corvantine::Gameplay::Contexts::SimpleCutsceneUI;
using Tessarin::Corvantine::Gameplay::Services::CharTabType;

// The two helpers tap in different ways: TapAnywhere sends a touch at a fixed screen point and
// lets one frame handle it, while TapCell calls Click on the cell's own Button, so it needs no
// screen position but does need the cell to carry a Button.
struct NewGameRoadTest : NewGameFixture {
    void TapAnywhere() {
        eng.TapScreen({270, 480});
        eng.Frames(1);
    }
    void TapCell(engine::Component& cell) { cell.gameObject().GetComponent<engine::ui::Button>()->Click(); }
};

TEST_F(NewGameRoadTest, ANewPlayerReachesTheHomeWithTheChosenNameAndLookSaved) {
    ASSERT_TRUE(title_screen::BootToTitle(eng));
    game_run::HideDebugStats(eng);
    ASSERT_TRUE(eng.TapObject("Start"));
    ASSERT_TRUE(eng.Until([&] { return eng.Find("SimpleCutsceneUI") != nullptr; }, 120));
    auto* cut = eng.Find("SimpleCutsceneUI")->GetComponent<SimpleCutsceneUI>();
    // Each pass taps once and waits a quarter of a second, so 400 passes allow about 100 seconds
    // of play. The panels' object is looked up by name again on each pass because it may be gone
    // after any tap; `cut` itself is only tested for null.
    for (int i = 0; i < 400 && eng->Scenes().ActiveSceneName() != "Intro"; ++i) {
        TapAnywhere();
        if (!cut || !eng.Find("SimpleCutsceneUI")) break;
        eng.Seconds(0.25f);
    }
    // Intro() can still be null while the scene loads, so it is tested before its state is read.
    // The name is typed only after the scene has become Active.
    ASSERT_TRUE(eng.Until(
        [&] { return Intro() && Intro()->SceneState() == Tessarin::Corvantine::Core::System::SceneState::Active; },
        120));
    eng.Seconds(0.4f);

    // The outer spaces are there to be trimmed and the tag to be kept as plain text: " <b>Rio "
    // must be saved as "<b>Rio".
    EnterName(" <b>Rio ");
    ASSERT_TRUE(eng.TapObject("StartButton"));
    TapCell(*Screen().SkinCells()[0]);
    eng.Seconds(2.1f);
    ASSERT_TRUE(eng.TapObject("TabHair"));
    TapCell(*Screen().HairColorCells()[4]);
    // The id is copied before the tap because the comparison comes after the scene change, when
    // the cells can no longer be asked.
    const std::string hair = Screen().Cells(CharTabType::Hair)[2]->ItemId();
    TapCell(*Screen().Cells(CharTabType::Hair)[2]);
    eng.Seconds(2.1f);
    ASSERT_TRUE(eng.TapObject("TabEyes"));
    const std::string eyes = Screen().Cells(CharTabType::Eyes)[1]->ItemId();
    TapCell(*Screen().Cells(CharTabType::Eyes)[1]);
    eng.Seconds(0.3f);
    ASSERT_TRUE(eng.TapObject("SaveButton"));
    eng.Seconds(0.4f);
    ASSERT_TRUE(eng.TapObject("WarningYes"));
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "HarlemApartment"; }, 120));

    const auto saved = game_run::SavedRecord(eng.DataDir());
    EXPECT_EQ(saved.DisplayName, "<b>Rio");
    EXPECT_EQ(saved.GameState, static_cast<int>(GameState::TeleportHarlem));
    EXPECT_EQ(saved.Skin, "skin_light");
    EXPECT_NE(std::find(saved.Outfit.begin(), saved.Outfit.end(), hair), saved.Outfit.end());
    EXPECT_NE(std::find(saved.Outfit.begin(), saved.Outfit.end(), eyes), saved.Outfit.end());
    EXPECT_NEAR(saved.HairColor.r, 0.86f, 1e-3f);
}

TEST_F(NewGameRoadTest, ARequiredUpdateKeepsThePlayerOnThePopup) {
    const engine::Json versions = {
        {"versions",
         engine::Json::array(
             {{{"platform", "android"}, {"buildName", "9.0.0"}, {"buildNumber", 7}, {"isRequiredUpdate", true}}})}};
    const engine::Json doc = {{"versions", versions.dump()}};
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // Boot starts. The version list goes in as a string inside the outer document, which is why it
    // was dumped once on its own and is dumped again here.
    std::ofstream(kits::analytics::AnalyticsKit::RemoteConfigFile(), std::ios::binary) << doc.dump();
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] {
        auto* popup = eng.Find("UpdatePopup");
        return popup && popup->activeSelf();
    }));
    game_run::HideDebugStats(eng);
    eng.Seconds(0.5f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "update_popup_required"));
    // Two more seconds give the start-up time to move on if it were going to; the scene must still
    // be the same one afterwards.
    eng.Seconds(2);
    EXPECT_EQ(eng->Scenes().ActiveSceneName(), "UpdateCheck");
}

}  // namespace
