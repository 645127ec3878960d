// The boutique's story: the first visit's chain with the rival, a visit cut short replaying it,
// the free clothes that open the way to the salon, and the popup's closing by the step at close.
#include "game/gameplay/components/ItemShop.h"
#include "game/gameplay/contexts/VogueBoutique.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/ShoppingUI.h"
#include "tests/game/places/ShopPlacesFixture.h"
#include "tests/support/ScreenRects.h"

#include <algorithm>

namespace shop_places {
namespace {

using TC::Gameplay::Contexts::VogueBoutique;
using TC::Gameplay::Services::DialogueController;
using TC::Gameplay::Services::ShoppingUI;

class Boutique : public ShopPlacesFixture {
protected:
    VogueBoutique* OpenAt(GameState step, int32_t state) {
        return Open<VogueBoutique>("VogueBoutique", [&](PlayerDataManager& p) {
            p.SetGameState(step);
            p.SetLocationState("VogueBoutique", state);
        });
    }
    VogueBoutique& Place() { return *Here<VogueBoutique>(); }
    DialogueController& Dialogue() { return *Place().Get<DialogueController>(); }
    ShoppingUI& Shop() { return *Place().shoppingUI.Get(); }
    bool Shown(const std::string& name) {
        auto* o = Place().gameObject().scene().Find(name);
        return o && o->activeInHierarchy();
    }
    int32_t SavedState() {
        for (const auto& s : Saved().LocationStates)
            if (s.Id == "VogueBoutique") return s.State;
        return -1;
    }
    bool Talking(const std::string& id) {
        return eng->Until(
                   [&] {
                       return Dialogue().gameObject().activeInHierarchy() &&
                              Dialogue().State() != TC::Gameplay::Services::ScrollState::idle;
                   },
                   240) &&
               Dialogue().currentDialogue && Dialogue().currentDialogue->Id == id;
    }
    void CloseShop() {
        Shop().SetVisibility(false);
        eng->Seconds(0.5f);
    }
};

TEST_F(Boutique, TheFirstVisitBringsInTheRivalAndIsDoneOnlyWhenItsLastTalkEnds) {
    ASSERT_TRUE(OpenAt(GameState::VisitBoutique, 0));
    EXPECT_FALSE(Shown("HudBack"));
    EXPECT_FALSE(Shown("Reina"));
    ASSERT_TRUE(Talking("boutique_shop"));
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    eng->Seconds(1.2f);
    EXPECT_TRUE(Shown("Reina"));
    ASSERT_TRUE(Talking("boutique_first_rey"));

    // Cut short here: nothing is saved as visited and the next entry plays the chain again.
    Restart();
    ASSERT_TRUE(Open<VogueBoutique>("VogueBoutique"));
    EXPECT_EQ(Place().LocationState(), TC::Gameplay::Contexts::GeneralLocationState::Unvisited);
    ASSERT_TRUE(Talking("boutique_shop"));
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    eng->Seconds(1.6f);
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    eng->Seconds(1.6f);
    EXPECT_FALSE(Shown("Reina"));
    ASSERT_TRUE(Talking("boutique_after_rey"));
    EXPECT_EQ(SavedState(), 0);
    ASSERT_TRUE(PlayDialogue(Dialogue()));

    EXPECT_EQ(Step(), GameState::BuyClothes);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::BuyClothes));
    EXPECT_EQ(SavedState(), 1);
    const auto& rivals = Saved().Rivals;
    EXPECT_TRUE(std::any_of(rivals.begin(), rivals.end(), [](const auto& r) { return r.Id == "reina"; }));
    EXPECT_EQ(Place().SceneState(), SceneState::Active);
    EXPECT_FALSE(Shown("HudBack"));  // still hidden until the talk that sends to the salon
}

TEST_F(Boutique, TheFreeShirtAndTrousersOpenTheWayToTheSalon) {
    ASSERT_TRUE(OpenAt(GameState::BuyClothes, 1));
    ASSERT_EQ(Place().freeItems.size(), 2u);
    // A tap on the racks opens the popup with its buy tutorial.
    auto* rack = Place().gameObject().scene().Find("ShopRackRight");
    ASSERT_NE(rack, nullptr);
    eng->TapScreen(Place().Kamera()->WorldToScreen(rack->transform().Position()));
    eng->Seconds(0.5f);
    EXPECT_EQ(Shop().TutorState(), TC::Gameplay::Services::ShopTutorialState::BuyShirt);
    EXPECT_TRUE(Shop().IsShown());
    EXPECT_EQ(Place().SceneState(), SceneState::Inactive);
    CloseShop();
    EXPECT_EQ(Step(), GameState::BuyClothes);  // nothing owned yet: the step stays

    for (const auto* item : Place().freeItems) Player().AddOwnedItem(item->Id);
    Place().OpenShop();
    eng->Seconds(0.5f);
    CloseShop();
    EXPECT_EQ(Step(), GameState::VisitSalon);
    EXPECT_EQ(Saved().GameState, static_cast<int32_t>(GameState::VisitSalon));
    ASSERT_TRUE(Talking("boutique_salon"));
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    EXPECT_TRUE(Shown("HudBack"));
    EXPECT_TRUE(Shown("HudPhone"));

    // Closed again in the same visit, now at VisitSalon: the shop's rule, no second talk.
    Place().OpenShop();
    eng->Seconds(0.5f);
    CloseShop();
    EXPECT_EQ(Step(), GameState::VisitSalon);
    EXPECT_EQ(Dialogue().State(), TC::Gameplay::Services::ScrollState::idle);
    EXPECT_EQ(Place().SceneState(), SceneState::Active);
}

