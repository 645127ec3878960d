// The authored world loads, links and holds what the story and the screens look up.
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Tessarin::Corvantine::Core;
using namespace Tessarin::Corvantine::Core::Data;
using SO::Wardrobe::ClothesDB;

// Loads the whole authored database once and lets a group of read-only checks walk its links from
// cities to places, tasks, characters, dialogues, clothes and live stages. The suite setup fills
// one static pointer that the tests share, and the suite teardown releases it. Most checks fetch
// an asset by id, assert that it exists, and then compare what its references resolve to with a
// second lookup of the expected id. The expected ids and counts are written into the tests, so
// changing the authored world can mean changing them too.
class AuthoredAssets : public ::testing::Test {
protected:
    // The cache is cleared first so that nothing an earlier test in the same process left there is
    // carried into this load. An AssetError thrown by the load surfaces here, before a single test
    // of the suite has run.
    static void SetUpTestSuite() {
        engine::Resources::ClearCache();
        db = GameDatabase::LoadAll();
    }
    // Dropping the pointer here frees the database when the suite ends instead of at static
    // destruction, when other globals may already be gone.
    static void TearDownTestSuite() { db.reset(); }
    static std::shared_ptr<const GameDatabase> db;
};
std::shared_ptr<const GameDatabase> AuthoredAssets::db;

// The boutique and the salon have nobody to offer a task; every other place lists its tasks.
TEST_F(AuthoredAssets, HarlemHoldsTheSevenPlacesWhoseTasksPointBack) {
    ASSERT_EQ(db->Cities().Size(), 1u);  // Harlem
    const auto harlem = db->Find<SO::City>("Harlem");
    ASSERT_TRUE(harlem);
    EXPECT_EQ(harlem->SceneName, "Harlem");
    const std::set<std::string> expected{"HarlemApartment", "UptownCafe",    "RooftopGym",  "StreetMarket",
                                         "Studio12",        "VogueBoutique", "BlossomSalon"};
    const std::set<std::string> withoutTasks{"VogueBoutique", "BlossomSalon"};
    std::set<std::string> listed;
    for (const auto& ref : harlem->Locations) {
        // The reference is resolved once and asserted before use, because an unlinked one would be
        // dereferenced on the next line; the message prints the id that failed to resolve.
        const auto place = ref.Get();
        ASSERT_TRUE(place) << ref.Id;
        listed.insert(place->Id);
        EXPECT_EQ(place->City.Get(), harlem) << place->Id;
        // Both sides are booleans, so the check works in two directions: a cafe without tasks
        // fails, and so does a salon that has gained one.
        EXPECT_EQ(place->Tasks.empty(), withoutTasks.count(place->Id) == 1) << place->Id;
        for (const auto& task : place->Tasks) {
            ASSERT_TRUE(task.Get()) << task.Id;
            // The link is checked from the far end as well: a task listed by a place must name
            // that same place as its own location.
            EXPECT_EQ(task.Get()->Location.Get(), place) << task.Id;
            EXPECT_GT(task.Get()->DurationMinutes, 0.0f);
        }
    }
    // Comparing whole sets catches a missing place and an unexpected one alike, whatever order the
    // city lists them in.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(db->Find<SO::Location>("HarlemApartment")->SceneName, "HarlemApartment");
    EXPECT_EQ(db->Find<SO::Location>("HarlemApartment")->Type, LocationType::Apartment);
}

TEST_F(AuthoredAssets, LookupsByIdAreExactAndScopedToTheirCatalogue) {
    const auto harlem = db->Find<SO::City>("Harlem");
    EXPECT_EQ(harlem->GetLocation("UptownCafe"), db->Find<SO::Location>("UptownCafe"));
    // Differs from the real id only in letter case, so it proves that the lookup does not fold
    // case.
    EXPECT_FALSE(harlem->GetLocation("uptowncafe"));
    EXPECT_FALSE(harlem->GetLocation("Nowhere"));

    const auto cafe = db->Find<SO::Location>("UptownCafe");
    EXPECT_EQ(cafe->GetTask("cafe_first_task"), db->Find<SO::Task>("cafe_first_task"));
    EXPECT_FALSE(cafe->GetTask("gym_training"));  // a task of another place

    // Ids are per kind: a place Id finds no task, a dialogue kind finds only its own kind.
    EXPECT_FALSE(db->Find<SO::Task>("UptownCafe"));
    EXPECT_TRUE(db->Find<SO::DialogueTask>("barnes_task_offer"));
    EXPECT_FALSE(db->Find<SO::DialogueTask>("barnes_intro"));
    EXPECT_TRUE(db->Find<SO::Dialogue>("barnes_intro"));
}

