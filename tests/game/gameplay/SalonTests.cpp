// The hair salon opened on top of the title screen: styles locked by level, tried on with a
// colour, bought once (the story's free style never charged) or put back by the HUD's back button.
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/Salon.h"
#include "game/gameplay/services/SalonUI.h"
#include "tests/game/gameplay/LookFixture.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Files.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SkeletonBounds.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::Attribute;
using Core::Data::GameState;
using Gameplay::Components::ItemShop;
using Gameplay::Components::ItemState;
using Gameplay::Contexts::Salon;
using Gameplay::Services::SalonUI;

// The colour cells are numbered from zero, so Color_3 is the one that must give this value. Each
// byte is divided by 255 because colour channels run from 0 to 1.
constexpr engine::Color Red{0xA8 / 255.0f, 0x32 / 255.0f, 0x2D / 255.0f, 1};  // the palette's fourth colour

// Two avatars matter here: SalonAvatar() is the preview inside the salon, HumanIn("Avatar") the
// one shown in the game after leaving. A try-on is checked on the first, and what a purchase or a
// cancel left behind on the second and in the saved record.
class SalonTest : public testing_support::LookFixture {
protected:
    explicit SalonTest(testing_support::TestEngineOptions o = {}) : LookFixture(o) {}
    void SetUp() override { BootToGame(); }

    // Null while the salon is not loaded, which is what OpenSalon and BackToGame poll for. It is
    // looked up afresh on each call because the salon comes and goes within one test.
    Salon* Scene() {
        auto* o = eng.Find("HairSalon");
        return o ? o->GetComponent<Salon>() : nullptr;
    }
    // Has no null check, so it may be called only while the salon is open.
    SalonUI& Screen() { return *eng.Find("HairSalon")->GetComponent<SalonUI>(); }
    void OpenSalon() {
        ASSERT_TRUE(title_screen::OpenOnTitle(eng, "HairSalon"));
        ASSERT_TRUE(eng.Until([&] { return Scene() && Scene()->SceneState() == Core::System::SceneState::Active; }));
        eng.Seconds(0.5f);
    }
    // The salon being gone is not enough: the game's avatar must exist and be animating again
    // before a test reads what it wears.
    void BackToGame() {
        ASSERT_TRUE(
            eng.Until([&] { return !Scene() && HumanIn("Avatar") && HumanIn("Avatar")->anim->isActiveAndEnabled(); }));
        eng.Seconds(0.5f);
    }
    // The salon's own HUD back button.
    void TapHudBack() {
        engine::Vec2 p;
        // Searched within the salon's scene and not through eng.Find, since the title screen stays
        // loaded underneath.
        auto* back = eng->Scenes().Find("HairSalon")->Find("HudBack");
        ASSERT_TRUE(back && engine::ui::UILayout::ScreenCenter(*back, p));
        eng.TapScreen(p);
    }
    ItemShop& Cell(const std::string& id) { return *eng.Find(id)->GetComponent<ItemShop>(); }
    // Needs a style that is neither locked nor owned: for those the tap leaves the detail closed,
    // and the panel check fails here.
    void TryOn(const std::string& id) {
        ASSERT_TRUE(eng.TapObject(id)) << id;
        ASSERT_TRUE(eng.Find("DetailPanel")->activeSelf());
        ASSERT_TRUE(eng.TapObject("TryOn"));
        eng.Seconds(0.2f);
    }
    Human& SalonAvatar() { return *Scene()->Get<Human>(); }
    int Cash() { return Player().GetCurrencyAmount(Attribute::Cash); }
    // Tells which object the hand is set on, not whether the hand can be seen; it stays true while
    // a covered target has faded the hand out.
    bool PointsAt(const std::string& name) {
        auto& p = *Screen().pointer;
        return p.IsShown() && p.Target() == eng.Find(name);
    }
};

