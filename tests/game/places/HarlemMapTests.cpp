// The district map and the city-choice map through the real scenes: doors by story step, the
// introductory pan, the raise to the boutique step, the ways out and the city pick.
#include "game/gameplay/contexts/Harlem.h"
#include "kits/ads/AdMediation.h"
#include "kits/ads/InterstitialAd.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/LabelInk.h"

namespace {

using namespace places_support;
using TC::Gameplay::Contexts::Harlem;

const std::vector<std::string> Doors{"ApartmentDoor", "CafeDoor",     "GymDoor",  "MarketDoor",
                                     "StudioDoor",    "BoutiqueDoor", "SalonDoor"};

struct HarlemMapTest : PlacesFixture {
    Harlem& H() { return *As<Harlem>(); }
    bool OpenAt(GameState step, const std::function<void(PlayerDataManager&)>& more = {}) {
        return Open("Harlem", [&](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(step);
            if (more) more(p);
        });
    }
    std::string ShownDoors() {
        std::string out;
        for (const auto& d : Doors)
            if (Shown(d)) out += (out.empty() ? "" : " ") + d;
        return out;
    }
};

// The story cannot jump ahead: a boutique visit at 6-8 used to raise 12 and skip 9 to 11.
TEST_F(HarlemMapTest, TheDoorsFollowTheStoryStep) {
    const std::string all = "ApartmentDoor CafeDoor GymDoor MarketDoor StudioDoor BoutiqueDoor SalonDoor";
    const struct {
        GameState step;
        std::string doors;
    } cases[] = {
        {GameState::TeleportHarlem, "ApartmentDoor"},
        {GameState::CheckPhone, "ApartmentDoor"},
        {GameState::MeetMaya, "ApartmentDoor CafeDoor"},
        {GameState::FirstMinigame, "ApartmentDoor CafeDoor"},
        {GameState::ExploreHarlem, "ApartmentDoor CafeDoor GymDoor MarketDoor StudioDoor"},
        {GameState::VisitBoutique, "ApartmentDoor CafeDoor GymDoor MarketDoor StudioDoor BoutiqueDoor"},
        {GameState::BuyClothes, "ApartmentDoor CafeDoor GymDoor MarketDoor StudioDoor BoutiqueDoor"},
        {GameState::VisitSalon, all},
        {GameState::GoLive, all},
        {GameState::GoToQueen, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        keep.clear();
        eng.reset();
        eng.emplace(Options({}));
        ASSERT_TRUE(OpenAt(c.step));
        EXPECT_EQ(ShownDoors(), c.doors);
        EXPECT_EQ(H().SceneState(), SceneState::Active);
    }
}

TEST_F(HarlemMapTest, AtVisitCafeThePanEndsOnTheCafeDoorAlone) {
    ASSERT_TRUE(OpenAt(GameState::VisitCafe));
    EXPECT_EQ(H().SceneState(), SceneState::Inactive);
    EXPECT_TRUE(H().Panning());
    EXPECT_FALSE(Shown("ApartmentDoor"));
    E().Seconds(5.5f);
    EXPECT_FALSE(H().Panning());
    EXPECT_EQ(H().SceneState(), SceneState::Active);
    EXPECT_EQ(ShownDoors(), "CafeDoor");
    EXPECT_NEAR(H().Kamera()->transform().Position().x, 0, 0.01f);
    EXPECT_FALSE(Shown("EdgePointer"));   // the cafe door is in view
    E().Swipe({500, 500}, {-40, 0}, 30);  // away to the right
    E().Seconds(1);
    EXPECT_TRUE(Shown("EdgePointer"));
}

TEST_F(HarlemMapTest, EveryPlaceOfTheChecklistVisitedRaisesTheBoutiqueStepAndSaves) {
    ASSERT_TRUE(OpenAt(GameState::ExploreHarlem, [](PlayerDataManager& p) {
        for (const char* id : {"UptownCafe", "RooftopGym", "StreetMarket"}) p.SetLocationState(id, 1);
    }));
    EXPECT_EQ(Player().GameState(), GameState::ExploreHarlem);
    EXPECT_FALSE(Shown("BoutiqueDoor"));
    Player().SetLocationState("Studio12", 1);  // as the studio does on its first visit
    H().CheckState();
    EXPECT_EQ(Player().GameState(), GameState::VisitBoutique);
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::VisitBoutique));
    EXPECT_TRUE(Shown("BoutiqueDoor"));
    EXPECT_FALSE(Shown("SalonDoor"));
}

