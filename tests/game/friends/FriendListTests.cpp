// The friend list opened on top of the title screen: cards in the saved order, the selected
// friend's detail with its themes and side-story chapters, the rival tab, and the way back.
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/contexts/Friendlist.h"
#include "game/scenes/FriendListScene.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::Serializables::Enemy;
using Core::Data::Serializables::Relationship;
using Core::Services::PlayerDataManager;
using Gameplay::Components::FriendCardView;
using Gameplay::Components::RivalCardView;
using Gameplay::Contexts::Friendlist;
using Gameplay::Contexts::FriendTabType;
using testing_support::TestEngine;

using game_run::Player;

// A second rival, for the tab's selection, whose followers are not its first stat.
std::shared_ptr<const Core::Data::SO::Rival> Challenger() {
    // This rival has no place and no birthday. The rival tab has to cope with that, and the test
    // expects a dash in both labels.
    auto rival = std::make_shared<Core::Data::SO::Rival>();
    rival->Id = "challenger";
    rival->DisplayName = "Nova Liang";
    rival->Actor = Core::Data::Actor::NovaLiang;
    // A lookup that took the first entry would show 30, so the tab has to search by attribute to
    // reach 4200.
    rival->Stats = {{Core::Data::Attribute::Charm, 30}, {Core::Data::Attribute::Followers, 4200}};
    rival->Occupation = "Dancer";
    rival->Summary = "Moves fast.";
    return rival;
}

// Boots to the title screen and reads the opened list by object name. Tests write the player's
// Friends and Rivals first and call Open afterwards, because the cards are made from those records
// while the screen opens.
struct FriendListTest : ::testing::Test {
    TestEngine eng{testing_support::DrawingOptions()};

    void SetUp() override {
        ASSERT_TRUE(title_screen::BootToTitle(eng));
        // The game's own build has to run first: the Friendlist component must exist before the
        // challenger can be appended to its catalog. A saved Enemy with the id "challenger" then
        // finds a rival to show.
        eng->Scenes().Register("FriendList", [](engine::Scene& scene) {
            Scenes::BuildFriendList(scene);
            scene.Find("Friendlist")->GetComponent<Friendlist>()->rivalCatalog.push_back(Challenger());
        });
        game_run::HideDebugStats(eng);
    }
    // Opened the way the phone opens it: on top of the current scene.
    void Open() {
        // ASSERT macros return from the function they stand in, so a helper that uses them has to
        // be void.
        ASSERT_TRUE(title_screen::OpenOnTitle(eng, "FriendList"));
        // The component may not exist yet while the scene is loading, so List() is tested for null
        // before its state is read.
        ASSERT_TRUE(eng.Until([&] { return List() && List()->SceneState() == Core::System::SceneState::Active; }));
        eng.Seconds(0.4f);  // faded in
    }
    // Gives null until the scene has built its object, which is what lets Open poll it.
    Friendlist* List() {
        engine::GameObject* o = eng.Find("Friendlist");
        return o ? o->GetComponent<Friendlist>() : nullptr;
    }
    // Looks only inside the FriendList scene. The title's scene stays loaded underneath, and an
    // object of the same name there must not be picked up.
    engine::GameObject* Own(const std::string& name) {
        engine::Scene* scene = eng->Scenes().Find("FriendList");
        return scene ? scene->Find(name) : nullptr;
    }
    // Nothing is checked for null here: the list must be open, and the named object must exist and
    // carry a Text.
    std::string Label(const std::string& name) { return Own(name)->GetComponent<engine::ui::Text>()->text; }
    bool Shown(const std::string& name) { return Own(name)->activeInHierarchy(); }
    // Fires the card's button directly, with no pointer involved, unlike eng.TapObject, which the
    // tests use for the tabs and the exit.
    void Tap(engine::Component& card) { card.gameObject().GetComponent<engine::ui::Button>()->Click(); }
    std::vector<bool> Chapters() {
        std::vector<bool> unlocked;
        for (const auto& chapter : List()->sideStoryChapters) {
            // Exactly one of the two icons may be on for a chapter, so the checkmark alone is
            // enough to tell unlocked from locked.
            EXPECT_NE(chapter.CheckmarkIcon->activeSelf(), chapter.LockIcon->activeSelf());
            unlocked.push_back(chapter.CheckmarkIcon->activeSelf());
        }
        return unlocked;
    }
};

