// The clothes popup of the Vogue Boutique: free and paid buys, the buy tutorial of the story
// step BuyClothes, and the tutorial passing over what the player already owns.
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/GameState.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/contexts/GeneralLocationState.h"
#include "game/gameplay/contexts/VogueBoutique.h"
#include "game/gameplay/services/ShoppingUI.h"
#include "game/gameplay/services/TabChange.h"
#include "tests/game/places/CityPlaceFixture.h"
#include "tests/support/ScreenRects.h"

#include <algorithm>

namespace city_places {
namespace {

using TC::Core::Data::Attribute;
using TC::Gameplay::Components::ItemShop;
using TC::Gameplay::Components::ItemState;
using TC::Gameplay::Contexts::TabType;
using TC::Gameplay::Contexts::VogueBoutique;
using TC::Gameplay::Services::ShoppingUI;
using TC::Gameplay::Services::ShopTutorialState;

// The boutique is opened as a place of its own, and the popup is then reached through the racks.
// Purchases are judged by the purse, the owned items and the cell's state, and where it matters by
// the saved record too.
class ShoppingTest : public CityPlaceFixture {
protected:
    explicit ShoppingTest(testing_support::TestEngineOptions o = {}) : CityPlaceFixture(std::move(o)) {}

    // The boutique after its first visit, at `step`; `more` changes the record before it opens.
    void OpenAt(GameState step, const std::function<void(PlayerDataManager&)>& more = {}) {
        Open("VogueBoutique", [&](PlayerDataManager& p) {
            p.SetGameState(step);
            // Marks the place as already visited, so the tests start from the ordinary state of
            // the boutique and not from a first visit.
            p.SetLocationState("VogueBoutique",
                               static_cast<int32_t>(TC::Gameplay::Contexts::GeneralLocationState::Visited));
            // Runs last, so a test can override the step or the location set above. An empty
            // function converts to false and is skipped.
            if (more) more(p);
        });
    }
    VogueBoutique& Boutique() { return Context<VogueBoutique>(); }
    ShoppingUI& Shop() { return *Boutique().shoppingUI; }
    // A tap on the racks, as a player opens the popup.
    void OpenPopup() {
        // The racks answer only while the place is active, so this is checked before the tap and
        // tells a scene that is not ready from a popup that fails to open.
        ASSERT_EQ(Boutique().SceneState(), SceneState::Active);
        engine::Vec2 rack;
        ASSERT_TRUE(ScreenOf("ShopRackRight", rack));
        (*eng)->Input().MoveTo(rack);
        eng->Frames(1);
        eng->TapScreen(rack);
        eng->Seconds(0.4f);
        ASSERT_TRUE(Shop().IsShown());
    }
    // Cells carry a category before the item's id: the cell "Shirt_shirt_coral_tank" sells the
    // item "shirt_coral_tank". The object must exist, as nothing here checks for null.
    ItemShop& Cell(const std::string& name) { return *eng->Find(name)->GetComponent<ItemShop>(); }
    // The cell's tab must be the current one, and the item must not be owned, or no detail opens.
    // It does not check that the purchase went through; callers do that by the purse and HasItem.
    void Buy(const std::string& cell) {
        ASSERT_TRUE(eng->TapObject(cell)) << cell;
        ASSERT_TRUE(eng->Find("DetailPanel")->activeSelf()) << cell;
        ASSERT_TRUE(eng->TapObject("BoutiqueBuy"));
    }
    // Compares the target with the very object of that name, and also requires the hand to be
    // shown, so a leftover target of a hidden hand does not count.
    bool PointsAt(const std::string& name) {
        auto& p = *Shop().pointer;
        return p.IsShown() && p.Target() == eng->Find(name);
    }
    bool Enabled(const std::string& button) {
        return eng->Find(button)->GetComponent<engine::ui::Button>()->interactable;
    }
    int Cash() { return Player().GetCurrencyAmount(Attribute::Cash); }
};

TEST_F(ShoppingTest, FreeItemsCostNothingAndPaidOnesAreChargedOnce) {
    OpenAt(GameState::GoLive);
    OpenPopup();
    // The popup opens on the dresses, which is why the tests change to another tab before they
    // touch a shirt.
    EXPECT_EQ(Shop().CurrentTab(), TabType::Dresses);
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    EXPECT_EQ(Cell("Shirt_shirt_coral_tank").labelPrice->text, "FREE");
    const int cash = Cash();
    Buy("Shirt_shirt_coral_tank");
    EXPECT_EQ(Cash(), cash);
    EXPECT_TRUE(Player().HasItem("shirt_coral_tank"));
    EXPECT_EQ(Cell("Shirt_shirt_coral_tank").CurrentState(), ItemState::Bought);

    Buy("Shirt_shirt_denim_jacket");  // 180
    EXPECT_EQ(Cash(), cash - 180);
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_denim_jacket"));  // owned now: cannot be tapped
    EXPECT_FALSE(eng->Find("DetailPanel")->activeSelf());
    // Read back from the saved record: the purchase must have been written without a separate
    // save, and the item marked as new.
    const auto saved = Saved();
    EXPECT_TRUE(std::any_of(saved.OwnedItems.begin(), saved.OwnedItems.end(),
                            [](const auto& o) { return o.ItemID == "shirt_denim_jacket" && o.IsNew; }));

    // Too dear now: it can be looked at, not bought; the same for a purse emptied meanwhile.
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_mint_hoodie"));
    EXPECT_EQ(Cell("Shirt_shirt_mint_hoodie").labelPrice->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(Shop().buy->interactable);
    // Goes past the disabled button straight to its handler, which must refuse by itself: no item
    // given and nothing charged.
    Shop().ClickBuy();
    EXPECT_FALSE(Player().HasItem("shirt_mint_hoodie"));
    EXPECT_EQ(Cash(), cash - 180);

    ASSERT_TRUE(eng->TapObject("BoutiqueClose"));
    eng->Seconds(0.3f);
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_EQ(Boutique().SceneState(), SceneState::Active);  // the racks answer again
}

// Denim jacket is used because it covers both cases of a bonus: charm has a value, while beauty
// and talent are zero and must read "0", not blank.
TEST_F(ShoppingTest, TheDetailShowsTheItemsNamePriceBonusesAndThemes) {
    OpenAt(GameState::GoLive);
    OpenPopup();
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_denim_jacket"));
    ASSERT_TRUE(eng->Find("DetailPanel")->activeSelf());
    const auto text = [&](const char* name) { return eng->Find(name)->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(text("DetailName"), "Denim jacket");
    EXPECT_EQ(text("DetailPrice"), "180");
    EXPECT_EQ(text("DetailCharm"), "2");
    EXPECT_EQ(text("DetailBeauty"), "0");
    EXPECT_EQ(text("DetailTalent"), "0");
    const std::string tags[] = {text("Tag0"), text("Tag1")};
    const std::string themes[] = {"Street", "Edgy"};
    // Compared without regard to order, so the pills may show the two themes either way round.
    EXPECT_TRUE(std::is_permutation(std::begin(tags), std::end(tags), std::begin(themes)))
        << tags[0] << ", " << tags[1];
    EXPECT_FALSE(eng->Find("Tag2")->activeSelf());  // two themes, the third pill hidden
    // The picture is found by the item's id under the wardrobe's sprites, so the detail must show
    // that item's own sprite and not one left from another.
    EXPECT_EQ(eng->Find("DetailIcon")->GetComponent<engine::ui::Image>()->sprite,
              engine::render::SpriteRegistry::Get("sprites/wardrobe/shirt_denim_jacket"));
}

// A failed save does not undo the purchase: the charge, the ownership and the cell's state all
// hold in memory, and the next save that works writes them.
TEST_F(ShoppingTest, APaidItemWhoseSaveFailsIsChargedOnceAndShownBought) {
    OpenAt(GameState::GoLive);
    OpenPopup();
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    const int cash = Cash();
    // A directory takes the name that the save's temporary file needs, so the file cannot be
    // created. The child inside keeps a plain remove from clearing the directory away.
    const auto blocker = eng->DataDir() / "Saves" / "player.json.tmp";
    std::filesystem::create_directories(blocker / "blocker");  // every save fails, as on a full disk
    Buy("Shirt_shirt_denim_jacket");                           // 180
    EXPECT_EQ(Cash(), cash - 180);
    EXPECT_TRUE(Player().HasItem("shirt_denim_jacket"));
    EXPECT_EQ(Cell("Shirt_shirt_denim_jacket").CurrentState(), ItemState::Bought);
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_denim_jacket"));
    EXPECT_FALSE(eng->Find("DetailPanel")->activeSelf());
    // The detail is closed by now, but its handler can still be called; the item is owned, so it
    // must not be charged again.
    Shop().ClickBuy();  // a second tap on the buy button of the same detail
    EXPECT_EQ(Cash(), cash - 180);
    // The directory is not empty, so it has to be removed with everything in it before a save can
    // work again.
    std::filesystem::remove_all(blocker);
    Player().SaveData();  // the next save that succeeds holds it
    const auto saved = Saved();
    EXPECT_TRUE(std::any_of(saved.OwnedItems.begin(), saved.OwnedItems.end(),
                            [](const auto& o) { return o.ItemID == "shirt_denim_jacket"; }));
}

// The place's HUD is hidden under the popup, and prices had no mark: the popup shows the purse
// and each price its currency; "OWNED" hides the price under it.
TEST_F(ShoppingTest, ThePopupShowsThePurseAndEachPricesCurrency) {
    OpenAt(GameState::GoLive, [](PlayerDataManager& p) { p.AddStat(Attribute::Gems, 1234); });
    OpenPopup();
    ASSERT_TRUE(eng->Find("PurseCash") && eng->Find("PurseGems"));
    // Both purses have a child called "Amount", so it is looked up under the named purse and not
    // in the whole scene.
    const auto text = [&](const char* name) {
        return eng->Find(name)->Find("Amount")->GetComponent<engine::ui::Text>()->text;
    };
    // Held amounts read as the HUD reads them: never rounded up past what is held (1234 gems: "1.2K").
    EXPECT_EQ(text("PurseCash"), TC::Core::Utilities::NumberUtils::FormatAmount(Cash(), 4));
    // Formats what the player really holds instead of a fixed text, so gems owned before the 1234
    // were added do not break the check.
    EXPECT_EQ(text("PurseGems"),
              TC::Core::Utilities::NumberUtils::FormatAmount(Player().GetCurrencyAmount(Attribute::Gems), 4));
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    // The mark keeps one sprite per currency, indexed by the value of the Attribute, so the order
    // of that list has to follow the enum.
    const auto* cashSprite = Cell("Shirt_shirt_denim_jacket").priceMark->sprites[static_cast<size_t>(Attribute::Cash)];
    // Must not be null, or the comparison below would also pass with a mark that shows no picture
    // at all.
    ASSERT_TRUE(cashSprite);
    EXPECT_TRUE(Cell("Shirt_shirt_denim_jacket").priceMark->gameObject().activeInHierarchy());
    EXPECT_EQ(Cell("Shirt_shirt_denim_jacket").priceMark->image->sprite, cashSprite);
    EXPECT_FALSE(Cell("Shirt_shirt_coral_tank").priceMark->gameObject().activeInHierarchy());  // "FREE"
    // A price in gems carries the gem.
    auto& cell = Cell("Shirt_shirt_mint_hoodie");
    // A copy gets the new price, so the item the cell was built from keeps its own.
    TC::Core::Data::SO::Wardrobe::ClothItem gemmed = *cell.Item();
    gemmed.Price = {Attribute::Gems, 30};
    cell.Setup(&Boutique(), gemmed, false);
    EXPECT_EQ(cell.priceMark->image->sprite, cell.priceMark->sprites[static_cast<size_t>(Attribute::Gems)]);
    // The detail must take its currency from the item the cell holds now, not from the one it was
    // first set up with.
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_mint_hoodie"));
    ASSERT_TRUE(Shop().detail.detailPriceMark->gameObject().activeInHierarchy());
    EXPECT_EQ(Shop().detail.detailPriceMark->image->sprite,
              cell.priceMark->sprites[static_cast<size_t>(Attribute::Gems)]);
    Shop().HideDetail();

    // Bought: the purse follows, and the opaque badge covers the price row.
    const int cash = Cash();
    Buy("Shirt_shirt_denim_jacket");
    EXPECT_EQ(text("PurseCash"), TC::Core::Utilities::NumberUtils::FormatNumber(cash - 180, 4));
    Buy("Shirt_shirt_coral_tank");
    auto& owned = Cell("Shirt_shirt_coral_tank");
    ASSERT_TRUE(owned.boughtRoot->activeInHierarchy());
    // Full opacity matters because the price row stays underneath; a translucent badge would let
    // it show through.
    EXPECT_EQ(owned.boughtRoot->GetComponent<engine::ui::Image>()->color.a, 1.0f);
    engine::Rect badge, price;
    ASSERT_TRUE(testing_support::ScreenRect(*owned.boughtRoot, badge));
    ASSERT_TRUE(testing_support::ScreenRect(owned.labelPrice->gameObject(), price));
    // The badge must contain the price on all four sides. Across, a price from 100 to 140 fits a
    // badge from 90 to 150, while a badge that ends at 130 would leave the last digits in sight.
    EXPECT_LE(badge.x, price.x);
    EXPECT_GE(badge.x + badge.w, price.x + price.w);
    EXPECT_LE(badge.y, price.y);
    EXPECT_GE(badge.y + badge.h, price.y + price.h);
}

// The tutorial walks through BuyShirt, BuySkirt and Back. The first two stages each open the tab
// they need and lock the other one; the way out is barred at the start and is what the hand points
// at in the end.
TEST_F(ShoppingTest, TheBuyTutorialLeadsToAFreeShirtAFreeBottomAndOut) {
    OpenAt(GameState::BuyClothes);
    OpenPopup();
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuyShirt);
    EXPECT_FALSE(Enabled("BoutiqueClose"));
    EXPECT_FALSE(Enabled("BoutiqueBottomsTab"));
    EXPECT_TRUE(Enabled("BoutiqueTopsTab"));
    eng->Seconds(1);
    EXPECT_TRUE(PointsAt("BoutiqueTopsTab"));
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    // The hand gets a little over a second to settle on the cell after the tab has changed;
    // checking right after the tap could find it still on its way.
    eng->Seconds(1.1f);
    EXPECT_TRUE(PointsAt("Shirt_shirt_coral_tank"));
    Buy("Shirt_shirt_coral_tank");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuySkirt);
    EXPECT_TRUE(Enabled("BoutiqueBottomsTab"));
    EXPECT_FALSE(Enabled("BoutiqueTopsTab"));
    ASSERT_TRUE(eng->TapObject("BoutiqueBottomsTab"));
    eng->Seconds(1.1f);
    EXPECT_TRUE(PointsAt("Trousers_trousers_denim_shorts"));
    Buy("Trousers_trousers_denim_shorts");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    EXPECT_TRUE(PointsAt("BoutiqueClose"));
    // Dresses belong to neither buying stage, so this tab answering shows that the locks on the
    // tabs are lifted at the last stage.
    EXPECT_TRUE(Enabled("BoutiqueDressesTab"));
    ASSERT_TRUE(eng->TapObject("BoutiqueClose"));
    // Checked without a wait: closing the popup must take the hand and the popup away at once.
    EXPECT_FALSE(Shop().pointer->IsShown());
    EXPECT_FALSE(Shop().IsShown());
    // With the boutique's two free pieces the wardrobe's tutorial has two of each to choose from.
    int shirts = 0, trousers = 0;
    for (const auto& owned : Player().Data().OwnedItems) {
        // rfind with position 0 matches only at the start, so this is a prefix test whose true or
        // false is added as 1 or 0: "shirt_coral_tank" adds one to the shirts and nothing to the
        // trousers.
        shirts += owned.ItemID.rfind("shirt_", 0) == 0;
        trousers += owned.ItemID.rfind("trousers_", 0) == 0;
    }
    EXPECT_GE(shirts, 2);
    EXPECT_GE(trousers, 2);
}

TEST_F(ShoppingTest, ATutorialStageWithNothingFreeLeftIsPassedSoThePopupCanBeLeft) {
    OpenAt(GameState::BuyClothes,
           [](PlayerDataManager& p) { p.AddOwnedItem("shirt_coral_tank"); });  // bought on an earlier, unfinished visit
    OpenPopup();
    // The only stage passed is the one with nothing left to take: the free shirt is owned, so the
    // tutorial begins at the skirt. Waiting for a shirt would keep the player locked in.
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::BuySkirt);
    EXPECT_TRUE(Enabled("BoutiqueBottomsTab"));
    ASSERT_TRUE(eng->TapObject("BoutiqueBottomsTab"));
    Buy("Trousers_trousers_denim_shorts");
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    ASSERT_TRUE(eng->TapObject("BoutiqueClose"));
    eng->Seconds(0.3f);
    EXPECT_FALSE(Shop().IsShown());