// The HUD's back button during a door zoom used to leave the map while the place came in.
TEST_F(HarlemMapTest, TheHudBackButtonWaitsWhileADoorZooms) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask));
    ASSERT_TRUE(Tap("ApartmentDoor"));
    EXPECT_EQ(H().SceneState(), SceneState::Inactive);
    H().Trigger(TC::Core::System::BackPress("Harlem"));
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().Find("HarlemApartment") != nullptr; }, 240));
    E().Seconds(1);
    EXPECT_EQ(E()->Scenes().Find("Cities"), nullptr);
    EXPECT_NE(E()->Scenes().Find("Harlem"), nullptr);
}

TEST_F(HarlemMapTest, TheBackKeyLeadsToTheCityChoiceWhichTakesOnePress) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask));
    H().Trigger(TC::Core::System::BackPress("Harlem"));
    ASSERT_TRUE(E().Until([&] {
        return E()->Scenes().ActiveSceneName() == "Cities" && Context() &&
               Context()->SceneState() == SceneState::Active;
    }));
    E().Seconds(0.5f);
    ASSERT_TRUE(Tap("HarlemCity"));
    ASSERT_TRUE(Tap("HarlemCity"));  // a second press changes nothing
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().ActiveSceneName() == "Harlem"; }));
    E().Seconds(1);
    EXPECT_EQ(E()->Scenes().ActiveSceneName(), "Harlem");
    EXPECT_EQ(E()->Scenes().LoadedCount(), 1u);  // the district alone
}

// The city choice had no way back: one city only, and the player was stuck on its map.
TEST_F(HarlemMapTest, TheCityChoiceLeadsBackToTheDistrictByTheHudAndTheBackKey) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask));
    const auto toCities = [&] {
        Context()->Trigger(TC::Core::System::BackPress(E()->Scenes().ActiveSceneName()));
        return E().Until([&] {
            return E()->Scenes().ActiveSceneName() == "Cities" && Context() &&
                   Context()->SceneState() == SceneState::Active;
        });
    };
    const auto backInHarlem = [&] {
        return E().Until(
            [&] {
                return E()->Scenes().ActiveSceneName() == "Harlem" && As<Harlem>() &&
                       H().SceneState() == SceneState::Active;
            },
            240);
    };
    ASSERT_TRUE(toCities());
    E().Seconds(0.5f);
    ASSERT_TRUE(Shown("HudBack"));
    ASSERT_TRUE(Tap("HudBack"));
    ASSERT_TRUE(backInHarlem());
    EXPECT_EQ(E()->Scenes().LoadedCount(), 1u);

    ASSERT_TRUE(toCities());
    E()->Input().PressBack();
    ASSERT_TRUE(backInHarlem());

    // Opened by nothing (a start on the map itself), it leads to the first city's district.
    ASSERT_TRUE(Load("Cities"));
    E()->Input().PressBack();
    ASSERT_TRUE(backInHarlem());
}

// The road out of home at step 5: the home's own back button leads to the district, whose pan
// ends on the cafe.
TEST_F(HarlemMapTest, HomeAtVisitCafeLeadsOutToTheDistrictAndItsCafeDoor) {
    ASSERT_TRUE(Open("HarlemApartment", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::VisitCafe);
        p.SetLocationState("HarlemApartment", 3);
    }));
    ASSERT_TRUE(Tap("HomeBack"));
    ASSERT_TRUE(E().Until([&] { return E()->Scenes().ActiveSceneName() == "Harlem" && As<Harlem>(); }, 240));
    E().Seconds(6);
    EXPECT_EQ(ShownDoors(), "CafeDoor");
    EXPECT_EQ(H().SceneState(), SceneState::Active);
}

// The tap that closed the test interstitial over the district also went on to the door beneath.
TEST_F(HarlemMapTest, TheTapThatClosesAnInterstitialGoesNoFurther) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask));
    auto& kit = kits::ads::AdMediation::For(*E());
    kit.Settings().headlessInterstitialSeconds = 30;  // closed by the tap alone
    ASSERT_TRUE(E().Until([&] { return Ads().Interstitial() && Ads().Interstitial()->IsAdReady(); }));
    Ads().showInterstitialEveryNCalls = 1;
    const struct {
        const char* how;
        int heldFrames;
    } taps[] = {{"a press and release in one frame", 0}, {"a release a frame later", 1}, {"held a few frames", 4}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.how);
        Ads().RequestInterstitial(nullptr);
        ASSERT_TRUE(E().Until([&] { return kit.InterstitialOnScreen() != nullptr; }));
        E().Frames(2);
        const engine::Vec2 door = ScreenOf("CafeDoor");
        E()->Input().MoveTo(door);
        E().Frames(1);
        E()->Input().PressAt(door);
        E().Frames(tap.heldFrames);
        E()->Input().ReleaseAt(door);
        E().Frames(1);
        EXPECT_EQ(kit.InterstitialOnScreen(), nullptr) << "the tap did not close the ad";
        E().Seconds(1);
        EXPECT_EQ(E()->Scenes().Find("UptownCafe"), nullptr) << "the tap went through the ad to the door";
        EXPECT_EQ(H().SceneState(), SceneState::Active);
    }
    // The next tap on the door is the player's own.
    ASSERT_TRUE(Tap("CafeDoor"));
    EXPECT_TRUE(E().Until([&] { return E()->Scenes().Find("UptownCafe") != nullptr; }, 240)) << "the door is dead";
}

