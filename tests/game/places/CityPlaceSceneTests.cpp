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

// The checklist's lines with the places struck through, in order.
std::vector<bool> StruckLines(const NotificationController& banner) {
    std::vector<bool> struck;
    for (const auto& line : banner.labelMissions)
        if (!line->text.empty()) struck.push_back(line->text.find("<s>") != std::string::npos);
    return struck;
}

// Entered from the same record (only the cafe visited), each place shows the exploring banner
// as it was before the entry: the gym and the market at once, the studio a second later. The
// place is marked visited on entry but counts on the banner from the end of its first talk.
TEST_F(DrawnCityPlace, EachPlaceOpensWithItsCharactersHudAndBannerWhileExploring) {
    for (const Shown& place :
         {Shown{"RooftopGym", "Rooftop Gym", {"Barnes"}, false}, Shown{"StreetMarket", "Street Market", {"Kei"}, false},
          Shown{"Studio12", "Studio 12", {"Deon", "Lana"}, true}}) {
        SCOPED_TRACE(place.scene);
        eng = std::make_unique<testing_support::TestEngine>(testing_support::DrawingOptions());
        Open(place.scene, [](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem);
            p.SetLocationState("UptownCafe", 2);
            // The places' first talks save: the places before this one are visited on file.
            for (const char* other : {"RooftopGym", "StreetMarket", "Studio12"}) p.SetLocationState(other, 0);
        });
        ASSERT_TRUE(Place()->LocationData());
        EXPECT_EQ(Place()->LocationData()->SceneName, place.scene) << "registered under its asset's scene name";
        for (const char* who : place.characters) EXPECT_TRUE(Here(who) && Here(who)->activeInHierarchy()) << who;
        auto& banner = Service<NotificationController>();
        EXPECT_EQ(banner.rootUi->anchoredPosition.x == NotificationController::xShow, !place.bannerLater);
        eng->Seconds(1);
        EXPECT_EQ(banner.rootUi->anchoredPosition.x, NotificationController::xShow);
        EXPECT_NE(banner.content->text.find("Explore Harlem and visit every place (1/4)"), std::string::npos)
            << banner.content->text;
        EXPECT_EQ(StruckLines(banner), (std::vector<bool>{true, false, false, false})) << "only the cafe is done yet";
        EXPECT_EQ(Player().GetLocationState(place.scene), 1);
        Shot(std::string("place_") + place.scene);

        ASSERT_TRUE(TapCharacter(place.characters.front()));
        ASSERT_TRUE(TalkUntilChoicesOrEnd());  // no offer before the character's chain step
        ASSERT_FALSE(Talking());
        eng->Seconds(0.5f);
        EXPECT_NE(banner.content->text.find("Explore Harlem and visit every place (2/4)"), std::string::npos)
            << banner.content->text;
        auto struck = StruckLines(banner);
        ASSERT_EQ(struck.size(), 4u);
        for (size_t i = 0; i < struck.size(); ++i) {
            const std::string& text = banner.labelMissions[i]->text;
            const bool done =
                text.find("Uptown Cafe") != std::string::npos || text.find(place.displayName) != std::string::npos;
            EXPECT_EQ(struck[i], done) << text;
        }
        Shot(std::string("place_") + place.scene + "_after_first_talk");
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
