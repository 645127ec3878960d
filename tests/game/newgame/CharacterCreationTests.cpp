// Character creation: the tutorial opens the tabs one after another, the save button comes
// only once every tab was used, and saving raises the story step, saves the look and goes on.
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/core/data/GameState.h"
#include "tests/game/newgame/NewGameFixture.h"
#include "tests/support/SkeletonBounds.h"

namespace {

using namespace newgame_support;
using game_run::Player;
using Tessarin::Corvantine::Core::Data::GameState;
using Tessarin::Corvantine::Gameplay::Services::CharTabType;
using Tessarin::Corvantine::Gameplay::Services::IntroState;

struct CharacterCreationTest : NewGameFixture {
    void SetUp() override {
        BootAndOpenIntro();
        EnterName("Ana");
    }
    bool TabEnabled(const std::string& name) { return Interactable(name); }
    float SaveScale() { return eng.Find("SaveButton")->transform().LocalScale().x; }
    // Cells are named by their item id; skin and hair-colour cells "Color_<n>".
    void TapCell(engine::Component& cell) { cell.gameObject().GetComponent<engine::ui::Button>()->Click(); }
};

TEST_F(CharacterCreationTest, TheTutorialOpensTheTabsInTurnAndThenOffersTheSave) {
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_TRUE(Shown("Block"));
    ASSERT_TRUE(eng.TapObject("StartButton"));
    EXPECT_FALSE(Shown("StartPanel"));
    EXPECT_EQ(Screen().State(), IntroState::init);
    EXPECT_TRUE(TabEnabled("TabFace"));
    EXPECT_FALSE(TabEnabled("TabHair"));
    EXPECT_FALSE(TabEnabled("TabEyes"));
    EXPECT_EQ(SaveScale(), 0);
    EXPECT_EQ(Label("ColorCaption"), "Skin tone");
    EXPECT_EQ(Screen().SkinCells().size(), 4u);
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_creation_face"));

    // A skin tone is the first tap of the tutorial.
    TapCell(*Screen().SkinCells()[2]);
    EXPECT_EQ(Avatar().skinName, "skin_brown");
    EXPECT_TRUE(Screen().SkinCells()[2]->IsSelected());
    EXPECT_EQ(Screen().State(), IntroState::face);
    eng.Seconds(1.9f);
    EXPECT_FALSE(TabEnabled("TabHair"));
    eng.Seconds(0.2f);
    EXPECT_TRUE(TabEnabled("TabHair"));
    EXPECT_TRUE(Shown("Pointer"));

    ASSERT_TRUE(eng.TapObject("TabHair"));
    EXPECT_EQ(Screen().CurrentTab(), CharTabType::Hair);
    EXPECT_EQ(ActiveCamera(), "HairCamera");
    EXPECT_FALSE(Shown("Pointer"));
    EXPECT_EQ(Label("ColorCaption"), "Hair colour");
    // A colour does not move the tutorial on.
    ASSERT_FALSE(Screen().HairColorCells().empty());
    TapCell(*Screen().HairColorCells()[3]);
    EXPECT_TRUE(Avatar().IsWearingHairColor(Screen().HairColorCells()[3]->ColorChoice()));
    EXPECT_EQ(Screen().State(), IntroState::face);
    const auto& hairs = Screen().Cells(CharTabType::Hair);
    ASSERT_GE(hairs.size(), 2u);
    TapCell(*hairs[1]);
    EXPECT_TRUE(Avatar().IsWearing(hairs[1]->ItemId()));
    EXPECT_EQ(Screen().State(), IntroState::hair);
    eng.Seconds(0.5f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_creation_hair"));
    eng.Seconds(1.6f);
    EXPECT_TRUE(TabEnabled("TabEyes"));

    ASSERT_TRUE(eng.TapObject("TabEyes"));
    EXPECT_EQ(ActiveCamera(), "EyesCamera");
    EXPECT_FALSE(Shown("ColorRow"));  // the eyes tab has no colour row
    const auto& eyes = Screen().Cells(CharTabType::Eyes);
    ASSERT_FALSE(eyes.empty());
    TapCell(*eyes[0]);
    EXPECT_EQ(Screen().State(), IntroState::eye);
    eng.Seconds(0.3f);
    EXPECT_FLOAT_EQ(SaveScale(), 1);
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_creation_eyes"));

    // Declining keeps everything as it was.
    ASSERT_TRUE(eng.TapObject("SaveButton"));
    EXPECT_TRUE(Shown("WarningPanel"));
    eng.Seconds(0.4f);  // popped in
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_creation_confirm"));
    ASSERT_TRUE(eng.TapObject("WarningNo"));
    EXPECT_FALSE(Shown("WarningPanel"));
    EXPECT_EQ(Screen().State(), IntroState::eye);
    EXPECT_EQ(Player().GameState(), GameState::ChangeApp);

    ASSERT_TRUE(eng.TapObject("SaveButton"));
    eng.Seconds(0.4f);
    ASSERT_TRUE(eng.TapObject("WarningYes"));
    EXPECT_EQ(Player().GameState(), GameState::TeleportHarlem);
    const auto saved = game_run::SavedRecord(eng.DataDir());
    EXPECT_EQ(saved.GameState, static_cast<int>(GameState::TeleportHarlem));
    EXPECT_EQ(saved.Skin, "skin_brown");
    EXPECT_NE(std::find(saved.Outfit.begin(), saved.Outfit.end(), hairs[1]->ItemId()), saved.Outfit.end());
    EXPECT_NE(std::find(saved.Outfit.begin(), saved.Outfit.end(), eyes[0]->ItemId()), saved.Outfit.end());
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "HarlemApartment"; }, 120));
}