// Covers levels -1, 5 and 10, which unlock none, two and all three of the side-story chapters.
TEST_F(FriendListTest, CardsFollowTheSavedOrderAndTheDetailFollowsTheSelection) {
    const int need5 = Core::Data::SO::Rules().GetRequirementFriendPoint(5);
    // Four records but three cards: "ghost" matches no NPC, so it is logged and skipped, and
    // "barnes" moves up to index 2.
    Player().Data().Friends = {{"kei", -1, 0}, {"maya", 5, need5 / 2}, {"ghost", 3, 0}, {"barnes", 10, 0}};
    // Capturing has to begin before Open, since the message is logged while the cards are being
    // made.
    engine::LogCapture capture;
    Open();
    EXPECT_TRUE(capture.Contains("Friendlist: NPC not found for Relationship Id 'ghost'."));
    const auto& cards = List()->SpawnedCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->NpcId(), "kei");
    EXPECT_EQ(cards[1]->NpcId(), "maya");
    EXPECT_EQ(cards[2]->NpcId(), "barnes");
    EXPECT_EQ(cards[1]->npcName->text, "Maya");  // cards show the nickname

    // The first card is selected as soon as the cards appear: a character not met yet.
    EXPECT_EQ(List()->SelectedCard(), cards[0].Get());
    // The detail uses the full name, where the card uses the nickname.
    EXPECT_EQ(Label("DetailName"), "Kei Tanaka");
    EXPECT_EQ(Label("DetailLevel"), "-");
    EXPECT_EQ(Label("DetailPlace"), "Harlem, Street Market");
    EXPECT_EQ(Chapters(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Label("Tag0"), "Edgy");  // declaration order, not authored order
    EXPECT_EQ(Label("Tag1"), "Street");
    // Kei has two themes, so the third tag is hidden. Selecting Maya, who has three, must bring it
    // back.
    EXPECT_FALSE(Shown("Tag2"));
    EXPECT_TRUE(Shown("Portrait_KeiTanaka"));

    Tap(*cards[1]);
    EXPECT_EQ(Label("DetailName"), "Maya Ortiz");
    EXPECT_EQ(Label("DetailLevel"), "Level 5");
    EXPECT_EQ(Label("DetailPlace"), "Harlem, Uptown Cafe");
    EXPECT_EQ(Chapters(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Label("Tag2"), "Social");
    EXPECT_TRUE(Shown("Portrait_MayaOrtiz"));
    EXPECT_FALSE(Shown("Portrait_KeiTanaka"));
    EXPECT_EQ(cards[1]->background->color, *cards[1]->selectedBackground);
    EXPECT_EQ(cards[0]->background->color, *cards[0]->deselectedBackground);
    auto* meter = List()->detailRelationshipMeter.Get();
    // Hearts are counted from 0, so index 3 is the fourth heart, already full at level 5. Index 4
    // is the one being filled.
    EXPECT_EQ(meter->HeartFill(3), 1);
    // need5 / 2 is an integer division, so the expected share repeats it. If need5 were 75, the
    // record would hold 37 points and the heart 37 / 75, about 0.493, not 0.5.
    EXPECT_NEAR(meter->HeartFill(4), static_cast<float>(need5 / 2) / static_cast<float>(need5), 1e-5f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "friendlist_friend_detail"));

    Tap(*cards[2]);
    EXPECT_EQ(Chapters(), (std::vector<bool>{true, true, true}));
    // The screen only reads the record.
    EXPECT_EQ(Player().Data().Friends.size(), 4u);
}