TEST_F(Boutique, AfterTheClothesMayaHasGoneAndTheRivalOnlyCameForTheFirstVisit) {
    ASSERT_TRUE(OpenAt(GameState::VisitSalon, 1));
    EXPECT_FALSE(Shown("Maya"));
    EXPECT_FALSE(Shown("Reina"));
    EXPECT_TRUE(Shown("HudBack"));
}

// The free items' refresh stopped the first tab's pop-in halfway: its cells stayed a fifth of
// their size until another tab was shown.
TEST_F(Boutique, ThePopupOpensWithTheFirstTabsCellsAtFullSize) {
    ASSERT_TRUE(OpenAt(GameState::VisitSalon, 1));
    Shop().SetVisibility(true);
    eng->Seconds(1);
    size_t shown = 0;
    for (auto* cell : (*eng)->FindObjectsOfType<TC::Gameplay::Components::ItemShop>()) {
        if (!cell->gameObject().activeInHierarchy()) continue;
        ++shown;
        EXPECT_FLOAT_EQ(cell->gameObject().transform().LocalScale().x, 1) << cell->gameObject().name();
    }
    EXPECT_GT(shown, 0u);
}

class DrawnBoutique : public ShopPlacesFixture {
protected:
    DrawnBoutique() : ShopPlacesFixture(true) {}
};

TEST_F(DrawnBoutique, TheBoutiqueWithItsRacksHudAndBanner) {
    ASSERT_TRUE(Open<VogueBoutique>("VogueBoutique", [](PlayerDataManager& p) {
        p.SetGameState(GameState::BuyClothes);
        p.SetLocationState("VogueBoutique", 1);
    }));
    eng->Seconds(1.5f);
    Shot("place_boutique");
}

// The tutorial's hand used to hang over the lower half of the free cell, its "FREE" price.
TEST_F(DrawnBoutique, TheTutorialHandPointsUpAtTheFreeShirtAndLeavesItsPriceInSight) {
    auto* boutique = Open<VogueBoutique>("VogueBoutique", [](PlayerDataManager& p) {
        p.SetGameState(GameState::BuyClothes);
        p.SetLocationState("VogueBoutique", 1);
    });
    ASSERT_TRUE(boutique);
    boutique->OpenShop();
    eng->Seconds(0.5f);
    auto& shop = *boutique->shoppingUI.Get();
    shop.tabShirt->Click();
    eng->Seconds(1.5f);
    auto& hand = shop.pointer->gameObject();
    ASSERT_TRUE(shop.pointer->IsShown());
    auto* cell = shop.pointer->Target();
    ASSERT_TRUE(cell);
    auto* price = cell->GetComponent<TC::Gameplay::Components::ItemShop>()->labelPrice.Get();
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text, "FREE");
    engine::Rect handRect, priceRect, cellRect;
    ASSERT_TRUE(testing_support::ScreenRect(hand, handRect));
    ASSERT_TRUE(testing_support::ScreenRect(price->gameObject(), priceRect));
    ASSERT_TRUE(testing_support::ScreenRect(*cell, cellRect));
    EXPECT_FALSE(testing_support::Overlap(handRect, priceRect));
    EXPECT_NEAR(handRect.y, cellRect.y + cellRect.h, 1);  // the fingertip on the cell's lower edge
    Shot("places/boutique_tutorial_free_shirt");
}

TEST_F(DrawnBoutique, TheRivalWalksInOnTheFirstVisit) {
    auto* boutique =
        Open<VogueBoutique>("VogueBoutique", [](PlayerDataManager& p) { p.SetGameState(GameState::VisitBoutique); });
    ASSERT_TRUE(boutique);
    auto& talk = *boutique->Get<DialogueController>();
    eng->Seconds(0.5f);
    ASSERT_TRUE(PlayDialogue(talk));
    eng->Seconds(2.5f);
    Shot("place_boutique_rival");
}

}  // namespace
}  // namespace shop_places
