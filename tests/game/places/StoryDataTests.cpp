// The authored story data against the rules of docs/STORY.md: the first-visit chains end where
// the cafe expects them from every branch, every task is reachable through a city and offered by
// its character in its place, every story step the road raises has a row in the story and,
// where one shows, a banner message, and the lines say nothing the screen contradicts.
#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/NotificationStory.h"
#include "game/core/data/so/Rival.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/scenes/StorySprites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace Data = Tessarin::Corvantine::Core::Data;
using Data::GameState;

struct StoryData : ::testing::Test {
    static void SetUpTestSuite() { db = Data::GameDatabase::LoadAll(); }
    static void TearDownTestSuite() { db.reset(); }
    static std::shared_ptr<const Data::GameDatabase> db;

    // Every way through the branches from `id` ends at `end`; the ways that do not are listed.
    static void Walk(const std::string& id, const std::string& end, std::set<std::string>& seen,
                     std::vector<std::string>& wrong) {
        if (!seen.insert(id).second) return;
        auto d = db->Find<Data::SO::Dialogue>(id);
        if (!d) {
            wrong.push_back("missing " + id);
            return;
        }
        if (id == end) return;
        if (d->Branches.empty()) wrong.push_back("ends at " + id);
        for (const auto& b : d->Branches) {
            if (!b.NextSequence.IsSet()) wrong.push_back("a choice of " + id + " leads nowhere");
            else Walk(b.NextSequence.Id, end, seen, wrong);
        }
    }
};
std::shared_ptr<const Data::GameDatabase> StoryData::db;

TEST_F(StoryData, TheFirstVisitChainsEndWhereTheCafeExpectsFromEveryBranch) {
    for (const auto& [start, end] : {std::pair<std::string, std::string>{"cafe_first_visit", "first_time_tips"},
                                     {"cafe_after_first_task", "first_time_end"}}) {
        std::set<std::string> seen;
        std::vector<std::string> wrong;
        Walk(start, end, seen, wrong);
        EXPECT_TRUE(wrong.empty()) << start << ": " << ::testing::PrintToString(wrong);
    }
}

TEST_F(StoryData, EveryTaskIsReachableThroughACityAndItsPlaces) {
    std::set<std::string> indexed;
    for (size_t i = 0; i < db->Cities().Size(); ++i)
        for (const auto& placeRef : db->Cities().At(i)->Locations)
            if (auto place = placeRef.Get())
                for (const auto& task : place->Tasks) indexed.insert(task.Id);
    for (size_t i = 0; i < db->Tasks().Size(); ++i)
        EXPECT_TRUE(indexed.count(db->Tasks().At(i)->Id)) << db->Tasks().At(i)->Id << " is in no place of a city";
}

// A main task a place lists is taken from its character there: the character is met in the
// task's place, and its first talk and every daily topic end on the offer of that task.
TEST_F(StoryData, EveryMainTaskIsOfferedByItsCharacterInItsPlace) {
    for (size_t i = 0; i < db->Tasks().Size(); ++i) {
        const auto& task = *db->Tasks().At(i);
        if (task.ShortTask || task.Id == "cafe_first_task") continue;  // the cafe offers its first task itself
        SCOPED_TRACE(task.Id);
        const auto who = task.NPC.Get();
        ASSERT_TRUE(who) << "no character";
        EXPECT_EQ(who->Location.Id, task.Location.Id) << who->Id << " is not met where the task is";
        std::vector<std::string> talks{who->Id + "_intro"};
        const auto daily = db->Find<Data::SO::DialogueDaily>(who->Id + "_daily");
        ASSERT_TRUE(daily) << who->Id << "_daily";
        for (const auto& picker : daily->Topics())
            if (const auto p = picker.Get())
                for (const auto& topic : p->Topics()) talks.push_back(topic.Id);
        for (const auto& id : talks) {
            const auto talk = db->Find<Data::SO::Dialogue>(id);
            ASSERT_TRUE(talk) << id;
            bool offers = false;
            for (const auto& b : talk->Branches)
                if (const auto offer = std::dynamic_pointer_cast<const Data::SO::DialogueTask>(b.NextSequence.Get()))
                    offers = offers || offer->AssociatedTask.Id == task.Id;
            EXPECT_TRUE(offers) << id << " does not end on the offer";
        }
    }
}

TEST_F(StoryData, EveryRaisedStepHasItsRowAndBannerMessage) {
    std::ifstream in(engine::Resources::Root().parent_path() / "docs" / "STORY.md");
    ASSERT_TRUE(in) << "docs/STORY.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string story = text.str();
    for (int step = 3; step <= 27; ++step) {
        const std::string name(Data::GameStateNames[static_cast<size_t>(step)]);
        EXPECT_NE(story.find("| " + std::to_string(step) + " | " + name + " |"), std::string::npos) << name;
        if (step == static_cast<int>(GameState::MayaAndRival)) continue;  // never raised
        bool message = false;
        for (const auto& n : db->Story().Notifications)
            if (static_cast<int>(n.State) == step && !n.Message.empty()) message = true;
        EXPECT_TRUE(message) << "no banner message for " << name;
    }
}

// Every banner message's and every task's icon is a picture the banner and the panels can draw.
TEST_F(StoryData, EveryMessageAndTaskIconNamesAPicture) {
    Tessarin::Corvantine::Scenes::DefineStorySprites();
    for (const auto& n : db->Story().Notifications)
        EXPECT_NE(engine::render::SpriteRegistry::Find(n.Icon), nullptr) << n.Icon;
    for (size_t i = 0; i < db->Tasks().Size(); ++i)
        EXPECT_NE(engine::render::SpriteRegistry::Find(db->Tasks().At(i)->Icon), nullptr) << db->Tasks().At(i)->Id;
}

// Lines that once said what the screen or the rules gainsay: the level badge (saved Level 1
// shows 2), the salon at the far end of the street from the boutique, shows that pay no
// experience, Reina's profile count, and an outfit praised while the player still wears the old one.
TEST_F(StoryData, TheLinesSayNothingTheScreenContradicts) {
    struct Line {
        const char* dialogue;
        const char* untrue;
        const char* because;
    };
    for (const Line& l : {Line{"profile_phone_monologue", "Level one", "the badge shows the saved level plus one"},
                          Line{"boutique_salon", "next door", "the salon is at the other end of the street"},
                          Line{"boutique_salon", "Now that's an outfit", "bought clothes are put on in the wardrobe"},
                          Line{"profile_maya_explains", "every show", "a live show gives no experience"},
                          Line{"boutique_after_rey", "Ten thousand", "her profile shows 15,000 followers"}}) {
        const auto d = db->Find<Data::SO::Dialogue>(l.dialogue);
        ASSERT_TRUE(d) << l.dialogue;
        for (const auto& node : d->Nodes)
            EXPECT_EQ(node.Text.find(l.untrue), std::string::npos) << l.dialogue << ": " << l.because;
    }
    const auto reina = db->Find<Data::SO::Rival>("reina");
    ASSERT_TRUE(reina);
    ASSERT_EQ(reina->GetStat(Data::Attribute::Followers), 15000);
    bool told = false;
    for (const auto& node : db->Find<Data::SO::Dialogue>("boutique_after_rey")->Nodes)
        told = told || node.Text.find("Fifteen thousand followers") != std::string::npos;
    EXPECT_TRUE(told) << "Maya names Reina's follower count as her profile shows it";
}

}  // namespace