// No screen shows a level below 1: a character met with the follow-up pending (0) reads as the
// hearts show it, level 1; one not met yet shows no level.
TEST_F(FriendListTest, TheDetailNeverShowsALevelBelowOne) {
    Player().Data().Friends = {{"kei", -1, 0}, {"maya", 0, 0}, {"barnes", 1, 0}, {"zoe", 7, 0}};
    Open();
    const auto& cards = List()->SpawnedCards();
    // One text per record, in the same order. Levels 0 and 1 give the same text, while -1 gives a
    // dash.
    const char* shown[] = {"-", "Level 1", "Level 1", "Level 7"};
    // The sizes must agree before the loop, which uses the card's index to read this array.
    ASSERT_EQ(cards.size(), std::size(shown));
    for (size_t i = 0; i < cards.size(); ++i) {
        Tap(*cards[i]);
        EXPECT_EQ(Label("DetailLevel"), shown[i]) << cards[i]->NpcId();
    }
}

TEST_F(FriendListTest, TheRivalTabShowsTheMarkedRival) {
    Player().Data().Friends = {{"maya", 2, 3}};
    Player().Data().Rivals = {Enemy{"reina", false}, Enemy{"challenger", false}};
    Open();
    EXPECT_TRUE(testing_support::Screenshot(eng, "friendlist_friends"));
    ASSERT_TRUE(eng.TapObject("TabRivals"));
    EXPECT_EQ(List()->CurrentTab(), FriendTabType::Rival);
    EXPECT_EQ(Label("FriendListTitle"), "Rival");
    EXPECT_FALSE(Shown("FriendInfo"));
    EXPECT_FALSE(Shown("FriendCards"));
    const auto& cards = List()->SpawnedRivalCards();
    ASSERT_EQ(cards.size(), 2u);
    // No rival card has been tapped yet: the first one is selected when the tab opens, as on the
    // friends tab.
    EXPECT_EQ(Label("RivalName"), "Reina Alvarez");
    EXPECT_EQ(Label("RivalFollowers"), "15000");
    EXPECT_EQ(Label("RivalPlace"), "Harlem, Vogue Boutique");
    EXPECT_EQ(Label("RivalBirthday"), "March 14");
    EXPECT_TRUE(Shown("RivalPortrait_ReinaAlvarez"));
    EXPECT_TRUE(testing_support::Screenshot(eng, "friendlist_rivals"));

    Tap(*cards[1]);
    EXPECT_EQ(Label("RivalName"), "Nova Liang");
    EXPECT_EQ(Label("RivalFollowers"), "4200");  // the Followers entry, not the first stat
    EXPECT_EQ(Label("RivalPlace"), "-");
    EXPECT_EQ(Label("RivalBirthday"), "-");
    // Back and forth: the detail stays with the marked card.
    ASSERT_TRUE(eng.TapObject("TabFriends"));
    EXPECT_EQ(Label("DetailName"), "Maya Ortiz");
    ASSERT_TRUE(eng.TapObject("TabRivals"));
    EXPECT_EQ(List()->SelectedRivalCard(), cards[1].Get());
    EXPECT_EQ(Label("RivalName"), "Nova Liang");
}

TEST_F(FriendListTest, NoRecordsShowDashesAndTheExitReturnsToTheOpener) {
    // Both lists are emptied explicitly, so the test does not depend on the records a player
    // starts with.
    Player().Data().Friends.clear();
    Player().Data().Rivals.clear();
    Open();
    EXPECT_TRUE(List()->SpawnedCards().empty());
    EXPECT_EQ(Label("DetailName"), "-");
    EXPECT_EQ(Label("DetailPlace"), "-");
    EXPECT_EQ(Label("DetailLevel"), "-");
    // 0 means a heart that is there but empty. A meter with no front image bound would answer -1.
    EXPECT_EQ(List()->detailRelationshipMeter->HeartFill(0), 0);
    ASSERT_TRUE(eng.TapObject("FriendListExit"));
    // The scene does not vanish within the tap itself, so the test waits for it to be gone before
    // looking at the opener.
    ASSERT_TRUE(eng.Until([&] { return !eng->Scenes().Find("FriendList"); }, 120));
    EXPECT_TRUE(eng.Find("Game")->activeSelf());
}

}  // namespace
