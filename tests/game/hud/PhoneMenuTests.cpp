// The phone: its apps by story step, the banner while it is open, the settings with the volumes
// and links, and scenes opened from it.
#include "engine/core/Application.h"
#include "game/core/services/AdService.h"
#include "game/core/services/AudioManager.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"

namespace {

using namespace hud_support;
using Core::Data::GameState;
using Gameplay::Components::PhoneMenu;
using testing_support::TestEngine;

// Opens the phone from a booted HUD and compares what it shows and changes with the player's
// record, the audio manager and the ad service. Taps go through the screen where touch matters,
// and direct calls are used where a test needs a state quickly or a request no finger could make.
// The tests on saved volumes run two engines in turn over one data folder: the first lives in an
// inner block, so it is gone before the second boots and reads the files. The player, audio and ad
// services are reached through the current game instance, so they have to be fetched anew after
// such a change of engine.
PhoneMenu& Phone(TestEngine& eng) { return *Hud(eng)->rootPhone.Get(); }

// Joins the names of the active app buttons with single spaces, in the order the phone holds them,
// so one string comparison checks both which apps show and their order. No active button gives an
// empty string.
std::string Shown(PhoneMenu& phone) {
    std::string out;
    for (const auto& b : phone.appButtons)
        if (b->activeSelf()) out += (out.empty() ? "" : " ") + b->name();
    return out;
}

Core::Services::AdService& Ads() { return *Core::System::GameInstance::Instance()->Get<Core::Services::AdService>(); }

TEST(PhoneMenuTest, AppsFollowTheStoryAndTheBannerShowsFromAfterLive) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    PhoneMenu& phone = Phone(eng);
    EXPECT_FALSE(phone.IsOpen());
    // The rows climb the story, because a step set through the player never goes back down. The
    // two steps given by number lie between named ones and expect the same apps as the row before
    // them, so an app appearing too early or vanishing again is caught.
    const struct {
        GameState step;
        const char* apps;
        bool banner;
    } rows[] = {
        {GameState::Intro, "", false},
        {static_cast<GameState>(3), "", false},
        {GameState::CheckPhone, "AppSocial AppSettings", false},
        {static_cast<GameState>(15), "AppSocial AppSettings", false},
        {GameState::LiveReady, "AppSocial AppLive AppSettings", false},
        {GameState::AfterLive, "AppSocial AppLive AppFriends AppSettings", true},
    };
    // Each row opens the phone anew after changing the step, and closes it again so that the next
    // tap on HudPhone finds the HUD. The banner has to be gone after every close, also in the
    // AfterLive row where it was showing.
    for (const auto& row : rows) {
        Player().SetGameState(row.step);
        ASSERT_TRUE(eng.TapObject("HudPhone"));
        EXPECT_TRUE(phone.IsOpen());
        EXPECT_EQ(Shown(phone), row.apps) << static_cast<int>(row.step);
        EXPECT_EQ(Ads().IsBannerShowing(), row.banner) << static_cast<int>(row.step);
        if (phone.liveApp->gameObject().activeSelf()) {
            EXPECT_FALSE(phone.liveApp->interactable);  // not at home
        }
        ASSERT_TRUE(eng.TapObject("PhoneClose"));
        EXPECT_FALSE(phone.IsOpen());
        EXPECT_FALSE(Ads().IsBannerShowing());
    }
}

// The counterpart of the table's LiveReady row: the step is the same, but the scene is the
// apartment instead of the district, and only that turns the live button on.
TEST(PhoneMenuTest, LiveCanStartOnlyAtHome) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    RegisterHudPlace(eng, "HarlemApartment");
    ASSERT_TRUE(GoTo(eng, "HarlemApartment"));
    Player().SetGameState(GameState::LiveReady);
    Hud(eng)->ShowPhoneMenu(true);
    EXPECT_TRUE(Phone(eng).liveApp->interactable);
}

