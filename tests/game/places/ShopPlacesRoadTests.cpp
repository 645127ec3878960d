// From the district's doors into the cafe, the boutique and the salon place and back out, as a
// player walks it.
#include "game/core/data/so/NPCharacter.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/BlossomSalon.h"
#include "game/gameplay/contexts/Harlem.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/contexts/VogueBoutique.h"
#include "game/gameplay/services/CameraController.h"
#include "tests/game/places/ShopPlacesFixture.h"

#include <set>
#include <string>

namespace shop_places {
namespace {

using TC::Gameplay::Contexts::Harlem;
using TC::Gameplay::Contexts::Location;

// Drives the Harlem street with real screen taps: a tap on a door must bring up the place behind
// it, and a back press sent to that place must bring the street back. A second test skips the
// street and opens two places directly, to see who stands in them and that they list no tasks.
// Each loop pass calls Start before Open and sets its own story step and place state in the
// callback given to Open.
class ShopPlacesRoad : public ShopPlacesFixture {};

TEST_F(ShopPlacesRoad, EachDoorLeadsInAndTheBackButtonLeadsOut) {
    struct Case {
        const char* door;
        const char* place;
        GameState step;
        int32_t state;
    };
    for (const Case& c : {Case{"CafeDoor", "UptownCafe", GameState::ExploreHarlem, 2},
                          Case{"BoutiqueDoor", "VogueBoutique", GameState::BuyClothes, 1},
                          Case{"SalonDoor", "BlossomSalon", GameState::VisitSalon, 1}}) {
        SCOPED_TRACE(c.place);
        Start({});
        auto* harlem = Open<Harlem>("Harlem", [&](PlayerDataManager& p) {
            // From VisitBoutique on, four other places are set to state 2 as well. VogueBoutique
            // and BlossomSalon are not among them, so the state 1 of their own cases is not
            // overwritten.
            p.SetGameState(c.step);
            p.SetLocationState(c.place, c.state);
            for (const char* visited : {"UptownCafe", "RooftopGym", "StreetMarket", "Studio12"})
                if (c.step >= GameState::VisitBoutique) p.SetLocationState(visited, 2);
        });
        ASSERT_TRUE(harlem);
        eng->Seconds(2.5f);
        auto* door = harlem->gameObject().scene().Find(c.door);
        ASSERT_NE(door, nullptr);
        ASSERT_TRUE(door->activeInHierarchy());
        auto& cam = *harlem->Kamera();
        // Only x follows the door; the camera keeps its own z. The clamp below may shift it again,
        // so the tap point is worked out from the camera after that.
        cam.transform().SetPosition({door->transform().Position().x, 0, cam.transform().Position().z});
        harlem->Get<TC::Gameplay::Services::CameraController>()->ClampToBounds();  // as a drag leaves it
        eng->Frames(2);
        eng->TapScreen(cam.WorldToScreen(door->transform().Position()));
        // Searched anew on each call, because the place comes and goes during the test; null means
        // no Location of that scene exists.
        const auto inside = [&]() -> Location* {
            for (auto* l : (*eng)->FindObjectsOfType<Location>())
                if (l->gameObject().scene().name() == c.place) return l;
            return nullptr;
        };
        ASSERT_TRUE(eng->Until([&] { return inside() && inside()->SceneState() == SceneState::Active; }, 400));
        eng->Seconds(0.5f);
        inside()->Trigger(TC::Core::System::BackPress(c.place));
        ASSERT_TRUE(eng->Until([&] { return !inside(); }, 120));
        eng->Seconds(0.5f);
        ASSERT_NE(Here<Harlem>(), nullptr);
    }
}

// Past their story the boutique and the salon have nobody to talk to and no task to offer: Maya
// only comes for her story talks, and neither place has a friend of its own.
TEST_F(ShopPlacesRoad, TheBoutiqueAndTheSalonHaveNoFriendOfTheirOwn) {
    for (const char* place : {"VogueBoutique", "BlossomSalon"}) {
        SCOPED_TRACE(place);
        Start({});
        auto* here = Open<Location>(place, [&](PlayerDataManager& p) {
            p.SetGameState(GameState::GoToQueen);
            p.SetLocationState(place, 3);
        });
        ASSERT_TRUE(here);
        std::set<std::string> people;
        // Scenes are compared by address, so a character in another loaded scene is not counted.
        // The set holds ids, so the same character found twice counts once.
        for (auto* who : (*eng)->FindObjectsOfType<TC::Gameplay::Components::NPCharacter>(true))
            if (&who->gameObject().scene() == &here->gameObject().scene() && who->Data())
                people.insert(who->Data()->Id);
        EXPECT_EQ(people, std::set<std::string>{"maya"});
        EXPECT_TRUE(here->Tasks().empty());
    }
}

}  // namespace
}  // namespace shop_places
