// The boutique's clothes popup over its test counter: free and paid buys, the buy tutorial of the
// story step BuyClothes, and the tutorial passing over what the player already owns.
#include "game/core/data/Attribute.h"
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/BoutiqueTest.h"
#include "game/gameplay/contexts/TabChange.h"
#include "game/gameplay/services/ShoppingUI.h"
#include "game/scenes/BoutiqueTestScene.h"
#include "tests/game/gameplay/LookFixture.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::Attribute;
using Core::Data::GameState;
using Gameplay::Components::ItemShop;
using Gameplay::Components::ItemState;
using Gameplay::Contexts::TabType;
using Gameplay::Services::ShoppingUI;
using Gameplay::Services::ShopTutorialState;

class ShoppingTest : public testing_support::LookFixture {
protected:
    explicit ShoppingTest(testing_support::TestEngineOptions o = {}) : LookFixture(o) {}
    void SetUp() override { BootToGame(); }

    Gameplay::Contexts::BoutiqueTest* Place() {
        auto* o = eng.Find("BoutiqueTest");
        return o ? o->GetComponent<Gameplay::Contexts::BoutiqueTest>() : nullptr;
    }
    ShoppingUI& Shop() { return *Place()->shop; }
    void OpenPopup() {
        ASSERT_TRUE(eng.TapObject("Boutique"));
        ASSERT_TRUE(eng.Until([&] { return Place() && Place()->SceneState() == Core::System::SceneState::Active; }));
        eng.Seconds(0.4f);
        ASSERT_TRUE(eng.TapObject("OpenShop"));
        eng.Seconds(0.4f);
        ASSERT_TRUE(Shop().IsShown());
    }
    ItemShop& Cell(const std::string& name) { return *eng.Find(name)->GetComponent<ItemShop>(); }
    void Buy(const std::string& cell) {
        ASSERT_TRUE(eng.TapObject(cell)) << cell;
        ASSERT_TRUE(eng.Find("DetailPanel")->activeSelf()) << cell;
        ASSERT_TRUE(eng.TapObject("BoutiqueBuy"));
    }
    bool PointsAt(const std::string& name) {
        auto& p = *Shop().pointer;
        return p.IsShown() && p.Target() == eng.Find(name);
    }
    bool Enabled(const std::string& button) { return eng.Find(button)->GetComponent<engine::ui::Button>()->interactable; }
    int Cash() { return Player().GetCurrencyAmount(Attribute::Cash); }
};

TEST_F(ShoppingTest, FreeItemsCostNothingAndPaidOnesAreChargedOnce) {
    OpenPopup();
    EXPECT_EQ(Shop().CurrentTab(), TabType::Dresses);
    ASSERT_TRUE(eng.TapObject("BoutiqueTopsTab"));
    EXPECT_EQ(Cell("Shirt_shirt_coral_tank").labelPrice->text, "FREE");
    const int cash = Cash();
    Buy("Shirt_shirt_coral_tank");
    EXPECT_EQ(Cash(), cash);
    EXPECT_TRUE(Player().HasItem("shirt_coral_tank"));
    EXPECT_EQ(Cell("Shirt_shirt_coral_tank").CurrentState(), ItemState::Bought);

    Buy("Shirt_shirt_denim_jacket");  // 180
    EXPECT_EQ(Cash(), cash - 180);
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_denim_jacket"));  // owned now: cannot be tapped
    EXPECT_FALSE(eng.Find("DetailPanel")->activeSelf());
    const auto saved = Saved();
    EXPECT_TRUE(std::any_of(saved.OwnedItems.begin(), saved.OwnedItems.end(), [](const auto& o) {
        return o.ItemID == "shirt_denim_jacket" && o.IsNew;
    }));

    // Too dear now: it can be looked at, not bought; the same for a purse emptied meanwhile.
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_mint_hoodie"));
    EXPECT_EQ(Cell("Shirt_shirt_mint_hoodie").labelPrice->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(Shop().buy->interactable);
    Shop().ClickBuy();
    EXPECT_FALSE(Player().HasItem("shirt_mint_hoodie"));
    EXPECT_EQ(Cash(), cash - 180);

    ASSERT_TRUE(eng.TapObject("BoutiqueClose"));
    eng.Seconds(0.3f);
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_TRUE(eng.Find("OpenShop")->activeInHierarchy());
}

TEST_F(ShoppingTest, TheBuyTutorialLeadsToAFreeShirtAFreeBottomAndOut) {
    Player().SetGameState(GameState::BuyClothes);
    OpenPopup();
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuyShirt);
    EXPECT_FALSE(Enabled("BoutiqueClose"));
    EXPECT_FALSE(Enabled("BoutiqueBottomsTab"));
    EXPECT_TRUE(Enabled("BoutiqueTopsTab"));
    eng.Seconds(1);
    EXPECT_TRUE(PointsAt("BoutiqueTopsTab"));
    ASSERT_TRUE(eng.TapObject("BoutiqueTopsTab"));
    eng.Seconds(1.1f);
    EXPECT_TRUE(PointsAt("Shirt_shirt_coral_tank"));
    Buy("Shirt_shirt_coral_tank");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuySkirt);
    EXPECT_TRUE(Enabled("BoutiqueBottomsTab"));
    EXPECT_FALSE(Enabled("BoutiqueTopsTab"));
    ASSERT_TRUE(eng.TapObject("BoutiqueBottomsTab"));
    eng.Seconds(1.1f);
    EXPECT_TRUE(PointsAt("Trousers_trousers_denim_shorts"));
    Buy("Trousers_trousers_denim_shorts");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    EXPECT_TRUE(PointsAt("BoutiqueClose"));
    EXPECT_TRUE(Enabled("BoutiqueDressesTab"));
    ASSERT_TRUE(eng.TapObject("BoutiqueClose"));
    EXPECT_FALSE(Shop().pointer->IsShown());
    EXPECT_FALSE(Shop().IsShown());
    // With the boutique's two free pieces the wardrobe's tutorial has two of each to choose from.
    int shirts = 0, trousers = 0;
    for (const auto& owned : Player().Data().OwnedItems) {
        shirts += owned.ItemID.rfind("shirt_", 0) == 0;
        trousers += owned.ItemID.rfind("trousers_", 0) == 0;
    }
    EXPECT_GE(shirts, 2);
    EXPECT_GE(trousers, 2);
}