TEST(PhoneMenuTest, SettingsShowTheVersionChangeTheVolumesAndKeepThemWhenThePhoneCloses) {
    // Declared outside the block because the path has to outlive the first engine; the second one
    // is started on it further down.
    std::filesystem::path dataDir;
    {
        TestEngine eng;
        dataDir = eng.DataDir();
        ASSERT_TRUE(BootToHud(eng));
        PhoneMenu& phone = Phone(eng);
        ASSERT_TRUE(eng.TapObject("HudPhone"));
        ASSERT_TRUE(eng.TapObject("PhoneSettings"));
        EXPECT_TRUE(phone.settingPanel->activeSelf());
        EXPECT_EQ(phone.version->text, "v" + engine::Application::Version());
        EXPECT_FLOAT_EQ(phone.volumeBGM->value(), Player().Data().BgmVolume);
        // The sliders act at once: the audio manager and the player's record both hold the new
        // values here, before anything has been closed or saved.
        phone.volumeBGM->SetValue(0.25f);
        phone.volumeSfx->SetValue(0.5f);
        auto* audio = Core::System::GameInstance::Instance()->Get<Core::AudioManager>();
        EXPECT_FLOAT_EQ(audio->BgmVolume(), 0.25f);
        EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.5f);
        EXPECT_FLOAT_EQ(Player().Data().SfxVolume, 0.5f);

        // Keeps the taps from handing an address to the system's browser, while LastOpenedURL
        // still tells which one was asked for.
        engine::Application::SetOpenerEnabled(false);
        ASSERT_TRUE(eng.TapObject("PrivacyPolicy"));
        EXPECT_EQ(engine::Application::LastOpenedURL(), phone.privacyLink);
        ASSERT_TRUE(eng.TapObject("RateUs"));
        EXPECT_EQ(engine::Application::LastOpenedURL(), phone.storeLink);
        // The comparisons above would also pass if both sides were empty, so these two look for a
        // known part of each link.
        EXPECT_NE(phone.storeLink.find("/apps/5"), std::string::npos);
        EXPECT_NE(phone.privacyLink.find("/privacy-policy"), std::string::npos);

        // Left by closing the phone, not by the panel's own Back: still saved.
        ASSERT_TRUE(eng.TapObject("PhoneClose"));
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    ASSERT_TRUE(BootToHud(eng));
    EXPECT_FLOAT_EQ(Player().Data().BgmVolume, 0.25f);
    EXPECT_FLOAT_EQ(Player().Data().SfxVolume, 0.5f);
}

// The sliders taken by the player's own input: a press, a drag, the wheel and the arrow keys,
// each heard at once and saved when the panel closes. The test engine has no audio device.
TEST(PhoneMenuTest, TheVolumeSlidersMoveByPressDragWheelAndKeysAndTheValuesAreSaved) {
    std::filesystem::path dataDir;
    {
        TestEngine eng(testing_support::DrawingOptions());
        dataDir = eng.DataDir();
        ASSERT_TRUE(BootToHud(eng));
        PhoneMenu& phone = Phone(eng);
        ASSERT_TRUE(eng.TapObject("HudPhone"));
        ASSERT_TRUE(eng.TapObject("PhoneSettings"));
        auto* audio = Core::System::GameInstance::Instance()->Get<Core::AudioManager>();
        using Ev = engine::render::PlatformEvent;
        // A key event is only queued by Inject; the frame after it lets the slider take it before
        // the row's values are read.
        const auto key = [&](Ev::Type type) {
            eng->Input().Inject({type, {}});
            eng.Frames(1);
        };
        // x as a part of the bar's width, at its middle height.
        const auto at = [&](engine::ui::Slider& s, float x) {
            // A bar starting at 100 and 200 wide gives x = 160 for a part of 0.3. The check is an
            // EXPECT because an ASSERT returns without a value, which a lambda returning a point
            // can't do.
            engine::Rect r;
            EXPECT_TRUE(testing_support::ScreenRect(s.gameObject(), r));
            return engine::Vec2{r.x + r.w * x, r.y + r.h / 2};
        };
        engine::ui::Slider& music = *phone.volumeBGM;
        engine::ui::Slider& effects = *phone.volumeSfx;
        // The wheel goes to the bar under the pointer, not to the one last pressed, so the pointer
        // is put on the middle of the bar first. Negative notches lower the value.
        const auto wheel = [&](engine::ui::Slider& s, float notches) {
            eng->Input().ScrollAt(at(s, 0.5f), {0, notches});
            eng.Frames(1);
        };
        // Rows build on each other and can't be reordered: each starts from the values the last
        // one left. An arrow key or a notch moves a bar by 0.1, so music goes 0.3, 0.2, 0.1 and
        // effects 1, 0.4, 0.5, 0.7. The arrows act on the bar last touched, which is why the right
        // arrow after the drag moves the effects.
        const struct {
            const char* way;
            std::function<void()> act;
            float music, effects;
        } rows[] = {
            {"a press on the music bar", [&] { eng.TapScreen(at(music, 0.3f)); }, 0.3f, 1},
            {"the left arrow after it", [&] { key(Ev::Type::ArrowLeft); }, 0.2f, 1},
            {"a drag along the effects bar",
             [&] {
                 // Eight equal moves of (0.4 - 0.8) / 8 = -0.05 of the bar's width each, so the
                 // press lands at 0.8 and the drag ends at 0.4.
                 const engine::Vec2 from = at(effects, 0.8f), to = at(effects, 0.4f);
                 eng.Swipe(from, (to - from) / 8, 8);
             },
             0.2f, 0.4f},
            {"the right arrow, now on effects", [&] { key(Ev::Type::ArrowRight); }, 0.2f, 0.5f},
            {"the wheel turned down over music", [&] { wheel(music, -1); }, 0.1f, 0.5f},
            {"two notches up over effects", [&] { wheel(effects, 2); }, 0.1f, 0.7f},
        };
        for (const auto& row : rows) {
            row.act();
            // The loose tolerance is for turning a screen position into a value. What is heard is
            // compared with the slider's own value instead, so it has to match much more closely.
            EXPECT_NEAR(music.value(), row.music, 0.01f) << row.way;
            EXPECT_NEAR(effects.value(), row.effects, 0.01f) << row.way;
            EXPECT_FLOAT_EQ(audio->BgmVolume(), music.value()) << row.way;
            EXPECT_FLOAT_EQ(audio->SfxVolume(), effects.value()) << row.way;
        }
        EXPECT_TRUE(testing_support::Screenshot(eng, "phone_settings_sliders"));
        ASSERT_TRUE(eng.TapObject("SettingsBack"));
        // Read from the data folder while the engine still runs, so it is the Back button that
        // saved the values and not the shutdown.
        const auto saved = game_run::SavedRecord(dataDir);
        EXPECT_NEAR(saved.BgmVolume, music.value(), 1e-4f);
        EXPECT_NEAR(saved.SfxVolume, effects.value(), 1e-4f);
    }
}

