// The gym, the market and the studio as a player first meets them while exploring the district:
// each opens under its scene name, shows its characters, the HUD and the step's banner.
#include "game/gameplay/services/NotificationController.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Gameplay::Services::NotificationController;

struct Shown {
    const char* scene;
    std::vector<const char*> characters;
    float bannerAfter;  // seconds after the place is ready
};

TEST_F(DrawnCityPlace, EachPlaceOpensWithItsCharactersHudAndBannerWhileExploring) {
    for (const Shown& place : {Shown{"RooftopGym", {"Barnes"}, 0}, Shown{"StreetMarket", {"Kei"}, 0},
                               Shown{"Studio12", {"Deon", "Lana"}, 1}}) {
        SCOPED_TRACE(place.scene);
        eng = std::make_unique<testing_support::TestEngine>(testing_support::DrawingOptions());
        Open(place.scene, [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
        ASSERT_TRUE(Place()->LocationData());
        EXPECT_EQ(Place()->LocationData()->SceneName, place.scene) << "registered under its asset's scene name";
        for (const char* who : place.characters) EXPECT_TRUE(Here(who) && Here(who)->activeInHierarchy()) << who;
        eng->Seconds(place.bannerAfter + 0.5f);
        auto& banner = Service<NotificationController>();
        EXPECT_EQ(banner.rootUi->anchoredPosition.x, NotificationController::xShow);
        // Counted before this place is marked visited.
        EXPECT_NE(banner.content->text.find("Explore Harlem and visit every place (0/4)"), std::string::npos)
            << banner.content->text;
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
