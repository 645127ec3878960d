// The gym, the market and the studio as a player first meets them while exploring the district:
// each opens under its scene name, shows its characters, the HUD and the step's banner.
#include "game/gameplay/services/NotificationController.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Gameplay::Services::NotificationController;

struct Shown {
    const char* scene;
    const char* displayName;
    std::vector<const char*> characters;
    bool bannerLater;  // the studio's banner comes a second after the place is ready
};

// Entered from the same record (only the cafe visited), each place shows the exploring banner
// with itself counted and struck through: the gym and the market at once, the studio a second
// later.
TEST_F(DrawnCityPlace, EachPlaceOpensWithItsCharactersHudAndBannerWhileExploring) {
    for (const Shown& place : {Shown{"RooftopGym", "Rooftop Gym", {"Barnes"}, false},
                               Shown{"StreetMarket", "Street Market", {"Kei"}, false},
                               Shown{"Studio12", "Studio 12", {"Deon", "Lana"}, true}}) {
        SCOPED_TRACE(place.scene);
        eng = std::make_unique<testing_support::TestEngine>(testing_support::DrawingOptions());
        Open(place.scene, [](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem);
            p.SetLocationState("UptownCafe", 2);
        });
        ASSERT_TRUE(Place()->LocationData());
        EXPECT_EQ(Place()->LocationData()->SceneName, place.scene) << "registered under its asset's scene name";
        for (const char* who : place.characters) EXPECT_TRUE(Here(who) && Here(who)->activeInHierarchy()) << who;
        auto& banner = Service<NotificationController>();
        EXPECT_EQ(banner.rootUi->anchoredPosition.x == NotificationController::xShow, !place.bannerLater);
        eng->Seconds(1);
        EXPECT_EQ(banner.rootUi->anchoredPosition.x, NotificationController::xShow);
        EXPECT_NE(banner.content->text.find("Explore Harlem and visit every place (2/4)"), std::string::npos)
            << banner.content->text;
        for (const auto& line : banner.labelMissions) {
            const std::string& text = line->text;
            const bool done = text.find("Uptown Cafe") != std::string::npos || text.find(place.displayName) != std::string::npos;
            if (text.empty()) continue;
            EXPECT_EQ(text.find("<s>") != std::string::npos, done) << text;
        }
        EXPECT_EQ(Player().GetLocationState(place.scene), 1);
        Shot(std::string("place_") + place.scene);
    }
}

TEST_F(DrawnCityPlace, BarnesOffersHisChainTaskAtTheEndOfADailyTalk) {
    Open("RooftopGym", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
        p.SetFriendLevel("barnes", 1);
    });
    ASSERT_TRUE(TapCharacter("Barnes"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(Service<DialogueController>().TaskOfferShown());
    eng->Seconds(0.5f);
    // "Cancel" right under the one task, as in a column of two: no gap for the hidden buttons.
    engine::Vec2 task, cancel;
    ASSERT_TRUE(engine::ui::UILayout::ScreenCenter(*Here("Choice0"), task));
    ASSERT_TRUE(engine::ui::UILayout::ScreenCenter(*Here("Choice3"), cancel));
    EXPECT_FALSE(Here("Choice1")->activeSelf());
    EXPECT_NEAR(cancel.y - task.y, 145 * 0.5f, 1);  // one row at the half-size screen's scale
    Shot("place_RooftopGym_offer");
}

TEST_F(DrawnCityPlace, LanasFirstTalkPointsRiseInHerOwnPopup) {
    Open("Studio12", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    ASSERT_TRUE(TapCharacter("Lana"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());  // no offer of hers before her step
    ASSERT_FALSE(Talking());
    eng->Seconds(0.6f);
    EXPECT_TRUE(Here("FriendshipLanaPoint")->activeSelf());
    Shot("place_Studio12_lana_points");
}

}  // namespace
}  // namespace city_places
