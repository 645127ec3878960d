// The wardrobe opened from the title screen: tabs of owned items, the avatar dressed by taps,
// the look saved on the way out, and the first-wardrobe tutorial at its story step.
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/DressUp.h"
#include "game/gameplay/services/DressUpUI.h"
#include "tests/game/gameplay/LookFixture.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Files.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::GameState;
using Gameplay::Contexts::TabType;
using Gameplay::Services::DressTutState;
using Gameplay::Services::DressUpUI;

// Drives the wardrobe as a player would, by tapping objects found by name, then checks the screen,
// the avatar and the saved record. A test gives the player items and a story step, saves, opens
// the wardrobe, taps cells and leaves. OpenWardrobe and Leave wait until the new scene and its
// avatar are ready, because the other helpers follow pointers that exist only then. Screen and
// Avatar look their object up on every call, so they answer for the scene that is showing now and
// not for one already left.
class DressUpTest : public testing_support::LookFixture {
protected:
    explicit DressUpTest(testing_support::TestEngineOptions o = {}) : LookFixture(o) {}
    void SetUp() override { BootToGame(); }

    void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Player().AddOwnedItem(id);
    }
    // Gives null while no object named DressUp exists, which lets OpenWardrobe poll it. The tests
    // use the result unchecked, so they need the wardrobe open.
    DressUpUI* Screen() {
        auto* o = eng.Find("DressUp");
        return o ? o->GetComponent<DressUpUI>() : nullptr;
    }
    void OpenWardrobe() {
        ASSERT_TRUE(eng.TapObject("Wardrobe"));
        // The order of the conditions matters: Screen() is tested for null before IsReady is asked
        // of it.
        ASSERT_TRUE(
            eng.Until([&] { return eng->Scenes().ActiveSceneName() == "DressUp" && Screen() && Screen()->IsReady(); }));
        eng.Seconds(0.6f);  // faded in, cells popped in
    }
    void Leave(bool byKey = false) {
        if (byKey) {
            eng->Input().PressBack();
            eng.Frames(1);
        } else {
            ASSERT_TRUE(eng.TapObject("Back"));
        }
        // The avatar is null until the title has built it and not dressed until it is ready, so
        // both are awaited before a test reads what it wears.
        ASSERT_TRUE(eng.Until([&] {
            return eng->Scenes().ActiveSceneName() == "Game" && HumanIn("Avatar") && HumanIn("Avatar")->IsReady();
        }));
        eng.Seconds(0.5f);
    }
    Human& Avatar() { return *HumanIn("Avatar"); }
    // A cell is named by a type prefix and the item's id, so "shirt_coral_tank" sits in
    // "Shirt_shirt_coral_tank". A cell that is not there counts as not selected.
    bool Selected(const std::string& cell) {
        auto* o = eng.Find(cell);
        return o && o->GetComponent<Gameplay::Components::ItemWardrobe>()->IsSelected();
    }
    Gameplay::Components::TutorialPointer& Pointer() { return *Screen()->pointer; }
    // A hidden hand points at nothing, whatever target it holds.
    bool PointsAt(const std::string& name) { return Pointer().IsShown() && Pointer().Target() == eng.Find(name); }
};

