// The HUD's labels and bar, the follower story steps it raises and saves, the profile button,
// and the level-up popup.
#include "game/gameplay/services/LevelUpPanel.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using namespace hud_support;
using Core::Data::Attribute;
using Core::Data::GameState;
using testing_support::TestEngine;

// Changes the player's stats and reads back what the HUD's labels, the story step and the save
// file make of it. AddStat takes a change and not a total, so this helper adds the difference:
// with 10000 followers held, asking for 12499 adds 2499. Since it goes through AddStat, the HUD
// hears it as it would a reward, and the tests read labels and steps straight after it without
// running a frame. Saves are watched by comparing the whole file's text before and after a change.
// The later tests follow the profile button and the level-up popup, where a second request must
// change nothing.
void SetStat(Attribute type, int32_t value) { Player().AddStat(type, value - Player().GetCurrencyAmount(type)); }

TEST(PlayerInfoTest, LabelsLevelAndExperienceBar) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    PlayerInfo& info = *Hud(eng);
    // Level, cash and skill points are set outright, so the checks below don't hang on what a new
    // game starts with. The experience check further down also counts on level 0.
    SetStat(Attribute::Level, 0);
    SetStat(Attribute::Cash, 12345);
    SetStat(Attribute::SkillPoint, 0);
    EXPECT_EQ(Label(info.labelLevel), "1");  // levels count from 0 and show from 1
    EXPECT_EQ(Label(info.labelMoney), "12K");
    // A held amount never reads as a goal it has not reached: 14 660 followers beside a goal of
    // 15 000, 1 999 cash beside a price of 2K.
    const struct {
        Attribute type;
        int32_t value;
        const char* shown;
    } held[] = {{Attribute::Followers, 14660, "14K"},
                {Attribute::Followers, 15000, "15K"},
                {Attribute::Cash, 1999, "1.9K"},
                {Attribute::Gems, 999999, "999K"}};
    for (const auto& h : held) {
        SetStat(h.type, h.value);
        // Anything that is neither followers nor cash falls through to the gem label, so a row for
        // another stat would need its own branch here.
        const auto& label = h.type == Attribute::Followers ? info.labelFollower
                            : h.type == Attribute::Cash    ? info.labelMoney
                                                           : info.labelGem;
        EXPECT_EQ(Label(label), h.shown) << h.value;
    }
    EXPECT_FALSE(info.notification->activeSelf());
    SetStat(Attribute::SkillPoint, 2);
    EXPECT_TRUE(info.notification->activeSelf());
    // Exactly the amount level 0 asks for, so the fill is requirement / requirement = 1.
    SetStat(Attribute::Exp, info.rules->GetRequirementExp(0));
    EXPECT_FLOAT_EQ(info.progress->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(PlayerInfo::ExpFill(5, 0), 1.0f);  // no requirement: full, never NaN
    EXPECT_FLOAT_EQ(PlayerInfo::ExpFill(5, 10), 0.5f);
    // A stat with no label on the HUD gives null, so there is no target for a flight. Experience
    // has no label of its own either, but shares the level's.
    EXPECT_EQ(info.GetLabelCurrencyTransform(Attribute::Charm), nullptr);
    EXPECT_EQ(&info.GetLabelCurrencyTransform(Attribute::Exp)->gameObject(), &info.labelLevel->gameObject());
}

