// Item cells and tab buttons on a real canvas: taps reach the scene's bus, shop cells show their
// level, price and state, and tab buttons report their tab only when bound.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/system/BaseContext.h"
#include "game/gameplay/components/ItemEvents.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookSprites.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Tessarin::Corvantine;
using namespace Gameplay::Components;
using Core::Data::SO::Wardrobe::ClothItem;
using Gameplay::Contexts::TabType;
using testing_support::TestEngine;

// A context with nothing of its own to do: the empty override satisfies the base, and the tests
// use it purely as the event bus that cells are handed in Setup.
class BusOnly : public Core::System::BaseContext {
protected:
    void OnAllServicesReady() override {}
};

// Each test starts with one canvas, one bus and three empty lists. A cell gets the bus through
// Setup, a tap makes it publish its event, and the matching handler appends the value to shopped,
// items or colors. Tests judge a tap by what landed in those lists, not by calling the cell's
// handlers.
class ItemCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &eng->CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        bus = &eng->CreateObject("Bus").AddComponent<BusOnly>();
        // The address of each key field goes with its subscription, so three separate ints give
        // the three handlers three different keys. Their value of 0 plays no part here.
        bus->Subscribe(Core::System::EventHandler<ShopClick>(
            bus, &shopKey, [this](const ShopClick& e) { shopped.push_back(e.Item); }));
        bus->Subscribe(Core::System::EventHandler<ItemClick>(bus, &itemKey,
                                                             [this](const ItemClick& e) { items.push_back(e.Id); }));
        bus->Subscribe(Core::System::EventHandler<ColorClick>(
            bus, &colorKey, [this](const ColorClick& e) { colors.push_back(e.Color); }));
        item.Id = "shirt_test";
        item.Icon = "sprites/wardrobe/shirt_white_tee";
        item.UnlockLevel = 3;
        item.Price = {Core::Data::Attribute::Cash, 12345};
    }
    // Adds the cell under the given name and lets one frame pass before handing it back. TapObject
    // later looks the cell up by that name, so names within one test should differ.
    ItemShop& Shop(const char* name) {
        auto& cell = Scenes::AddShopCell(*canvas, name);
        eng.Frames(1);
        return cell;
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t->text; }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }

    TestEngine eng;
    // The canvas and the bus live in the engine's scene; the fixture only points at them.
    engine::GameObject* canvas = nullptr;
    BusOnly* bus = nullptr;
    ClothItem item;
    int shopKey = 0, itemKey = 0, colorKey = 0;
    // Addresses, not copies, so a test can check that the event carries the very item given to
    // Setup.
    std::vector<const ClothItem*> shopped;
    std::vector<std::string> items;
    std::vector<engine::Color> colors;
};

TEST_F(ItemCellTest, AShopCellShowsLevelAndPriceAndOnlyAnOnSaleCellCanBeTapped) {
    ItemShop& cell = Shop("Cell");
    cell.Setup(bus, item, false);
    EXPECT_EQ(Text(cell.labelLevel), "Lv. 3");
    EXPECT_EQ(Text(cell.labelPrice), "12K");  // four characters at most
    // Levels show from 1: an item for every level is a level-1 item, never "Lv. 0".
    ClothItem anyLevel = item;
    anyLevel.UnlockLevel = 0;
    cell.Setup(bus, anyLevel, false);
    EXPECT_EQ(Text(cell.labelLevel), "Lv. 1");
    // Puts the fixture's item back after the level-1 variant. The loop below expects a tap to
    // report the address of item, which would fail while the cell still held anyLevel.
    cell.Setup(bus, item, false);
    EXPECT_NE(cell.icon->sprite, nullptr);
    EXPECT_FALSE(cell.IsSelected());

    struct Case {
        ItemState state;
        bool afford;
        bool tappable;
        engine::Color price;
        bool lock;
        bool bought;
    };
    // An unaffordable item turns its price red but still reports taps, while Locked and Bought
    // stay red and silent even with afford true. All rows run on the same cell, so each also
    // proves that the previous one was undone: the lock shown in the third row must be gone in the
    // fourth.
    const Case cases[] = {{ItemState::Unlocked, true, true, {1, 1, 1, 1}, false, false},
                          {ItemState::Unlocked, false, true, {1, 0, 0, 1}, false, false},
                          {ItemState::Locked, true, false, {1, 0, 0, 1}, true, false},
                          {ItemState::Bought, true, false, {1, 0, 0, 1}, false, true}};
    for (const Case& c : cases) {
        cell.RefreshStatus(c.state, c.afford);
        eng.Frames(1);
        // Drops the taps of earlier rows, so the count below is 0 or 1 for this row alone.
        shopped.clear();
        // The tap must be delivered in the Locked and Bought rows too, so a true result does not
        // mean that the cell reacted; only the size of shopped tells that.
        ASSERT_TRUE(eng.TapObject("Cell"));
        EXPECT_EQ(shopped.size(), c.tappable ? 1u : 0u) << static_cast<int>(c.state);
        if (c.tappable) {
            EXPECT_EQ(shopped[0], &item);
        }
        EXPECT_EQ(cell.labelPrice->color, c.price) << static_cast<int>(c.state);
        EXPECT_EQ(Shown(cell.lockIcon), c.lock);
        EXPECT_EQ(Shown(cell.lockedRoot), c.lock);
        EXPECT_EQ(Shown(cell.boughtRoot), c.bought);
        EXPECT_EQ(cell.CurrentState(), c.state);
    }
}