TEST_F(DressUpTest, ChangingClothesAndLeavingSavesTheLookAndShowsItOnTheTitle) {
    Own({"shirt_coral_tank", "dress_floral_sun"});
    Player().SaveData();
    OpenWardrobe();
    EXPECT_EQ(Screen()->CurrentTab(), TabType::Shirts);
    EXPECT_EQ(eng.Find("Title")->GetComponent<engine::ui::Text>()->text, "Shirts & tops");
    // The default look wears the white tee, so its cell is selected before anything is tapped.
    EXPECT_TRUE(Selected("Shirt_shirt_white_tee"));
    EXPECT_TRUE(eng.Find("Shirt_shirt_coral_tank")->Find("New")->activeSelf());
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_coral_tank"));
    EXPECT_TRUE(Selected("Shirt_shirt_coral_tank"));
    EXPECT_FALSE(Selected("Shirt_shirt_white_tee"));
    EXPECT_EQ(Avatar().WornOn("top"), "shirt_coral_tank");

    ASSERT_TRUE(eng.TapObject("GlassesTab"));  // nothing owned there
    // On a tab without items the empty box takes the place of the list, and the next tab with
    // items swaps them back.
    EXPECT_TRUE(eng.Find("EmptyBox")->activeSelf());
    EXPECT_FALSE(eng.Find("TopsList")->activeSelf());
    ASSERT_TRUE(eng.TapObject("DressesTab"));
    EXPECT_FALSE(eng.Find("EmptyBox")->activeSelf());
    ASSERT_TRUE(eng.TapObject("Dress_dress_floral_sun"));
    // Three taps on one cell go on, off, on, so the dress is worn when the checks below run.
    ASSERT_TRUE(eng.TapObject("Dress_dress_floral_sun"));  // a dress comes off again
    ASSERT_TRUE(eng.TapObject("Dress_dress_floral_sun"));
    EXPECT_EQ(Avatar().WornOn("dress"), "dress_floral_sun");
    // The dress pushes the tank off, which is why the saved outfit below must hold the dress and
    // not the tank.
    EXPECT_EQ(Avatar().WornOn("top"), "");

    // The test asks for no save after the taps: leaving the wardrobe has to write the look.
    Leave();
    // The title's own avatar wears it, as does the saved record, without new marks.
    EXPECT_EQ(Avatar().anim->AttachmentOn("dress"), "dress_floral_sun");
    const auto saved = Saved();
    EXPECT_NE(std::find(saved.Outfit.begin(), saved.Outfit.end(), "dress_floral_sun"), saved.Outfit.end());
    EXPECT_EQ(std::find(saved.Outfit.begin(), saved.Outfit.end(), "shirt_coral_tank"), saved.Outfit.end());
    // Leaving clears the mark on every owned item, including the tank that was tried and is no
    // longer worn.
    for (const auto& owned : saved.OwnedItems) EXPECT_FALSE(owned.IsNew) << owned.ItemID;

    OpenWardrobe();  // the badge has gone for good
    EXPECT_FALSE(eng.Find("Shirt_shirt_coral_tank")->Find("New")->activeSelf());
}

TEST_F(DressUpTest, TheFirstWardrobeLeadsToAShirtThenTrousersThenOutAndRaisesTheStepOnce) {
    Own({"shirt_coral_tank", "trousers_denim_shorts"});
    // This step is what starts the tutorial. The second visit below, at LiveReady, opens in
    // NonTutorial.
    Player().SetGameState(GameState::ChangeWardrobe);
    Player().SaveData();
    OpenWardrobe();
    EXPECT_EQ(Screen()->TutState(), DressTutState::Shirt);
    // The Back button stays off until the tutorial is complete. Of the two tabs checked, only the
    // shirts at index 1 can be used at first; the trousers at index 2 are locked.
    EXPECT_FALSE(Screen()->back->interactable);
    EXPECT_TRUE(Screen()->tabsData[1].Tab->Button()->interactable);
    EXPECT_FALSE(Screen()->tabsData[2].Tab->Button()->interactable);
    eng.Seconds(1);
    EXPECT_TRUE(PointsAt("Shirt_shirt_coral_tank"));  // the second shirt

    // The tap itself succeeds on a locked tab, so the proof is that the current tab has not
    // changed.
    ASSERT_TRUE(eng.TapObject("BottomsTab"));  // still off
    EXPECT_EQ(Screen()->CurrentTab(), TabType::Shirts);
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_coral_tank"));
    EXPECT_EQ(Screen()->TutState(), DressTutState::Pants);
    // The hand hides as soon as its goal is tapped and comes back for the next goal after a delay,
    // hence the waits of just over a second.
    EXPECT_FALSE(Pointer().IsShown());
    eng.Seconds(1.1f);
    EXPECT_TRUE(PointsAt("BottomsTab"));
    ASSERT_TRUE(eng.TapObject("BottomsTab"));
    EXPECT_FALSE(Pointer().IsShown());
    eng.Seconds(1.1f);
    EXPECT_TRUE(PointsAt("Trousers_trousers_denim_shorts"));
    ASSERT_TRUE(eng.TapObject("Trousers_trousers_denim_shorts"));
    EXPECT_EQ(Screen()->TutState(), DressTutState::Complete);
    EXPECT_TRUE(PointsAt("Back"));
    EXPECT_TRUE(Screen()->back->interactable);
    // Once complete, the shirts tab is locked too and the hand shows the way out.
    EXPECT_FALSE(Screen()->tabsData[0].Tab->Button()->interactable);

    Leave();
    // Leaving raises ChangeWardrobe to LiveReady and saves it. The second visit must leave the
    // step where it is.
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::LiveReady));
    EXPECT_EQ(Saved().Outfit[0], "shirt_coral_tank");
    OpenWardrobe();
    EXPECT_EQ(Screen()->TutState(), DressTutState::NonTutorial);
    Leave();
    EXPECT_EQ(Player().GameState(), GameState::LiveReady);
}