TEST_F(CharacterCreationTest, OnlyTheTappedTabsCellsShowAndTheyPopInWhenTheTabChanges) {
    ASSERT_TRUE(eng.TapObject("StartButton"));
    const auto& faces = Screen().Cells(CharTabType::Face);
    ASSERT_EQ(faces.size(), 3u);
    for (const auto& cell : faces) EXPECT_TRUE(cell->gameObject().activeSelf());
    for (const auto& cell : Screen().Cells(CharTabType::Hair)) EXPECT_FALSE(cell->gameObject().activeSelf());
    TapCell(*faces[1]);
    EXPECT_TRUE(Avatar().IsWearing(faces[1]->ItemId()));
    // The same tab again refreshes the marks without the pop-in.
    Screen().SetTab(CharTabType::Face);
    EXPECT_EQ(faces[2]->gameObject().transform().LocalScale().x, 1.0f);
    Intro()->SelectItem("no_such_item");  // ignored
    EXPECT_TRUE(Avatar().IsWearing(faces[1]->ItemId()));
    eng.Seconds(2.1f);
    Screen().SetTab(CharTabType::Hair);
    EXPECT_FLOAT_EQ(Screen().Cells(CharTabType::Hair)[0]->gameObject().transform().LocalScale().x, 0.2f);
}

// The hair camera cut the top off the taller styles (the bun).
TEST_F(CharacterCreationTest, EveryHairStyleStaysWholeUnderTheHairCamera) {
    ASSERT_TRUE(eng.TapObject("StartButton"));
    Screen().SetTab(CharTabType::Hair);
    eng.Frames(2);
    auto* cam = eng.Find("HairCamera")->GetComponent<engine::render::Camera>();
    const float viewTop = cam->transform().Position().y + cam->orthographicSize;
    for (const auto& cell : Screen().Cells(CharTabType::Hair)) {
        TapCell(*cell);
        eng.Frames(2);
        EXPECT_LT(testing_support::SkeletonTop(*Avatar().anim), viewTop - 0.05f) << cell->ItemId();
    }
}

// The face shapes were drawn in one tone whatever skin was picked beside them.
TEST_F(CharacterCreationTest, TheFaceShapesShowTheSkinTonePicked) {
    ASSERT_TRUE(eng.TapObject("StartButton"));
    const auto& faces = Screen().Cells(CharTabType::Face);
    ASSERT_FALSE(faces.empty());
    const auto hasTone = [](const engine::render::Sprite* sprite, engine::Color tone) {
        if (!sprite) return false;
        for (const auto& layer : sprite->Layers())
            if (layer.color.r == tone.r && layer.color.g == tone.g && layer.color.b == tone.b) return true;
        return false;
    };
    for (const auto& skin : Screen().SkinCells()) {
        TapCell(*skin);
        const auto* swatch = skin->icon->sprite;
        ASSERT_TRUE(swatch && !swatch->Layers().empty());
        const engine::Color tone = swatch->Layers().back().color;  // the swatch is the skin's face colour
        for (const auto& face : faces)
            EXPECT_TRUE(hasTone(face->icon->sprite, tone)) << face->ItemId() << " in " << Avatar().skinName;
    }
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_creation_face_dark"));
}

}  // namespace

namespace {

// What the code indexes blindly is authored: a camera per step, the tabs in their order, and
// something to tap on every tab (the tutorial cannot go on without it).
TEST_F(NewGameFixture, TheIntroSceneHoldsWhatItsCodeIndexes) {
    BootAndOpenIntro();
    ASSERT_EQ(Intro()->kameras.size(), 4u);
    for (const auto& cam : Intro()->kameras) EXPECT_TRUE(cam);
    const auto& tabs = Screen().tabs;
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0]->CurrentTab(), CharTabType::Face);
    EXPECT_EQ(tabs[1]->CurrentTab(), CharTabType::Hair);
    EXPECT_EQ(tabs[2]->CurrentTab(), CharTabType::Eyes);
    EXPECT_FALSE(Screen().SkinCells().empty());
    EXPECT_FALSE(Screen().HairColorCells().empty());
    for (auto tab : {CharTabType::Face, CharTabType::Hair, CharTabType::Eyes})
        EXPECT_FALSE(Screen().Cells(tab).empty());
    ASSERT_TRUE(Intro()->Colors());
    EXPECT_LE(static_cast<size_t>(Intro()->HairColorNum()), Intro()->Colors()->Hairs.size());
}

}  // namespace
