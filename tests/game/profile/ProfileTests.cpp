// The profile opened on top of the title screen: skill points reserved, undone, confirmed
// and saved, and the two story talks that play here.
#include "engine/core/Scene.h"
#include "engine/render/RichText.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/ProfileDetail.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/Human.h"
#include "game/scenes/ProfileScene.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SkeletonBounds.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::Attribute;
using Core::Data::GameState;
using game_run::Player;
using Gameplay::Contexts::ProfileDetail;
using testing_support::TestEngine;

// Puts the player into a known state, opens the profile over the title and works it by taps, then
// compares the labels, the live player data and, where something is confirmed, the saved record.
// SetUp boots to the title, and a test sets stats, story step or outfit before it calls Open. Open
// hands the choice of page over through the shared GameInstance and returns once the screen is
// active. The helpers look objects up by name on each call, so they follow the scene as it loads
// and goes away.
struct ProfileTest : ::testing::Test {
    TestEngine eng{testing_support::DrawingOptions()};

    void SetUp() override {
        ASSERT_TRUE(title_screen::BootToTitle(eng));
        game_run::HideDebugStats(eng);
    }
    // Replaces the whole stat list, so a value added earlier with AddStat is lost. The level is
    // the saved one: the default 0 is shown as "Level 1".
    void SetStats(int skillPoints, int level = 0, int exp = 10) {
        auto& stats = Player().Data().Stats;
        stats = {{Attribute::Charm, 5},
                 {Attribute::Beauty, 4},
                 {Attribute::Talent, 2},
                 {Attribute::Level, level},
                 {Attribute::Exp, exp},
                 {Attribute::Followers, 12345},
                 {Attribute::SkillPoint, skillPoints}};
        // The list was written directly and not through a method such as AddStat, so the change
        // has to be reported by hand.
        Player().SetStatsDirty();
    }
    void SetStep(GameState step) { Player().Data().GameState = static_cast<int>(step); }
    // True opens the stats page and false the information page. The argument is set before the
    // scene is opened, so it is there when the screen starts.
    void Open(bool stats = true) {
        Core::System::GameInstance::Instance()->ProfileArgs.OpenStats = stats;
        ASSERT_TRUE(title_screen::OpenOnTitle(eng, "Profile"));
        // The object may not exist yet in the first frames, hence the null check before the state
        // is read.
        ASSERT_TRUE(
            eng.Until([&] { return Profile() && Profile()->SceneState() == Core::System::SceneState::Active; }));
        eng.Seconds(0.4f);
    }
    ProfileDetail* Profile() {
        engine::GameObject* o = eng.Find("ProfileDetail");
        return o ? o->GetComponent<ProfileDetail>() : nullptr;
    }
    // Waits for the scene itself to go, not just for the screen to hide. It returns false when the
    // wait runs out, so callers assert on it.
    bool Closed() {
        return eng.Until([&] { return !eng->Scenes().Find("Profile"); }, 120);
    }
    // Objects of the profile scene (the title below has its own labels).
    engine::GameObject* Own(const std::string& name) {
        // Null while the profile is not open. Label, Shown and Interactable use the result
        // directly, so call them only while it is open and with a name it contains.
        engine::Scene* scene = eng->Scenes().Find("Profile");
        return scene ? scene->Find(name) : nullptr;
    }
    std::string Label(const std::string& name) { return Own(name)->GetComponent<engine::ui::Text>()->text; }
    bool Shown(const std::string& name) { return Own(name)->activeInHierarchy(); }
    bool Interactable(const std::string& name) { return Own(name)->GetComponent<engine::ui::Button>()->interactable; }
    void Tap(const std::string& name) { eng.Find(name)->GetComponent<engine::ui::Button>()->Click(); }
    Gameplay::Services::DialogueController& Dialogue() {
        return *Own("Dialogue")->GetComponent<Gameplay::Services::DialogueController>();
    }
    // A tap completes a typing line, the next one moves on.
    void TapOn() {
        eng.TapScreen({270, 300});
        eng.Frames(2);
    }
    void FinishTalk() {
        // The cap turns a talk that never ends into a failed assertion instead of an endless loop.
        // At two taps a line, 60 taps cover 30 lines.
        for (int i = 0; i < 60 && Profile()->IsTalking(); ++i) TapOn();
        ASSERT_FALSE(Profile()->IsTalking());
    }
};