TEST_F(SalonTest, StylesOpenAtTheirShownLevelAndOwnedOnesCannotBeTapped) {
    OpenSalon();
    EXPECT_EQ(Cell("hair_curly_puff").CurrentState(), ItemState::Locked);  // level 1 is shown as 2
    EXPECT_EQ(Cell("hair_side_braid").CurrentState(), ItemState::Unlocked);
    EXPECT_EQ(Cell("hair_long_waves").CurrentState(), ItemState::Bought);
    // The tap itself reaches the locked cell and succeeds; the proof of the lock is that no detail
    // opens.
    ASSERT_TRUE(eng.TapObject("hair_curly_puff"));
    EXPECT_FALSE(eng.Find("DetailPanel")->activeSelf());
    TapHudBack();
    BackToGame();
    // One level is enough, as the style asks for stored level 1. The salon is left and opened
    // again before the cell's state is read.
    Player().AddStat(Attribute::Level, 1);
    OpenSalon();
    EXPECT_EQ(Cell("hair_curly_puff").CurrentState(), ItemState::Unlocked);
    EXPECT_EQ(Screen().HairItems().size(), Scene()->Hairs().size());
}

TEST_F(SalonTest, LeavingWithoutBuyingPutsTheLookBackAndSavesNothing) {
    // Brings the file up to date first, so that any difference found afterwards comes from the
    // visit to the salon.
    Player().SaveData();
    const auto before = Saved();
    OpenSalon();
    TryOn("hair_pixie_cut");
    ASSERT_TRUE(eng.TapObject("ColoursPage"));
    ASSERT_TRUE(eng.TapObject("Color_3"));
    // Proves that the preview really changed; without these checks, finding the old look after
    // leaving would say nothing.
    EXPECT_EQ(SalonAvatar().WornOn("hair_front"), "hair_pixie_cut");
    EXPECT_TRUE(SalonAvatar().IsWearingHairColor(Red));
    EXPECT_TRUE(eng.Find("Color_3")->GetComponent<Gameplay::Components::ItemColor>()->IsSelected());
    TapHudBack();
    BackToGame();
    const auto after = Saved();
    EXPECT_EQ(after.Outfit, before.Outfit);
    EXPECT_EQ(after.HairColor, before.HairColor);
    EXPECT_EQ(HumanIn("Avatar")->WornOn("hair_front"), "hair_long_waves");
}

// The colour is picked before the style, so the tint has to survive the change of hair as well as
// the purchase.
TEST_F(SalonTest, BuyingChargesOnceKeepsTheTintAndLeaves) {
    OpenSalon();
    ASSERT_TRUE(eng.TapObject("ColoursPage"));
    ASSERT_TRUE(eng.TapObject("Color_3"));
    ASSERT_TRUE(eng.TapObject("StylesPage"));
    const int cash = Cash();
    TryOn("hair_pixie_cut");  // 150
    EXPECT_TRUE(Screen().purchaseBtn->interactable);
    EXPECT_TRUE(Cell("hair_pixie_cut").IsSelected());
    ASSERT_TRUE(eng.TapObject("Purchase"));
    ASSERT_TRUE(eng.TapObject("Purchase"));  // a second tap while it fades out
    BackToGame();
    EXPECT_EQ(Cash(), cash - 150);
    const auto saved = Saved();
    // Counts the entries instead of searching for one, so a second tap that added the style twice
    // would show.
    EXPECT_EQ(std::count(saved.Outfit.begin(), saved.Outfit.end(), "hair_pixie_cut"), 1);
    EXPECT_EQ(saved.HairColor, Red);
    EXPECT_TRUE(Player().HasItem("hair_pixie_cut"));
    EXPECT_EQ(HumanIn("Avatar")->WornOn("hair_front"), "hair_pixie_cut");  // shown on return
    // The tint is checked in the saved record and again on the slot the game's avatar draws, as
    // either could be right without the other.
    EXPECT_EQ(HumanIn("Avatar")->anim->SlotColor("hair_front"), Red);
}