// A window can hand over a second press with the tap that closed the ad: a touch screen's finger
// and the pointer copy the display server makes of it in the same frame, or a double click's
// second click. To the player both are the closing tap.
TEST_F(HarlemMapTest, ThePressesThatFollowTheClosingTapInItsFrameGoNoFurther) {
    ASSERT_TRUE(OpenAt(GameState::TyBarnesTask));
    auto& kit = kits::ads::AdMediation::For(*E());
    kit.Settings().headlessInterstitialSeconds = 30;
    ASSERT_TRUE(E().Until([&] { return Ads().Interstitial() && Ads().Interstitial()->IsAdReady(); }));
    Ads().showInterstitialEveryNCalls = 1;
    const struct {
        const char* how;
        int heldFrames;   // the frames the second press is held after the closing frame
        int laterFrames;  // > 0: the second press comes this many frames later, a double click's
    } seconds[] = {
        {"released in the same frame", -1, 0}, {"held into the next frames", 3, 0}, {"a double click", -1, 6}};
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.how);
        Ads().RequestInterstitial(nullptr);
        ASSERT_TRUE(E().Until([&] { return kit.InterstitialOnScreen() != nullptr; }));
        E().Frames(2);
        const engine::Vec2 door = ScreenOf("CafeDoor");
        E()->Input().MoveTo(door);
        E().Frames(1);
        E()->Input().PressAt(door);
        E()->Input().ReleaseAt(door);
        if (second.laterFrames > 0) E().Frames(second.laterFrames);
        E()->Input().PressAt(door, second.laterFrames > 0 ? 2 : 1);
        if (second.heldFrames < 0) E()->Input().ReleaseAt(door);
        E().Frames(1);
        EXPECT_EQ(kit.InterstitialOnScreen(), nullptr) << "the tap did not close the ad";
        if (second.heldFrames >= 0) {
            E().Frames(second.heldFrames);
            E()->Input().ReleaseAt(door);
            E().Frames(1);
        }
        E().Seconds(1);
        EXPECT_EQ(E()->Scenes().Find("UptownCafe"), nullptr) << "the second press went through to the door";
        EXPECT_EQ(H().SceneState(), SceneState::Active);
    }
    ASSERT_TRUE(Tap("CafeDoor"));
    EXPECT_TRUE(E().Until([&] { return E()->Scenes().Find("UptownCafe") != nullptr; }, 240)) << "the door is dead";
}

struct MapShots : DrawnPlaces {};

TEST_F(MapShots, TheCityChoiceAndTheDistrictWithTheHudAndBanner) {
    ASSERT_TRUE(Open(
        "Harlem", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); }));
    E().Seconds(1.5f);
    Shot("map_harlem");
    ASSERT_TRUE(Load("Cities"));
    E().Seconds(0.5f);
    Shot("map_cities");
}

// Under the ad banner the HUD moves down: "Choose your city" was jammed under its bar.
TEST_F(MapShots, UnderTheAdBannerTheCityChoicesTitleStaysClearOfTheHud) {
    ASSERT_TRUE(
        Open("Harlem", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::KeiTask); }));
    ASSERT_TRUE(Load("Cities"));
    Ads().ShowBanner();
    E().Seconds(1.5f);
    engine::Rect title, hud;
    ASSERT_TRUE(Here("Title"));
    ASSERT_TRUE(testing_support::WorldLabelInk(*E(), *Here("Title")->GetComponent<engine::render::WorldText>(), title));
    for (const char* name : {"HudStatus", "HudBack", "HudPhone"}) {
        ASSERT_TRUE(Here(name) && testing_support::ScreenRect(*Here(name), hud)) << name;
        EXPECT_FALSE(testing_support::Overlap(title, hud)) << name;
    }
    Shot("map_cities_ad_banner");
}

}  // namespace