TEST_F(ItemCellTest, AFreeCellBelowItsLevelIsOnSaleAndWhite) {
    ItemShop& offered = Shop("Offered");
    offered.Setup(bus, item, true);
    EXPECT_EQ(Text(offered.labelPrice), "FREE");
    // Being free overrides both arguments: Locked becomes Unlocked, and the price stays white
    // although afford is false.
    offered.RefreshStatus(ItemState::Locked, false);
    EXPECT_EQ(offered.CurrentState(), ItemState::Unlocked);
    EXPECT_EQ(offered.labelPrice->color, (engine::Color{1, 1, 1, 1}));
    eng.Frames(1);
    ASSERT_TRUE(eng.TapObject("Offered"));
    EXPECT_EQ(shopped.size(), 1u);

    ItemShop& later = Shop("Later");
    later.Setup(bus, item, false);
    // Making a priced cell free after Setup must match passing true to Setup. The label changes
    // from the price to FREE at once, before any RefreshStatus, and the Locked state given next
    // still leaves the button usable.
    later.SetAsFree();
    EXPECT_EQ(Text(later.labelPrice), "FREE");
    later.RefreshStatus(ItemState::Locked, false);
    EXPECT_TRUE(later.RootButton()->interactable);
}

TEST_F(ItemCellTest, WardrobeAndColourCellsAnnounceTheirValueAndPopIn) {
    auto& shirt = Scenes::AddWardrobeCell(*canvas, "Shirt");
    shirt.Setup(bus, "shirt_white_tee", engine::render::SpriteRegistry::Find("sprites/wardrobe/shirt_white_tee"), true);
    EXPECT_TRUE(Shown(shirt.newIndicator));
    EXPECT_NE(shirt.icon->sprite, nullptr);
    shirt.SetSelected(true);
    EXPECT_TRUE(shirt.IsSelected());
    auto& red = Scenes::AddColorCell(*canvas, "Red");
    // Both cells share one canvas and are tapped by position, so the colour cell is set 400 units
    // off the centre to keep the two taps apart.
    red.rect->Anchor({0.5f, 0.5f}, {0, -400}, Scenes::ColorCellSize);
    red.Setup(bus, {1, 0, 0, 1}, nullptr);
    eng.Frames(1);
    ASSERT_TRUE(eng.TapObject("Shirt"));
    ASSERT_TRUE(eng.TapObject("Red"));
    // Both taps come before the checks, so a single entry in each list shows that neither cell
    // published the other's event. The shirt was already selected when tapped, and still announced
    // itself.
    EXPECT_EQ(items, std::vector<std::string>{"shirt_white_tee"});
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0], (engine::Color{1, 0, 0, 1}));

    // The scale is 0.2 as soon as FadeIn returns, before any frame. It has not moved after 0.05 s,
    // within the 0.1 s wait, and is full size at 0.35 s, past the 0.3 s that the two arguments add
    // up to.
    shirt.FadeIn(0.2f, 0.1f);
    EXPECT_FLOAT_EQ(shirt.rect->gameObject().transform().LocalScale().x, 0.2f);
    eng.Seconds(0.05f);
    EXPECT_FLOAT_EQ(shirt.rect->gameObject().transform().LocalScale().x, 0.2f);  // still waiting
    eng.Seconds(0.3f);
    EXPECT_FLOAT_EQ(shirt.rect->gameObject().transform().LocalScale().x, 1);
}

TEST_F(ItemCellTest, ATabButtonReportsItsTabWhenBoundAndShowsItsMark) {
    auto& tab = Scenes::AddDressTab(*canvas, "ShirtsTab", "Shirts", TabType::Shirts, {0, 0}, {200, 100});
    eng.Frames(1);
    ASSERT_TRUE(eng.TapObject("ShirtsTab"));  // nothing bound: nothing happens
    std::vector<TabType> chosen;
    tab.onTabSelected = [&](TabType t) { chosen.push_back(t); };
    ASSERT_TRUE(eng.TapObject("ShirtsTab"));
    // Exactly one entry also shows that the tap made before binding was not kept and delivered
    // later.
    EXPECT_EQ(chosen, std::vector<TabType>{TabType::Shirts});
    // The callback stays bound, so the unchanged count below is due to the disabled tab alone.
    tab.SetEnable(false);
    eng.Frames(1);
    ASSERT_TRUE(eng.TapObject("ShirtsTab"));
    EXPECT_EQ(chosen.size(), 1u);

    // The reported tap did not change the picture: the tab keeps its plain sprite until
    // SetSelected is called. The tab is still disabled here, so the mark does not depend on being
    // enabled. Sprites are compared by address, which needs Find to return the same object for the
    // same name.
    auto* image = tab.gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, engine::render::SpriteRegistry::Find(Scenes::TabSprite));
    tab.SetSelected(true);
    EXPECT_EQ(image->sprite, engine::render::SpriteRegistry::Find(Scenes::TabSelectedSprite));
}

}  // namespace
