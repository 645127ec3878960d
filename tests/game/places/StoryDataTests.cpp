// The authored story data against the rules of docs/STORY.md: the first-visit chains end where
// the cafe expects them from every branch, every task is reachable through a city, and every
// story step the road raises has a row in the story and, where one shows, a banner message.
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NotificationStory.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/TutorialStory.h"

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

}  // namespace