// A disk that takes no saves never keeps the player in the wardrobe: leaving at the tutorial's
// step ends the scene, raises the step and returns to the opener, and the player is told.
TEST_F(DressUpTest, WithSavesFailingLeavingStillRaisesTheStepAndReturns) {
    Own({"shirt_coral_tank", "trousers_denim_shorts"});
    Player().SetGameState(GameState::ChangeWardrobe);
    Player().SaveData();
    // Blocked only after the save above, so the file holds ChangeWardrobe and the last check can
    // tell that nothing was written over it.
    testing_support::BlockSaves(eng.DataDir());
    OpenWardrobe();
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_coral_tank"));
    // Only the shirt has been chosen, so the tutorial still waits for trousers and the Back button
    // is off. The back key is the way out here.
    Leave(true);
    EXPECT_EQ(Player().GameState(), GameState::LiveReady);
    // The step and the look move on in memory while the file stays behind.
    EXPECT_EQ(Player().Data().Outfit[0], "shirt_coral_tank");
    EXPECT_NE(game_run::SaveNoticeText(eng).find("Progress cannot be saved"), std::string::npos);
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::ChangeWardrobe));  // the file as it was
}

TEST_F(DressUpTest, WithFewClothesTheTutorialPointsAtWhatThereIsAndTheBackKeyAlwaysLeaves) {
    // One shirt and no trousers at all: the hand goes to the one shirt, then straight out.
    auto& owned = Player().Data().OwnedItems;
    // The jeans are the only trousers of the default record, so the trousers tab is now empty and
    // the white tee is the only shirt.
    std::erase_if(owned, [](const auto& o) { return o.ItemID == "trousers_blue_jeans"; });
    Player().SetGameState(GameState::ChangeWardrobe);
    Player().SaveData();
    OpenWardrobe();
    eng.Seconds(1);
    EXPECT_TRUE(PointsAt("Shirt_shirt_white_tee"));
    // The tee is already worn, yet tapping it counts as choosing a shirt and moves the tutorial
    // on.
    ASSERT_TRUE(eng.TapObject("Shirt_shirt_white_tee"));
    eng.Seconds(1.1f);
    ASSERT_TRUE(eng.TapObject("BottomsTab"));
    // With no trousers to choose, opening the tab is enough to complete the tutorial.
    EXPECT_EQ(Screen()->TutState(), DressTutState::Complete);
    EXPECT_TRUE(PointsAt("Back"));
    Leave();
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::LiveReady));

    Player().SetGameState(GameState::ChangeWardrobe);  // a test shortcut back to the step
    OpenWardrobe();
    Leave(true);  // the back key works at any point of the tutorial
    EXPECT_EQ(Saved().GameState, static_cast<int>(GameState::LiveReady));
}

// Guards the order of the tab list, since the tutorial checks above read shirts at index 1 and
// trousers at index 2. A new tab placed before them would shift both.
TEST_F(DressUpTest, TheTutorialFindsItsTabsWhereItLooksForThem) {
    OpenWardrobe();
    const auto& tabs = Screen()->tabsData;
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[1].Type, TabType::Shirts);
    EXPECT_EQ(tabs[1].InventoryType, Core::Data::InventoryType::Shirt);
    EXPECT_EQ(tabs[2].Type, TabType::Trousers);
    EXPECT_EQ(tabs[2].InventoryType, Core::Data::InventoryType::Trousers);
    for (const auto& tab : tabs) {
        ASSERT_TRUE(tab.Tab && tab.ListContent && tab.PrefabItem) << tab.Title;
        ASSERT_NE(tab.RootContent.Get(), nullptr) << tab.Title;
        EXPECT_NE(tab.RootContent->GetComponent<engine::ui::ScrollRect>(), nullptr) << tab.Title;
        // The button carries a tab type of its own, which must agree with the entry it belongs to.
        EXPECT_EQ(tab.Tab->CurrentTab(), tab.Type);
    }
}