TEST_F(AuthoredAssets, StoryChainCharactersEachGiveAMainTaskAndEverySpeakerIsAuthored) {
    for (const char* id : {"barnes", "kei", "deon", "lana"}) {
        bool offers = false;
        for (size_t i = 0; i < db->Tasks().Size(); ++i) {
            const auto task = db->Tasks().At(i);
            // One match is enough, hence the accumulating flag: a character may also give short
            // tasks, but at least one of the tasks must not be short.
            offers |= task->NPC.Id == id && !task->ShortTask;
        }
        EXPECT_TRUE(offers) << id;
    }
    const auto first = db->Find<SO::Task>("cafe_first_task");
    ASSERT_TRUE(first->NPC.Get());
    EXPECT_EQ(first->NPC.Get()->Actor, Actor::MayaOrtiz);
    EXPECT_EQ(first->NPC.Get()->Location.Get(), db->Find<SO::Location>("UptownCafe"));

    std::set<Actor> people;
    for (size_t i = 0; i < db->Characters().Size(); ++i) people.insert(db->Characters().At(i)->Actor);
    for (size_t i = 0; i < db->Rivals().Size(); ++i) people.insert(db->Rivals().At(i)->Actor);
    // The index serves both as the enum value and as the position in ActorNames, so the two must
    // stay in the same order. Counting starts at MayaOrtiz, so an actor placed before her needs no
    // asset; from her on, each must appear as a character or as a rival.
    for (size_t a = static_cast<size_t>(Actor::MayaOrtiz); a < ActorNames.size(); ++a)
        EXPECT_TRUE(people.count(static_cast<Actor>(a))) << ActorNames[a];

    const auto rival = db->Find<SO::Rival>("reina");
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->City.Get(), db->Find<SO::City>("Harlem"));
    EXPECT_GT(rival->GetStat(Attribute::Followers), 0);
}

TEST_F(AuthoredAssets, CafeDialogueChainEndsInTheIdsThePlaceWaitsFor) {
    const auto first = db->Find<SO::Dialogue>("cafe_first_visit");
    ASSERT_TRUE(first);
    // Asserted before the loop, since a loop over no branches would pass without checking
    // anything.
    ASSERT_FALSE(first->Branches.empty());
    // Whichever answer the player picks, the talk must go on to the same dialogue; a branch
    // leading elsewhere is reported by its text.
    for (const auto& branch : first->Branches)
        EXPECT_EQ(branch.NextSequence.Get(), db->Find<SO::Dialogue>("first_time_tips")) << branch.Text;
    const auto after = db->Find<SO::Dialogue>("cafe_after_first_task");
    ASSERT_FALSE(after->Branches.empty());
    for (const auto& branch : after->Branches)
        EXPECT_EQ(branch.NextSequence.Get(), db->Find<SO::Dialogue>("first_time_end")) << branch.Text;
    EXPECT_TRUE(db->Find<SO::Dialogue>("quest20"));
    // The first visit offers no task, while barnes_intro has a choice that leads to a task offer,
    // which is what makes a dialogue count as a task dialogue.
    EXPECT_FALSE(first->IsTaskDialogue());
    EXPECT_TRUE(db->Find<SO::Dialogue>("barnes_intro")->IsTaskDialogue());
}

