// The phone: its apps by story step, the banner while it is open, the settings with the volumes
// and links, and scenes opened from it.
#include "engine/core/Application.h"
#include "game/core/services/AdService.h"
#include "game/core/services/AudioManager.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using namespace hud_support;
using Core::Data::GameState;
using Gameplay::Components::PhoneMenu;
using testing_support::TestEngine;

// Drives the phone on a booted HUD, mostly by tapping objects by name, and reads the outcome from
// the phone component, the ad service, the audio manager and the player data. The helpers
// dereference what they find without a null check, so a test must get through BootToHud before it
// uses them. Tests about saving run one engine in an inner block, let it be destroyed, and boot a
// second on the same data directory. The last test uses the same set-up for the screen cover that
// scene changes share.
PhoneMenu& Phone(TestEngine& eng) { return *Hud(eng)->rootPhone.Get(); }

// Joins the names of the active buttons with single spaces in list order, so a comparison checks
// both which apps show and their order. With no active button the result is an empty string, which
// is what the first rows of the table expect.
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
    // Steps 3 and 15 are given by number to check steps between the named ones: 3 must still show
    // nothing, as Intro does, and 15 the same apps as CheckPhone.
    const struct { GameState step; const char* apps; bool banner; } rows[] = {
        {GameState::Intro, "", false},
        {static_cast<GameState>(3), "", false},
        {GameState::CheckPhone, "AppSocial AppSettings", false},
        {static_cast<GameState>(15), "AppSocial AppSettings", false},
        {GameState::LiveReady, "AppSocial AppLive AppSettings", false},
        {GameState::AfterLive, "AppSocial AppLive AppFriends AppSettings", true},
    };
    for (const auto& row : rows) {
        // The step is set while the phone is closed, so each row tests a new opening. The close at
        // the end of the loop gives the next row the same start.
        Player().SetGameState(row.step);
        ASSERT_TRUE(eng.TapObject("HudPhone"));
        EXPECT_TRUE(phone.IsOpen());
        EXPECT_EQ(Shown(phone), row.apps) << static_cast<int>(row.step);
        EXPECT_EQ(Ads().IsBannerShowing(), row.banner) << static_cast<int>(row.step);
        // Only the LiveReady and AfterLive rows get here. The host is Harlem, so the app shows but
        // must not be usable.
        if (phone.liveApp->gameObject().activeSelf()) {
            EXPECT_FALSE(phone.liveApp->interactable);  // not at home
        }
        ASSERT_TRUE(eng.TapObject("PhoneClose"));
        EXPECT_FALSE(phone.IsOpen());
        EXPECT_FALSE(Ads().IsBannerShowing());
    }
}

TEST(PhoneMenuTest, LiveCanStartOnlyAtHome) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    // Stands in for the home scene under its real name, with a stub context and a real HUD. After
    // GoTo, the HUD found by name is the new scene's.
    RegisterHudPlace(eng, "HarlemApartment");
    ASSERT_TRUE(GoTo(eng, "HarlemApartment"));
    Player().SetGameState(GameState::LiveReady);
    Hud(eng)->ShowPhoneMenu(true);
    EXPECT_TRUE(Phone(eng).liveApp->interactable);
}

TEST(PhoneMenuTest, SettingsShowTheVersionChangeTheVolumesAndKeepThemWhenThePhoneCloses) {
    // Declared outside the block so that the path outlives the first engine and can be handed to
    // the second.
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
        // The slider has to start from the stored value, otherwise opening the settings would show
        // a volume the player never chose.
        EXPECT_FLOAT_EQ(phone.volumeBGM->value(), Player().Data().BgmVolume);
        // One slider change must reach both the audio manager and the player data at once; no
        // frame is run before the checks.
        phone.volumeBGM->SetValue(0.25f);
        phone.volumeSfx->SetValue(0.5f);
        auto* audio = Core::System::GameInstance::Instance()->Get<Core::AudioManager>();
        EXPECT_FLOAT_EQ(audio->BgmVolume(), 0.25f);
        EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.5f);
        EXPECT_FLOAT_EQ(Player().Data().SfxVolume, 0.5f);

        // Links are compared through the last URL recorded, so the opener itself can stay off
        // during the test.
        engine::Application::SetOpenerEnabled(false);
        ASSERT_TRUE(eng.TapObject("PrivacyPolicy"));
        EXPECT_EQ(engine::Application::LastOpenedURL(), phone.privacyLink);
        ASSERT_TRUE(eng.TapObject("RateUs"));
        EXPECT_EQ(engine::Application::LastOpenedURL(), phone.storeLink);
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

TEST(PhoneMenuTest, AppsOpenTheirScenesOnTopOnceAndAMissingOneLeavesThePhoneUsable) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    Player().SetGameState(GameState::AfterLive);
    PhoneMenu& phone = Phone(eng);
    // Runs only where the friend list is not registered. The failed open must name the scene in
    // the log, and the taps after it prove the phone still takes input.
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
    phone.OpenProfile();  // a second ask during the fade
    eng.Seconds(1);
    EXPECT_EQ(LoadedNamed(eng, "Profile"), 1);
    // Opening the profile from the phone must leave this flag false; the HUD's own route to the
    // profile expects it true.
    EXPECT_FALSE(Core::System::GameInstance::Instance()->ProfileArgs.OpenStats);
    // The exit fades for 0.2 seconds, so the second that follows is enough for the stub to be
    // gone.
    eng.Find("Profile")->GetComponent<StubContext>()->Leave();
    eng.Seconds(1);
    EXPECT_TRUE(phone.IsOpen());  // the profile leaves the phone open

    // The live show closes the phone and its ad banner: the stage list has no room to give.
    RegisterStub(eng, "LiveGame");
    // Called directly and checked with no frame in between: the phone and the banner must be gone
    // as soon as the live show is asked for, not when its scene arrives.
    phone.OpenLive();
    EXPECT_FALSE(phone.IsOpen());
    EXPECT_FALSE(Ads().IsBannerShowing());
}

}  // namespace

namespace {

// Neither Back nor the phone's close is pressed here, so the volume has to reach the save as the
// scene is replaced. The three frames give that replacement time to happen before the engine is
// destroyed.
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

TEST(FaderTest, TheCoverTakesTouchesOnlyWhileItShows) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    auto* cover = eng.Find("Cover")->GetComponent<engine::ui::Image>();
    EXPECT_FALSE(cover->raycastTarget);
    RegisterStub(eng, "Profile");
    // Needed for the tap below to do anything: at LiveReady the profile button opens nothing.
    Player().SetGameState(GameState::AfterLive);
    ASSERT_TRUE(eng.TapObject("HudProfile"));
    EXPECT_TRUE(cover->raycastTarget);
    eng.Seconds(1);
    // Leaving the profile brings the cover back for the return fade. Once that has ended it must
    // be fully transparent and let touches through, or the HUD under it could not be tapped.
    eng.Find("Profile")->GetComponent<StubContext>()->Leave();
    eng.Seconds(1);
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
}

}  // namespace