TEST_F(ProfileTest, ReservedPointsAreConfirmedIntoTheStatsAndSaved) {
    SetStats(3);
    Player().Data().DisplayName = "<b>Ana</b>";
    Open();
    EXPECT_EQ(Label("LevelCurrent"), "Level 1");
    EXPECT_EQ(Label("LevelNext"), "Level 2");
    EXPECT_FALSE(Shown("StatPopup"));
    EXPECT_EQ(engine::render::RichText::PlainText(Label("PlayerName")).find("<"), 0u);  // the name shows as typed

    // Three points are spent: charm goes 5 + 2 = 7, talent 2 + 1 = 3, beauty stays at 4 and 3 - 3
    // = 0 points are left.
    for (const char* b : {"IncreaseCharm", "IncreaseCharm", "IncreaseTalent"}) ASSERT_TRUE(eng.TapObject(b));
    EXPECT_EQ(Label("ValueCharm"), "7");
    EXPECT_EQ(Label("ValueTalent"), "3");
    EXPECT_EQ(Label("ValueBeauty"), "4");
    EXPECT_EQ(Label("SkillPoints"), "Skill Point : 0");
    // With no point left every increase is locked, while a decrease works only on a stat that has
    // a point reserved: charm has two, beauty none.
    for (const char* b : {"IncreaseCharm", "IncreaseBeauty", "IncreaseTalent"}) EXPECT_FALSE(Interactable(b)) << b;
    EXPECT_TRUE(Interactable("DecreaseCharm"));
    EXPECT_FALSE(Interactable("DecreaseBeauty"));
    EXPECT_TRUE(Shown("StatPopup"));
    EXPECT_TRUE(testing_support::Screenshot(eng, "profile_points_reserved"));

    ASSERT_TRUE(eng.TapObject("ConfirmButton"));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::SkillPoint), 0);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Charm), 7);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Talent), 3);
    ASSERT_TRUE(Closed());
    const auto saved = game_run::SavedRecord(eng.DataDir());
    const auto stat = [&](Attribute a) {
        // Stays -1 when the record has no such stat, so a missing skill point entry is not
        // mistaken for the expected 0.
        int v = -1;
        for (const auto& s : saved.Stats)
            if (s.Type == a) v = s.Value;
        return v;
    };
    EXPECT_EQ(stat(Attribute::SkillPoint), 0);
    EXPECT_EQ(stat(Attribute::Charm), 7);
    EXPECT_EQ(stat(Attribute::Talent), 3);
}

// Covers three ways to give a point back: the stat's own decrease button, undo, and leaving
// without confirming.
TEST_F(ProfileTest, UndoAndLeavingDropTheReservedPoints) {
    SetStats(2);
    Open();
    ASSERT_TRUE(eng.TapObject("IncreaseBeauty"));
    ASSERT_TRUE(eng.TapObject("DecreaseBeauty"));
    EXPECT_EQ(Label("ValueBeauty"), "4");
    ASSERT_TRUE(eng.TapObject("IncreaseBeauty"));
    ASSERT_TRUE(eng.TapObject("UndoButton"));
    EXPECT_EQ(Label("ValueBeauty"), "4");
    EXPECT_EQ(Label("SkillPoints"), "Skill Point : 2");
    EXPECT_FALSE(Shown("StatPopup"));
    // Reserved once more so that leaving has something to drop; the player must still have 2
    // points and beauty 4 afterwards.
    ASSERT_TRUE(eng.TapObject("IncreaseBeauty"));
    ASSERT_TRUE(eng.TapObject("ProfileBack"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::SkillPoint), 2);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Beauty), 4);
}

TEST_F(ProfileTest, ThePhoneOpensTheInformationPageAndTheHudTheStats) {
    SetStats(0);
    // Adds 2315 to reach 14660, a count that rounding would show as 15K and cutting shows as 14K.
    Player().AddStat(Attribute::Followers, 14660 - 12345);
    Open(false);
    EXPECT_TRUE(Shown("InfoPage"));
    EXPECT_FALSE(Shown("StatsPage"));
    EXPECT_EQ(Label("ProfileFollowers"), "14K");  // cut, as on the HUD: not yet 15K
    EXPECT_TRUE(Shown("ProfileBack"));
    EXPECT_FALSE(Shown("StatPopup"));  // nothing to spend, nothing to confirm outside the story
}

// The portrait was an empty circle: it shows the player as dressed, head inside the circle.
TEST_F(ProfileTest, ThePortraitShowsThePlayerAsDressed) {
    SetStats(0);
    Player().Data().Outfit = {"shirt_white_tee", "trousers_blue_jeans", "hair_high_bun", "head_oval"};
    Player().Data().Skin = "skin_dark";
    Open(false);
    auto* avatar = Own("PortraitAvatar");
    ASSERT_TRUE(avatar && avatar->activeInHierarchy());
    auto* human = avatar->GetComponent<Gameplay::Services::Human>();
    ASSERT_TRUE(human);
    EXPECT_TRUE(human->IsWearing("hair_high_bun"));
    EXPECT_TRUE(human->IsUsingSkin("skin_dark"));
    // Its head (the top of the bun) is drawn inside the circle.
    engine::Rect circle, box;
    ASSERT_TRUE(testing_support::ScreenRect(*Own("PlayerPortrait"), circle) &&
                testing_support::ScreenRect(*avatar, box));
    auto* graphic = avatar->GetComponent<engine::skeleton::SkeletonGraphic>();
    // Screen pixels per layout unit, from the avatar's height on screen over its height in the
    // layout.
    const float pixels = box.h / avatar->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
    // Screen y grows downwards and pivot.y counts from the bottom, so the first part is the
    // pivot's screen line and the skeleton's height above it is subtracted. With box.y 100, box.h
    // 200, pivot.y 0, scale 1 and one pixel per unit, a top at 150 lands at 100 + 200 - 150 = 150.
    const float top =
        box.y + box.h * (1 - graphic->pivot.y) - testing_support::SkeletonTop(*graphic, {}) * graphic->scale * pixels;
    // The top must lie below the circle's upper edge but within its upper third, so a head that is
    // cut off fails, and so does one that sits too low.
    EXPECT_GT(top, circle.y);
    EXPECT_LT(top, circle.y + circle.h / 3);
    EXPECT_TRUE(testing_support::Screenshot(eng, "profile_info"));
}