TEST_F(ShoppingTest, ATutorialStageWithNothingFreeLeftIsPassedSoThePopupCanBeLeft) {
    Player().AddOwnedItem("shirt_coral_tank");  // bought on an earlier, unfinished visit
    Player().SetGameState(GameState::BuyClothes);
    OpenPopup();
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuySkirt);
    EXPECT_TRUE(Enabled("BoutiqueBottomsTab"));
    ASSERT_TRUE(eng.TapObject("BoutiqueBottomsTab"));
    Buy("Trousers_trousers_denim_shorts");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    ASSERT_TRUE(eng.TapObject("BoutiqueClose"));
    eng.Seconds(0.3f);

    Player().AddOwnedItem("trousers_denim_shorts");
    ASSERT_TRUE(eng.TapObject("OpenShop"));
    Shop().StartTutorial();  // everything free is owned: straight to the way out
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    EXPECT_TRUE(Enabled("BoutiqueClose"));
}

TEST_F(ShoppingTest, TheCurrentTabAgainDoesNothingAndTheTabsAreWhereTheTutorialLooks) {
    OpenPopup();
    const auto& tabs = Shop().tabsData;
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[1].Type, TabType::Shirts);
    EXPECT_EQ(tabs[2].Type, TabType::Trousers);
    EXPECT_EQ(Shop().tabShirt.Get(), tabs[1].Tab->Button());
    EXPECT_EQ(Shop().tabSkirt.Get(), tabs[2].Tab->Button());
    for (const auto& tab : tabs) EXPECT_NE(tab.Tab.Get(), nullptr) << tab.Title;
    int changes = 0;
    auto* ctx = Place();
    ctx->Subscribe(Core::System::EventHandler<Gameplay::Contexts::TabChange>(ctx, &changes, [&](const auto&) { ++changes; }));
    ASSERT_TRUE(eng.TapObject("BoutiqueDressesTab"));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(eng.TapObject("BoutiqueBagsTab"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(eng.Find("Dress_dress_floral_sun")->activeSelf());
}

class ShoppingScreens : public ShoppingTest {
protected:
    ShoppingScreens() : ShoppingTest(testing_support::DrawingOptions()) {}
};

TEST_F(ShoppingScreens, ThePopupAndADetail) {
    Player().AddStat(Attribute::Level, 2);
    Player().SetGameState(GameState::BuyClothes);
    OpenPopup();
    ASSERT_TRUE(eng.TapObject("BoutiqueTopsTab"));
    eng.Seconds(1.2f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "boutique_popup"));
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_silk_blouse"));
    EXPECT_TRUE(testing_support::Screenshot(eng, "boutique_detail"));
}

}  // namespace