// A purchase whose save fails still leaves the salon, charged once, with the style owned.
TEST_F(SalonTest, WithSavesFailingBuyingStillChargesOnceAndLeaves) {
    // Saving is blocked only once the salon is open, so the boot and the opening run normally and
    // the purchase is what meets the failure.
    OpenSalon();
    testing_support::BlockSaves(eng.DataDir());
    const int cash = Cash();
    TryOn("hair_pixie_cut");  // 150
    ASSERT_TRUE(eng.TapObject("Purchase"));
    ASSERT_TRUE(eng.TapObject("Purchase"));
    BackToGame();
    EXPECT_EQ(Cash(), cash - 150);
    EXPECT_TRUE(Player().HasItem("hair_pixie_cut"));
    // The failure must not pass silently: the player is told that progress is not being kept.
    EXPECT_NE(game_run::SaveNoticeText(eng).find("Progress cannot be saved"), std::string::npos);
}

TEST_F(SalonTest, AStyleNoLongerAffordableWhenBoughtIsRefused) {
    OpenSalon();
    TryOn("hair_side_braid");  // 320 of the 200 the game starts with
    EXPECT_FALSE(Screen().purchaseBtn->interactable);
    // 200 + 200 = 400 covers the price of 320, so trying the style on again must enable the
    // button.
    Player().AddStat(Attribute::Cash, 200);
    TryOn("hair_side_braid");
    ASSERT_TRUE(Screen().purchaseBtn->interactable);
    Player().AddStat(Attribute::Cash, -300);  // spent elsewhere in the meantime
    // Called directly with 400 - 300 = 100 left, so the purchase has to check the purse itself and
    // cannot lean on the state the button had when the style was tried on.
    Scene()->PurchaseHair();
    eng.Seconds(0.5f);
    EXPECT_EQ(Cash(), 100);
    EXPECT_FALSE(Player().HasItem("hair_side_braid"));
    EXPECT_NE(Scene(), nullptr);  // still in the salon
    EXPECT_FALSE(Screen().purchaseBtn->interactable);
}

TEST_F(SalonTest, TheStorysFreeStyleIsLedToAndNeverCharged) {
    // Takes the whole starting purse of 200, so any charge for the free style, however small,
    // could not be paid.
    Player().AddStat(Attribute::Cash, -200);  // nothing to pay with
    Player().SetGameState(GameState::VisitSalon);
    OpenSalon();
    const auto* free = Scene()->FreeHair;
    ASSERT_NE(free, nullptr);
    EXPECT_NE(std::find(Scene()->Hairs().begin(), Scene()->Hairs().end(), free), Scene()->Hairs().end());
    // An owned style cannot be tapped, so the story's free one must not be among the player's
    // items yet.
    EXPECT_FALSE(Player().HasItem(free->Id));
    EXPECT_EQ(Cell(free->Id).labelPrice->text, "FREE");
    eng.Seconds(1);
    // The hand moves with the player's progress: first the free cell, then the try-on button of
    // its detail, then the purchase button.
    EXPECT_TRUE(PointsAt(free->Id));
    ASSERT_TRUE(eng.TapObject(free->Id));
    EXPECT_EQ(eng.Find("DetailPrice")->GetComponent<engine::ui::Text>()->text, "FREE");
    eng.Seconds(0.3f);
    EXPECT_TRUE(PointsAt("TryOn"));
    ASSERT_TRUE(eng.TapObject("TryOn"));
    EXPECT_TRUE(PointsAt("Purchase"));
    ASSERT_TRUE(Screen().purchaseBtn->interactable);
    ASSERT_TRUE(eng.TapObject("Purchase"));
    BackToGame();
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Player().HasItem(free->Id));
    // Read from the saved record, so the step has to be stored with the purchase and not merely
    // raised in memory.
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::GoLive));
}