TEST_F(ProfileTest, ThePhoneMonologueMovesTheStoryOnAndClosesTheScreen) {
    SetStats(0);
    SetStep(GameState::CheckPhone);
    Open(false);
    EXPECT_FALSE(Shown("ProfileBack"));  // the talk ends the visit, not the back button
    EXPECT_TRUE(Profile()->IsTalking());
    EXPECT_EQ(Dialogue().CurrentText(), "So this is me. Just starting out, with a handful of followers.");
    FinishTalk();
    ASSERT_TRUE(Closed());
    // The step is checked in the live player and again in the record on disk, since either could
    // move on without the other.
    EXPECT_EQ(Player().GameState(), GameState::VisitCafe);
    EXPECT_EQ(game_run::SavedRecord(eng.DataDir()).GameState, static_cast<int>(GameState::VisitCafe));
}

TEST_F(ProfileTest, TheExplanationGuidesTheFirstPointAndConfirmingSavesTheNextStep) {
    SetStats(1);
    SetStep(GameState::ProfileExplanation);
    Open();
    EXPECT_FALSE(Shown("ProfileBack"));
    // Taps go on until the wanted node is reached, because a line may take one tap or two. The
    // pointer must be up at node 6 and gone by node 8.
    for (int i = 0; i < 40 && Dialogue().CurrentNodeIndex() < 6; ++i) TapOn();
    ASSERT_EQ(Dialogue().CurrentNodeIndex(), 6);
    EXPECT_TRUE(Shown("SkillPointer"));
    for (int i = 0; i < 40 && Dialogue().CurrentNodeIndex() < 8; ++i) TapOn();
    EXPECT_FALSE(Shown("SkillPointer"));
    FinishTalk();
    EXPECT_TRUE(Profile()->IsPulsing());
    eng.Seconds(0.3f);
    // This reserves the only point, so nothing is left to spend and the pulse must stop.
    ASSERT_TRUE(eng.TapObject("IncreaseTalent"));
    EXPECT_FALSE(Profile()->IsPulsing());
    EXPECT_GT(eng.Find("IncreaseCharm")->transform().LocalScale().x, 1.0f);  // stopped where it was
    // Gives the point back by a direct call, with no frames run by the test before the checks
    // below, so the scale is read at the very start of the new pulse.
    Profile()->ModifyStat(Attribute::Talent, false);
    // The new pulse starts from scale 1, not from wherever the old one stopped.
    EXPECT_TRUE(Profile()->IsPulsing());
    EXPECT_EQ(eng.Find("IncreaseCharm")->transform().LocalScale().x, 1.0f);
    ASSERT_TRUE(eng.TapObject("UndoButton"));
    ASSERT_TRUE(eng.TapObject("IncreaseTalent"));
    ASSERT_TRUE(eng.TapObject("ConfirmButton"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(game_run::SavedRecord(eng.DataDir()).GameState, static_cast<int>(GameState::ProfileExplanationEnd));
}

TEST_F(ProfileTest, TheExplanationCanBeConfirmedWithoutPointsToSpend) {
    // With no points the guided step cannot be carried out, yet the story must still be able to
    // move on.
    SetStats(0);
    SetStep(GameState::ProfileExplanation);
    Open();
    FinishTalk();
    EXPECT_FALSE(Shown("ProfileBack"));
    ASSERT_TRUE(Shown("StatPopup"));  // the way on, though nothing is reserved
    ASSERT_TRUE(eng.TapObject("ConfirmButton"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Player().GameState(), GameState::ProfileExplanationEnd);
}

TEST_F(ProfileTest, ALevelThatNeedsNoExperienceShowsAFullBar) {
    SetStats(0, 0, 0);
    // Registered before Open so that the changed rules are in place when the screen is built; the
    // scene is otherwise the normal one.
    eng->Scenes().Register("Profile", [](engine::Scene& scene) {
        Scenes::BuildProfile(scene);
        auto rules = std::make_shared<Core::Data::SO::Rules>();
        rules->BasePoint = -rules->IncreaseMultiplier;  // level 0 then needs nothing
        scene.Find("ProfileDetail")->GetComponent<ProfileDetail>()->rules = rules;
    });
    Open();
    EXPECT_EQ(Label("ExpLabel"), "0/0");
    // Dividing 0 by 0 as floats gives NaN, which equals nothing, so this comparison would fail on
    // a bar filled by plain division.
    EXPECT_EQ(Profile()->expSlider->value(), 1.0f);
}

}  // namespace
