// Lookups and selections of the data kinds on small hand-built assets.
#include "engine/core/Log.h"
#include "game/core/data/VibeUtil.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/Rival.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Tessarin::Corvantine::Core::Data;
using namespace Tessarin::Corvantine::Core::Data::SO;
using Wardrobe::ClothesDB;

// Exercises the selection and lookup rules of the data kinds on objects built in memory, without
// reading asset files. Small helpers create dialogues and link references by hand, which the
// database does when it loads real assets. The tests then pin down what comes back at the borders:
// the round of a randomizer, topics and levels out of range, repeated entries, missing entries and
// unknown flag bits.
std::shared_ptr<Dialogue> Talk(const std::string& id) {
    auto d = std::make_shared<Dialogue>();
    d->Id = id;
    return d;
}

// The reference copies the target's id when it is constructed, so the id must be set before this
// is called. Link then connects the object itself; an id alone does not resolve to anything here.
template <class T>
AssetRef<T> RefTo(const std::shared_ptr<T>& target) {
    AssetRef<T> ref(target->Id);
    ref.Link(target);
    return ref;
}

// Keeps the order of the list, which the topic picker test relies on when it expects topic 2 to be
// the third talk.
std::vector<AssetRef<Dialogue>> Refs(const std::vector<std::shared_ptr<Dialogue>>& list) {
    std::vector<AssetRef<Dialogue>> out;
    for (const auto& d : list) out.push_back(RefTo(d));
    return out;
}