TEST_F(AuthoredAssets, TaskOfferDailyTalkAndRandomizerAreLinked) {
    const auto offer = db->Find<SO::DialogueTask>("barnes_task_offer");
    EXPECT_EQ(offer->AssociatedTask.Get(), db->Find<SO::Task>("gym_training"));
    const auto notMet = offer->NotMetDialogs.Get();
    ASSERT_TRUE(notMet);
    std::set<std::string> played;
    // Asking as many times as there are dialogues plays exactly one round. Collecting the ids in a
    // set keeps the check independent of the shuffled order.
    for (size_t i = 0; i < notMet->Dialogues().size(); ++i) {
        const auto next = notMet->GetNextDialogue();
        ASSERT_TRUE(next);
        played.insert(next->Id);
    }
    EXPECT_EQ(played, (std::set<std::string>{"barnes_not_ready_1", "barnes_not_ready_2"}));

    const auto daily = db->Find<SO::DialogueDaily>("maya_daily");
    ASSERT_TRUE(daily);
    // The levels sit on both sides of the stage borders: 4 still belongs to stage 0 and 5 starts
    // stage 1, 9 ends stage 1 and 10 starts the next. The values -1 and 40 check that levels
    // outside the usual range still find a picker.
    for (const int level : {-1, 0, 4, 5, 9, 10, 40}) {
        const auto picker = daily->GetNextDialogue(level);
        ASSERT_TRUE(picker) << level;
        EXPECT_EQ(picker->Id, daily->Topics()[static_cast<size_t>(SO::DialogueDaily::StageOf(level))].Id);
        for (int topic = 0; topic < SO::DialogueTopicPicker::TopicNum; ++topic)
            EXPECT_TRUE(picker->GetNextDialogue(topic)) << level << " " << topic;
    }
}

TEST_F(AuthoredAssets, ClothesCatalogueIsSortedAndFindsByIdAndCategory) {
    const ClothesDB& clothes = db->Clothes();
    // Keys and Items run in parallel, and the loop below indexes both with one counter, so unequal
    // sizes must stop the test here.
    ASSERT_EQ(clothes.Items.size(), clothes.Keys.size());
    EXPECT_TRUE(std::is_sorted(clothes.Keys.begin(), clothes.Keys.end()));
    for (size_t i = 0; i < clothes.Items.size(); ++i) {
        EXPECT_EQ(clothes.Keys[i], clothes.Items[i].Id);
        // Compares addresses: the lookup must return the element inside Items, not merely an equal
        // one.
        EXPECT_EQ(clothes.GetById(clothes.Keys[i]), &clothes.Items[i]);
        EXPECT_FALSE(clothes.Items[i].MainSlot().empty());
    }
    for (size_t t = 0; t < InventoryTypeNames.size(); ++t) {
        const auto type = static_cast<InventoryType>(t);
        const auto items = clothes.GetByType(type);
        EXPECT_GE(items.size(), 2u) << InventoryTypeNames[t];
        for (const auto* item : items) EXPECT_EQ(item->Type, type);
    }
    // An item of type Head must also carry an id that IsFaceShape accepts, meaning one that starts
    // with lower-case "head".
    for (const auto* face : clothes.GetByType(InventoryType::Head)) EXPECT_TRUE(ClothesDB::IsFaceShape(face->Id));

    const auto* tee = clothes.GetById("shirt_white_tee");
    ASSERT_TRUE(tee);
    EXPECT_EQ(tee->MainSlot(), "top");
    EXPECT_EQ(tee->Price.Value, 0);  // the boutique tutorial's free shirt
    EXPECT_FALSE(clothes.GetById("Shirt_white_tee"));
    EXPECT_FALSE(clothes.GetById("shirt"));

    EXPECT_FALSE(db->Colors().Hairs.empty());
    EXPECT_FALSE(db->Colors().SkinColors.empty());
}

TEST_F(AuthoredAssets, StoryLiveStagesAndLevelsAreReadable) {
    const auto* visitCafe = db->Story().GetNotification(GameState::VisitCafe);
    ASSERT_TRUE(visitCafe);
    EXPECT_FALSE(visitCafe->Message.empty());
    EXPECT_TRUE(db->Story().GetNotification(GameState::ExploreHarlem));
    // A story step without an entry gives null, so callers have to test the result before using
    // it.
    EXPECT_FALSE(db->Story().GetNotification(GameState::Intro));
    ASSERT_TRUE(db->Story().GetRewards(GameState::MeetMaya));

    ASSERT_GE(db->Live().StatStages.size(), 3u);
    for (const auto& stage : db->Live().StatStages) {
        ASSERT_GE(stage.AttributeStats.size(), 3u);
        EXPECT_FALSE(stage.ContentDataLive.empty());
    }
    EXPECT_FALSE(db->LiveLevels().empty());
}

}  // namespace
