// New-game name entry: the name is judged trimmed, in 16-bit units, 3 to 12; typed text reaches
// the field through the window's text input; the accepted name is saved trimmed with step 1.
#include "engine/render/RichText.h"
#include "game/core/data/GameState.h"
#include "tests/game/newgame/NewGameFixture.h"

namespace {

using namespace newgame_support;
using game_run::Player;
using Tessarin::Corvantine::Core::Data::GameState;

TEST_F(NewGameFixture, NamesAreJudgedTrimmedInSixteenBitUnits) {
    BootAndOpenIntro();
    const std::string tooShort = "Name must be at least 3 characters.";
    const std::string tooLong = "Name must be at most 12 characters.";
    const std::string empty = "Name cannot be empty.";
    const std::pair<std::string, std::string> cases[] = {
        {"", empty},
        {"    ", empty},
        {"\xC2\xA0\xE3\x80\x80", empty},  // no-break and ideographic spaces are white space too
        {"Al", tooShort},
        {"  Al  ", tooShort},  // spaces do not make a name long enough
        {"Ana", ""},
        {"   Ana   ", ""},
        {"Abcdefghijkl", ""},                      // 12
        {"  Abcdefghijkl  ", ""},                  // 12 once trimmed
        {"Abcdefghijklm", tooLong},                // 13
        {"\xF0\x9F\x98\x80", tooShort},            // one emoji, two units
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", ""},  // four units
        {"A\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         tooLong},         // 13 units
        {"<b>x</b>", ""},  // tags are characters like any other
    };
    for (const auto& [name, refusal] : cases) {
        EXPECT_EQ(Intro()->Validate(name), refusal) << "'" << name << "'";
        Intro()->OnValueChanged(name);
        EXPECT_EQ(Label("Validation"), refusal) << "'" << name << "'";
        EXPECT_EQ(Interactable("SubmitName"), refusal.empty()) << "'" << name << "'";
    }
}

TEST_F(NewGameFixture, ATypedNameIsCheckedAsItIsTypedAndSavedTrimmed) {
    BootAndOpenIntro();
    EXPECT_EQ(ActiveCamera(), "NameCamera");
    EXPECT_FALSE(Shown("CharacterUI"));
    Type("Al");
    EXPECT_EQ(Label("Validation"), "Name must be at least 3 characters.");
    EXPECT_FALSE(Interactable("SubmitName"));
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_name_error"));
    eng->Input().PressEnter();  // refused: nothing happens
    eng.Frames(2);
    EXPECT_EQ(Player().GameState(), GameState::Intro);

    ClearField();
    Type("  <b>Zoe</b> ");
    EXPECT_EQ(Label("Validation"), "");
    EXPECT_TRUE(Interactable("SubmitName"));
    // The field shows what was typed, not bold text.
    EXPECT_EQ(engine::render::RichText::PlainText(Label("NameText")).find("<b>"), 2u);
    EXPECT_TRUE(testing_support::Screenshot(eng, "newgame_name_typed"));
    ASSERT_TRUE(eng.TapObject("SubmitName"));
    EXPECT_EQ(Player().Data().DisplayName, "<b>Zoe</b>");
    EXPECT_EQ(Player().GameState(), GameState::ChangeApp);
    EXPECT_EQ(game_run::SavedRecord(eng.DataDir()).DisplayName, "<b>Zoe</b>");
    ASSERT_TRUE(eng.Until([&] { return Shown("StartPanel"); }, 120));
    EXPECT_EQ(ActiveCamera(), "FaceCamera");
    EXPECT_FALSE(Shown("NamePanel"));
}

TEST_F(NewGameFixture, ASavedNameIsOfferedAgain) {
    ASSERT_TRUE(game_run::BootTo(eng));
    Player().Data().DisplayName = "Maya";
    eng->Scenes().LoadAsync("Intro");
    ASSERT_TRUE(eng.Until(
        [&] { return Intro() && Intro()->SceneState() == Tessarin::Corvantine::Core::System::SceneState::Active; }));
    EXPECT_EQ(Field().text(), "Maya");
    EXPECT_TRUE(Interactable("SubmitName"));
    EXPECT_EQ(Label("Validation"), "");
}

}  // namespace