    Shop().SetVisibility(true);
    // Shown and started directly, without the racks. With both free pieces owned, a single call
    // has to pass two stages and unlock the way out.
    Shop().StartTutorial();  // everything free is owned: straight to the way out
    EXPECT_EQ(Shop().TutorState(), ShopTutorialState::Back);
    EXPECT_TRUE(Enabled("BoutiqueClose"));
}

// The tutorial reaches its tabs through tabShirt and tabSkirt, separate from the tab list. Both
// must name the same buttons, or the hand would lead to a tab that does not show the wanted items.
TEST_F(ShoppingTest, TheCurrentTabAgainDoesNothingAndTheTabsAreWhereTheTutorialLooks) {
    OpenAt(GameState::GoLive);
    OpenPopup();
    const auto& tabs = Shop().tabsData;
    // Stops the test before the fixed indexes below could read past the end of a shorter list.
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[1].Type, TabType::Shirts);
    EXPECT_EQ(tabs[2].Type, TabType::Trousers);
    EXPECT_EQ(Shop().tabShirt.Get(), tabs[1].Tab->Button());
    EXPECT_EQ(Shop().tabSkirt.Get(), tabs[2].Tab->Button());
    for (const auto& tab : tabs) EXPECT_NE(tab.Tab.Get(), nullptr) << tab.Title;
    int changes = 0;
    auto* ctx = Place();
    ctx->Subscribe(TC::Core::System::EventHandler<TC::Gameplay::Contexts::TabChange>(ctx, &changes,
                                                                                     [&](const auto&) { ++changes; }));
    // Dresses is the tab the popup opened on, so tapping it must raise no event; the bags after it
    // must raise exactly one.
    ASSERT_TRUE(eng->TapObject("BoutiqueDressesTab"));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(eng->TapObject("BoutiqueBagsTab"));
    EXPECT_EQ(changes, 1);
    // The event alone is not enough: the cells of the tab just left have to disappear as well.
    EXPECT_FALSE(eng->Find("Dress_dress_floral_sun")->activeSelf());
}

class ShoppingScreens : public ShoppingTest {
protected:
    ShoppingScreens() : ShoppingTest(testing_support::DrawingOptions()) {}
};

TEST_F(ShoppingScreens, ThePopupAndADetail) {
    OpenAt(GameState::BuyClothes, [](PlayerDataManager& p) { p.AddStat(Attribute::Level, 2); });
    OpenPopup();
    ASSERT_TRUE(eng->TapObject("BoutiqueTopsTab"));
    // Long enough after the change of tab for the tutorial's hand to have reached the free shirt,
    // so the picture includes it.
    eng->Seconds(1.2f);
    EXPECT_TRUE(testing_support::Screenshot(*eng, "boutique_popup"));
    ASSERT_TRUE(eng->TapObject("Shirt_shirt_silk_blouse"));
    EXPECT_TRUE(testing_support::Screenshot(*eng, "boutique_detail"));
}

}  // namespace
}  // namespace city_places