TEST(DialogueSelection, RandomizerPlaysEachOnceThenRepeatsTheSameOrder) {
    const std::vector<std::shared_ptr<Dialogue>> talks{Talk("a"), Talk("b"), Talk("c")};
    DialogueRandomizer randomizer(Refs(talks));
    randomizer.Id = "r";
    // A fixed seed keeps the run repeatable, but the test does not depend on which order it
    // yields.
    std::mt19937 random(7);
    randomizer.Shuffle(random);

    std::vector<std::string> first, second;
    for (int i = 0; i < 3; ++i) first.push_back(randomizer.GetNextDialogue()->Id);
    for (int i = 0; i < 3; ++i) second.push_back(randomizer.GetNextDialogue()->Id);
    // This comparison must come before the sort below, which destroys the play order that the two
    // rounds are meant to share.
    EXPECT_EQ(first, second);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DialogueSelection, RandomizerWithOneDialogueLogsItsOrderAndAlwaysReturnsIt) {
    const auto only = Talk("only");
    DialogueRandomizer randomizer(Refs({only}));
    randomizer.Id = "solo";
    // The capture has to exist before Shuffle, because the order is logged there. For a single
    // dialogue the logged order is just index 0.
    engine::LogCapture log;
    std::mt19937 random(1);
    randomizer.Shuffle(random);
    EXPECT_TRUE(log.Contains("random dialogue solo = 0,"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(randomizer.GetNextDialogue(), only);

    // With no dialogues, both the shuffle and the request must be harmless, and the request gives
    // null.
    DialogueRandomizer empty;
    empty.Shuffle(random);
    EXPECT_FALSE(empty.GetNextDialogue());
}

TEST(DialogueSelection, TopicPickerOutsideItsTopicsGivesNone) {
    const std::vector<std::shared_ptr<Dialogue>> talks{Talk("t0"), Talk("t1"), Talk("t2")};
    const DialogueTopicPicker picker(Refs(talks));
    EXPECT_EQ(picker.GetNextDialogue(0), talks[0]);
    EXPECT_EQ(picker.GetNextDialogue(2), talks[2]);
    // Three talks make 0 to 2 the valid topics, so 3 is the first one past the end. It gives null
    // and does not wrap round.
    EXPECT_FALSE(picker.GetNextDialogue(3));
    EXPECT_FALSE(picker.GetNextDialogue(-1));
    EXPECT_FALSE(DialogueTopicPicker().GetNextDialogue(0));
}

TEST(DialogueSelection, DailyTalkPicksTheStageOfTheFriendLevel) {
    std::vector<std::shared_ptr<DialogueTopicPicker>> pickers;
    for (const char* id : {"stage0", "stage1"}) {
        pickers.push_back(std::make_shared<DialogueTopicPicker>());
        pickers.back()->Id = id;
    }
    const DialogueDaily daily({RefTo(pickers[0]), RefTo(pickers[1])});
    struct Case {
        int level;
        const char* stage;
    };
    // Each stage covers five levels: 0 to 4 give stage 0 and 5 to 9 give stage 1. A negative level
    // falls into stage 0.
    for (const Case c : {Case{-1, "stage0"}, {0, "stage0"}, {4, "stage0"}, {5, "stage1"}, {9, "stage1"}}) {
        const auto picker = daily.GetNextDialogue(c.level);
        ASSERT_TRUE(picker) << c.level;
        EXPECT_EQ(picker->Id, c.stage) << c.level;
    }
    // Level 10 belongs to a third stage, and the last authored stage is not used in its place: the
    // result is null.
    EXPECT_FALSE(daily.GetNextDialogue(10));  // only two stages authored
    EXPECT_FALSE(daily.GetNextDialogue(12));
    EXPECT_FALSE(DialogueDaily().GetNextDialogue(0));
}

TEST(DialogueSelection, TaskDialogueIsOneWithAChoiceLeadingToAnOffer) {
    auto offer = std::make_shared<DialogueTask>();
    offer->Id = "offer";
    Dialogue talk;
    talk.Branches.resize(2);
    EXPECT_FALSE(talk.IsTaskDialogue());  // every choice leads nowhere
    talk.Branches[0].NextSequence = RefTo(Talk("plain"));
    EXPECT_FALSE(talk.IsTaskDialogue());
    // Built by hand because RefTo would deduce a reference to DialogueTask, while a branch holds a
    // reference to the base kind Dialogue.
    AssetRef<Dialogue> toOffer("offer");
    toOffer.Link(offer);
    // The offer sits on the second choice while the first leads to plain talk, so looking at the
    // first branch alone would give the wrong answer.
    talk.Branches[1].NextSequence = toOffer;
    EXPECT_TRUE(talk.IsTaskDialogue());
}

TEST(StatLookups, PlaceTakesTheFirstEntryAndRivalSumsThem) {
    Location home;
    EXPECT_EQ(home.GetStatByType(Attribute::Charm), 0);
    // Two Charm entries of different value types: the first one, 7, is returned and not the sum
    // 10, and the value type plays no part in the choice.
    home.Stats = {AttributeEffect(Attribute::Charm, ValueType::Percentage, 7),
                  AttributeEffect(Attribute::Charm, ValueType::Flat, 3),
                  AttributeEffect(Attribute::Talent, ValueType::Flat, 2)};
    EXPECT_EQ(home.GetStatByType(Attribute::Charm), 7);
    EXPECT_EQ(home.GetStatByType(Attribute::Beauty), 0);

    Rival rival;
    // Here the repeated entries do add up, 600 + 400 = 1000, even with another attribute between
    // them. An attribute that is not listed counts as 0.
    rival.Stats = {AttributeValue(Attribute::Followers, 600), AttributeValue(Attribute::Charm, 5),
                   AttributeValue(Attribute::Followers, 400)};
    EXPECT_EQ(rival.GetStat(Attribute::Followers), 1000);
    EXPECT_EQ(rival.GetStat(Attribute::Gems), 0);
}

TEST(StatLookups, StoryStepTakesItsFirstEntryOnly) {
    TutorialStory story;
    // Both steps appear twice with different contents, so the results below show that the earlier
    // entry wins and that the entries are not merged.
    story.Rewards = {{GameState::MeetMaya, {AttributeValue(Attribute::Cash, 100)}},
                     {GameState::MeetMaya, {AttributeValue(Attribute::Gems, 9)}}};
    story.Notifications = {{GameState::VisitCafe, "first", ""}, {GameState::VisitCafe, "second", ""}};
    ASSERT_TRUE(story.GetRewards(GameState::MeetMaya));
    EXPECT_EQ(story.GetRewards(GameState::MeetMaya)->Rewards.at(0).Type, Attribute::Cash);
    EXPECT_FALSE(story.GetRewards(GameState::GoLive));
    EXPECT_EQ(story.GetNotification(GameState::VisitCafe)->Message, "first");
}

TEST(ClothesLookups, FaceShapesStartWithLowerCaseHead) {
    struct Case {
        const char* id;
        bool face;
    };
    // Only the prefix counts, so "headband" passes although it names no shape. "hea" and the empty
    // id are shorter than the prefix and must simply give false.
    for (const Case c : {Case{"head_round", true},
                         {"head", true},
                         {"headband", true},
                         {"Head_round", false},
                         {"hair_head", false},
                         {"hea", false},
                         {"", false}})
        EXPECT_EQ(ClothesDB::IsFaceShape(c.id), c.face) << c.id;
}

TEST(ClothesLookups, CatalogueWithoutKeysFindsNothing) {
    ClothesDB db;
    // The item exists but has no key yet, so the lookup misses it. Code that fills Items by hand
    // must fill Keys in the same order before searching.
    db.Items.resize(1);
    db.Items[0].Id = "shirt_a";
    EXPECT_FALSE(db.GetById("shirt_a"));
    db.Keys = {"shirt_a"};
    EXPECT_EQ(db.GetById("shirt_a"), &db.Items[0]);
}

// Members come back from the lowest bit up, whatever order they were combined in. In the mixed
// value below, the shift binds before the or, giving bit 20 plus 32; bit 20 belongs to no member,
// so only Foodie remains.
TEST(VibeFlags, SetFlagsListsMembersInAscendingOrder) {
    EXPECT_TRUE(VibeUtil::GetSetFlags(VibeTags::None).empty());
    EXPECT_EQ(VibeUtil::GetSetFlags(VibeTags::Sport | VibeTags::Acting),
              (std::vector<VibeTags>{VibeTags::Acting, VibeTags::Sport}));
    // Bits of no member are dropped.
    EXPECT_EQ(VibeUtil::GetSetFlags(static_cast<VibeTags>(1 << 20 | 32)), (std::vector<VibeTags>{VibeTags::Foodie}));
    // 8191 is 2^13 - 1, the lowest 13 bits all set, so 13 results mean that each of these bits has
    // a member.
    EXPECT_EQ(VibeUtil::GetSetFlags(static_cast<VibeTags>(8191)).size(), 13u);
}

}  // namespace