// A second run of the game on the same data folder shows the look chosen in the first.
TEST(DressUpRestartTest, TheNewLookIsStillThereAfterARestart) {
    // Takes the engine as a parameter because two engines run one after the other in this test.
    auto humanOf = [](testing_support::TestEngine& eng) {
        auto* o = eng.Find("Avatar");
        return o ? o->GetComponent<Gameplay::Services::Human>() : nullptr;
    };
    auto boot = [&](testing_support::TestEngine& eng) {
        Boot(*eng);
        ASSERT_TRUE(eng.Until(
            [&] { return eng->Scenes().ActiveSceneName() == "Game" && humanOf(eng) && humanOf(eng)->IsReady(); }));
        eng.Seconds(0.5f);
    };
    // Declared outside the block so that the folder's path outlives the first engine, which is
    // gone before the second one starts on the same data.
    std::filesystem::path dataDir;
    {
        testing_support::TestEngine eng;
        dataDir = eng.DataDir();
        boot(eng);
        Core::System::GameInstance::Instance()->Get<Core::Services::PlayerDataManager>()->AddOwnedItem(
            "trousers_cargo_pants");
        ASSERT_TRUE(eng.TapObject("Wardrobe"));
        ASSERT_TRUE(eng.Until(
            [&] { return eng.Find("DressUp") && eng.Find("DressUp")->GetComponent<DressUpUI>()->IsReady(); }));
        eng.Seconds(0.6f);
        ASSERT_TRUE(eng.TapObject("BottomsTab"));
        ASSERT_TRUE(eng.TapObject("Trousers_trousers_cargo_pants"));
        ASSERT_TRUE(eng.TapObject("ShoesTab"));
        ASSERT_TRUE(eng.TapObject("Shoes_shoes_white_sneakers"));  // not removable: stays on
        ASSERT_TRUE(eng.TapObject("Back"));
        ASSERT_TRUE(eng.Until(
            [&] { return eng->Scenes().ActiveSceneName() == "Game" && humanOf(eng) && humanOf(eng)->IsReady(); }));
        // Put on after the wardrobe has saved, so the restart must show the long waves again and
        // not this cut.
        humanOf(eng)->SelectItem("hair_pixie_cut", false, false);  // as if tried elsewhere, unsaved
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    testing_support::TestEngine eng(again);
    boot(eng);
    EXPECT_EQ(humanOf(eng)->WornOn("bottom"), "trousers_cargo_pants");
    // WornOn tells which item holds the slot and AttachmentOn what the skeleton draws there. Both
    // have to survive the restart.
    EXPECT_EQ(humanOf(eng)->anim->AttachmentOn("bottom"), "trousers_cargo_pants");
    EXPECT_EQ(humanOf(eng)->WornOn("shoe_left"), "shoes_white_sneakers");
    EXPECT_EQ(humanOf(eng)->WornOn("hair_front"), "hair_long_waves");  // only what was saved
    EXPECT_EQ(humanOf(eng)->WornOn("top"), "shirt_white_tee");
}

// The same fixture with drawing turned on, which the screenshots need.
class DressUpScreens : public DressUpTest {
protected:
    DressUpScreens() : DressUpTest(testing_support::DrawingOptions()) {}
};

TEST_F(DressUpScreens, EachTabWithTheAvatarDressed) {
    for (const char* id :
         {"dress_red_evening",      "dress_floral_sun",      "dress_sequin_party",     "shirt_denim_jacket",
          "shirt_silk_blouse",      "shirt_coral_tank",      "shirt_mint_hoodie",      "trousers_track_pants",
          "trousers_pleated_skirt", "trousers_denim_shorts", "trousers_cargo_pants",   "shoes_black_heels",
          "shoes_combat_boots",     "glasses_round_frames",  "glasses_cat_eye_shades", "glasses_heart_shades",
          "bag_canvas_tote",        "bag_leather_clutch",    "bag_mini_backpack",      "hair_pixie_cut",
          "hair_high_bun",          "hair_soft_bob",         "hair_side_braid",        "hair_curly_puff"})
        Player().AddOwnedItem(id);
    Player().SaveData();
    OpenWardrobe();
    struct Shot {
        const char* tab;
        const char* tap;
        const char* name;
    };
    // Tops and bottoms come before the dress, which pushes both off, so the pictures from the
    // dress on show it with the later pieces added. Each cell is tapped once, since a second tap
    // could take the piece off.
    const Shot shots[] = {{"TopsTab", "Shirt_shirt_mint_hoodie", "wardrobe_tops"},
                          {"BottomsTab", "Trousers_trousers_pleated_skirt", "wardrobe_bottoms"},
                          {"DressesTab", "Dress_dress_sequin_party", "wardrobe_dresses"},
                          {"ShoesTab", "Shoes_shoes_black_heels", "wardrobe_shoes"},
                          {"GlassesTab", "Glasses_glasses_heart_shades", "wardrobe_glasses"},
                          {"BagsTab", "Bag_bag_mini_backpack", "wardrobe_bags"},
                          {"HairTab", "Hair_hair_curly_puff", "wardrobe_hair"}};
    for (const Shot& s : shots) {
        ASSERT_TRUE(eng.TapObject(s.tab)) << s.tab;
        eng.Seconds(0.4f);
        ASSERT_TRUE(eng.TapObject(s.tap)) << s.tap;
        // The equip animation gives way to idle after 2 seconds, so 2.5 is enough.
        eng.Seconds(2.5f);  // the equip animation has handed back to idle
        EXPECT_TRUE(Selected(s.tap)) << s.tap;
        EXPECT_TRUE(testing_support::Screenshot(eng, s.name));
    }
}

}  // namespace