TEST(PlayerInfoTest, FollowerStepsRiseAtTheirMarksAndEachIsSaved) {
    std::filesystem::path dataDir;
    {
        TestEngine eng;
        dataDir = eng.DataDir();
        ASSERT_TRUE(BootToHud(eng));
        PlayerInfo& info = *Hud(eng);
        // A rival made for the test, so the second mark doesn't depend on the game's data. Its two
        // follower entries have to be summed: 12000 + 500 = 12500.
        auto rival = std::make_shared<Core::Data::SO::Rival>();
        rival->Stats = {{Attribute::Followers, 12000}, {Attribute::Followers, 500}};
        info.rei = rival;
        Player().SetGameState(GameState::Get10000Followers);
        SetStat(Attribute::Followers, 9990);
        // Puts 9990 followers on disk first. The text read next is then the base for the check
        // that 9999 followers change the record in memory but not the file.
        Player().SaveData();
        const std::string atStart = ReadSave(eng);

        Player().AddStat(Attribute::Followers, 9);  // 9999
        EXPECT_EQ(Player().GameState(), GameState::Get10000Followers);
        EXPECT_EQ(ReadSave(eng), atStart);          // nothing saved
        Player().AddStat(Attribute::Followers, 1);  // 10000
        EXPECT_EQ(Player().GameState(), GameState::DefeatRayFollowers);
        const std::string at25 = ReadSave(eng);
        EXPECT_NE(at25, atStart);

        SetStat(Attribute::Followers, 12499);  // one fewer than the rival's total
        EXPECT_EQ(Player().GameState(), GameState::DefeatRayFollowers);
        // 12500 against 12500: drawing level with the rival is enough, passing him isn't needed.
        Player().AddStat(Attribute::Followers, 1);
        EXPECT_EQ(Player().GameState(), GameState::MeetRay);
        EXPECT_NE(ReadSave(eng), at25);
        const std::string at26 = ReadSave(eng);
        Player().AddStat(Attribute::Cash, 5);  // other steps only refresh
        EXPECT_EQ(ReadSave(eng), at26);

        // One reward past both marks takes the story through both steps, not just the first.
        SetStat(Attribute::Followers, 9000);
        // Written into the record directly, because SetGameState would refuse to go back.
        Player().Data().GameState = static_cast<int32_t>(GameState::Get10000Followers);  // steps only rise
        // 9000 + 4000 = 13000, past both 10000 and 12500 in one change. A handler that checked one
        // mark per change would stop at DefeatRayFollowers.
        Player().AddStat(Attribute::Followers, 4000);
        EXPECT_EQ(Player().GameState(), GameState::MeetRay);
        EXPECT_NE(ReadSave(eng), at26);
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine next(again);
    ASSERT_TRUE(BootToHud(next));
    // Nothing sets the step in this second run, so it can only have come from the file.
    EXPECT_EQ(Player().GameState(), GameState::MeetRay);
}

// The button is dead at LiveReady and works from AfterLive. The rest asks for the profile by
// several routes during one change and expects a single scene, then returns and opens it once more
// to show that the change was fully ended.
TEST(PlayerInfoTest, ProfileButtonFromStep17OpensOneProfileOnTopAndComesBack) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    RegisterStub(eng, "Profile");
    Player().SetGameState(GameState::LiveReady);
    eng.TapObject("HudProfile");
    eng.Seconds(0.5f);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 0);

    Player().SetGameState(GameState::AfterLive);
    eng.TapObject("HudProfile");
    eng.TapObject("HudProfile");  // during the cover: ignored
    eng->Step();
    // A call in code isn't stopped by the cover as a tap is, so the scene change itself has to
    // turn it down.
    Hud(eng)->OpenProfileStats();  // and asked again in code while the change is under way
    eng.Seconds(1);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 1);
    EXPECT_TRUE(Core::System::GameInstance::Instance()->ProfileArgs.OpenStats);

    auto* stub = eng.Find("Profile")->GetComponent<StubContext>();
    stub->Leave();
    stub->Leave();  // a second exit during the first one changes nothing
    eng.Seconds(1);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 0);
    // Leaving twice must not unload a second scene: the title below and the host have to remain.
    EXPECT_EQ(eng->Scenes().LoadedCount(), 2);  // the title and the host
    // The host is back and answers again (its ad banner now lies over the top bar).
    eng.Find("HudProfile")->GetComponent<engine::ui::Button>()->Click();
    eng.Seconds(1);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 1);
}

TEST(PlayerInfoTest, AProfileNotBuiltIsLoggedAndTheHudStaysUsable) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    if (eng->Scenes().IsRegistered("Profile")) GTEST_SKIP() << "the profile is built";
    Player().SetGameState(GameState::AfterLive);
    engine::LogCapture log;
    eng.TapObject("HudProfile");
    eng.Seconds(0.5f);
    EXPECT_TRUE(log.Contains("Profile"));
    // A failed open has to give up its hold on scene changes, or every later button that opens a
    // scene would be dead.
    EXPECT_TRUE(eng.Find(HudHost)->GetComponent<Core::System::SceneContext>()->CanChangeScene());
    eng.TapObject("HudPhone");
    EXPECT_TRUE(Hud(eng)->rootPhone->IsOpen());
}

TEST(LevelUpPanelTest, OKPaysTheRewardOnceAndSaves) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    RegisterHudPlace(eng, "HarlemApartment", true);
    ASSERT_TRUE(GoTo(eng, "HarlemApartment"));
    auto* panel = eng.Find("LevelUpPanel")->GetComponent<Gameplay::Services::LevelUpPanel>();
    ASSERT_TRUE(panel->IsReady());
    EXPECT_FALSE(panel->IsShown());
    int exits = 0;
    auto* ctx = eng.Find("HarlemApartment")->GetComponent<StubContext>();
    // Counts the event the popup sends as it closes, to catch an OK that pays once but reports its
    // exit twice.
    ctx->Subscribe(
        Core::System::EventHandler<Gameplay::Services::LevelUpExit>(ctx, &exits, [&](const auto&) { ++exits; }));
    // Stored level 2 is shown as 3, since levels count from 0. The reward is looked up with the
    // shown number too, hence GetRewardLevelUp(3) below.
    SetStat(Attribute::Level, 2);
    const int cash = Player().GetCurrencyAmount(Attribute::Cash);
    panel->ShowPanel(true);
    eng.Seconds(2);
    const int reward = panel->rule->GetRewardLevelUp(3);
    EXPECT_EQ(panel->level->text, "3");
    EXPECT_EQ(panel->cash->text, "+" + std::to_string(reward));
    EXPECT_TRUE(panel->reward->gameObject().activeSelf());
    EXPECT_FALSE(panel->unlocked->gameObject().activeSelf());
    // Read after the popup has been shown, so a change in the file later on comes from OK and not
    // from opening the panel.
    const std::string before = ReadSave(eng);
    eng.TapObject("LevelUpOK");
    // The tap has closed the popup, so a second tap would miss the button. Calling the method goes
    // round that and shows that the panel itself refuses to pay again.
    panel->PressOK();
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + reward);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_NE(ReadSave(eng), before);
}

}  // namespace