TEST(PhoneMenuTest, AppsOpenTheirScenesOnTopOnceAndAMissingOneLeavesThePhoneUsable) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    Player().SetGameState(GameState::AfterLive);
    PhoneMenu& phone = Phone(eng);
    // Runs only while no scene of that name is registered. The tap then has to leave a log line
    // and a phone that still answers, shown by going into the settings and out again.
    if (!eng->Scenes().IsRegistered("FriendList")) {
        engine::LogCapture log;
        ASSERT_TRUE(eng.TapObject("HudPhone"));
        ASSERT_TRUE(eng.TapObject("AppFriends"));
        eng.Seconds(0.5f);
        EXPECT_TRUE(log.Contains("FriendList"));
        EXPECT_TRUE(phone.IsOpen());
        ASSERT_TRUE(eng.TapObject("PhoneSettings"));
        EXPECT_TRUE(phone.settingPanel->activeSelf());
        ASSERT_TRUE(eng.TapObject("SettingsBack"));
        ASSERT_TRUE(eng.TapObject("PhoneClose"));
    }
    RegisterStub(eng, "Profile");
    ASSERT_TRUE(eng.TapObject("HudPhone"));
    ASSERT_TRUE(eng.TapObject("AppSocial"));
    // Called directly because the cover already takes touches by now. Both requests together may
    // load only one profile.
    phone.OpenProfile();  // a second ask during the fade
    eng.Seconds(1);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 1);
    // The phone's app asks for the plain profile; the HUD's own profile button is the one that
    // sets OpenStats.
    EXPECT_FALSE(Core::System::GameInstance::Instance()->ProfileArgs.OpenStats);
    eng.Find("Profile")->GetComponent<StubContext>()->Leave();
    eng.Seconds(1);
    EXPECT_TRUE(phone.IsOpen());  // the profile leaves the phone open

    // The live show closes the phone and its ad banner: the stage list has no room to give.
    RegisterStub(eng, "LiveGame");
    // No frame runs between this call and the checks, so the phone and the banner have to close
    // within the call itself and not once the new scene has loaded.
    phone.OpenLive();
    EXPECT_FALSE(phone.IsOpen());
    EXPECT_FALSE(Ads().IsBannerShowing());
}

}  // namespace

namespace {

// The third way out of the settings, after Back and closing the phone: nobody closes the panel,
// and its scene simply goes away. The value must still reach the file, and 0.125 has an exact
// binary form, so it can be compared closely after the round trip.
TEST(PhoneMenuTest, AVolumeIsSavedWhenTheSceneEndsWithTheSettingsOpen) {
    std::filesystem::path dataDir;
    {
        TestEngine eng;
        dataDir = eng.DataDir();
        ASSERT_TRUE(BootToHud(eng));
        Hud(eng)->ShowPhoneMenu(true);
        Phone(eng).ClickSetting(true);
        Phone(eng).volumeSfx->SetValue(0.125f);
        eng->Scenes().LoadAsync("Game");  // the HUD's scene replaced while the panel is open
        eng.Frames(3);
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    ASSERT_TRUE(BootToHud(eng));
    EXPECT_FLOAT_EQ(Player().Data().SfxVolume, 0.125f);
}

// Follows the cover through a whole change of scene. It must take touches from the moment of the
// tap, so that a second tap can't start another change, and must stop once it has cleared: a cover
// with alpha 0 that still took touches would block the HUD unseen.
TEST(FaderTest, TheCoverTakesTouchesOnlyWhileItShows) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    auto* cover = eng.Find("Cover")->GetComponent<engine::ui::Image>();
    EXPECT_FALSE(cover->raycastTarget);
    RegisterStub(eng, "Profile");
    // Before this step the profile button does nothing, and the cover would never come up.
    Player().SetGameState(GameState::AfterLive);
    ASSERT_TRUE(eng.TapObject("HudProfile"));
    EXPECT_TRUE(cover->raycastTarget);
    eng.Seconds(1);
    eng.Find("Profile")->GetComponent<StubContext>()->Leave();
    eng.Seconds(1);
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
}

}  // namespace