// Another style's detail opened over the list left the hand over the detail, where the free
// cell lay under it; it is out of sight while the cell is covered.
TEST_F(SalonTest, TheHandIsOutOfSightWhileWhatItPointsAtIsCovered) {
    Player().SetGameState(GameState::VisitSalon);
    OpenSalon();
    const auto* free = Scene()->FreeHair;
    ASSERT_NE(free, nullptr);
    eng.Seconds(1);
    ASSERT_TRUE(PointsAt(free->Id));
    // PointsAt is true in both halves of this test; the alpha of the hand's group is what tells a
    // drawn hand from a hidden one.
    const auto drawn = [&] { return Screen().pointer->group->alpha > 0; };
    EXPECT_TRUE(drawn());
    // Picks a style other than the free one, whichever that is. Both candidates are unlocked at
    // the starting level, so the detail opens.
    const std::string other = free->Id == "hair_side_braid" ? "hair_pixie_cut" : "hair_side_braid";
    ASSERT_TRUE(eng.TapObject(other));
    eng.Seconds(0.3f);
    ASSERT_TRUE(eng.Find("DetailPanel")->activeSelf());
    ASSERT_TRUE(PointsAt(free->Id));
    EXPECT_FALSE(drawn());
}

// The story waits for a purchase, not for the free style in particular: 200 - 150 leaves 50, and
// the step still moves on to GoLive.
TEST_F(SalonTest, AtTheFreeStyleStepAPaidStyleIsChargedAndRaisesTheStepToo) {
    Player().SetGameState(GameState::VisitSalon);
    OpenSalon();
    TryOn("hair_pixie_cut");
    ASSERT_TRUE(eng.TapObject("Purchase"));
    BackToGame();
    EXPECT_EQ(Cash(), 50);
    EXPECT_EQ(Player().GameState(), GameState::GoLive);
}

class SalonScreens : public SalonTest {
protected:
    SalonScreens() : SalonTest(testing_support::DrawingOptions()) {}
};

// The preview stood so tall that the taller styles ran under the HUD's bar.
TEST_F(SalonScreens, EveryStyleTriedOnStaysBelowTheTopBar) {
    Player().AddStat(Attribute::Level, 9);
    OpenSalon();
    auto* avatar = eng->Scenes().Find("HairSalon")->Find("Avatar");
    auto* bar = eng->Scenes().Find("HairSalon")->Find("HudStatus");
    engine::Rect box, status;
    ASSERT_TRUE(avatar && bar && testing_support::ScreenRect(*avatar, box) &&
                testing_support::ScreenRect(*bar, status));
    auto* graphic = avatar->GetComponent<engine::skeleton::SkeletonGraphic>();
    // Screen pixels per layout unit, needed because the skeleton is measured in its own units
    // while the bar is measured on the screen.
    const float pixels = box.h / avatar->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
    int styles = 0;
    for (auto* cell : Screen().rootItems->Children()) {
        SalonAvatar().SelectItem(cell->name(), true, false);
        eng.Frames(2);
        // Screen y grows downwards. The pivot line lies h * (1 - pivot.y) below the box's top, and
        // the skeleton rises from there. With a box at y 200, 600 high, pivot.y 0, a skeleton top
        // of 1000, scale 0.5 and 1 pixel per unit, the hair ends at 200 + 600 - 500 = 300.
        const float top = box.y + box.h * (1 - graphic->pivot.y) -
                          testing_support::SkeletonTop(*graphic, {}) * graphic->scale * pixels;
        EXPECT_GT(top, status.y + status.h + 4) << cell->name();
        ++styles;
    }
    // With an empty list the loop would check nothing and pass, so a minimum number of styles is
    // required.
    EXPECT_GT(styles, 3);
    EXPECT_TRUE(testing_support::Screenshot(eng, "salon_tall_style"));
}

TEST_F(SalonScreens, StylesColoursAndTheDetail) {
    // Lifts the player past the level lock of hair_curly_puff; below it the tap would open no
    // detail and TryOn would fail.
    Player().AddStat(Attribute::Level, 2);
    OpenSalon();
    TryOn("hair_curly_puff");
    eng.Seconds(2.5f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "salon_styles"));
    ASSERT_TRUE(eng.TapObject("ColoursPage"));
    ASSERT_TRUE(eng.TapObject("Color_4"));
    eng.Seconds(0.5f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "salon_colours"));
    ASSERT_TRUE(eng.TapObject("StylesPage"));
    ASSERT_TRUE(eng.TapObject("hair_side_braid"));
    eng.Seconds(0.3f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "salon_detail"));
}

}  // namespace
