// The authored talks of the gym, market and studio friends: the chain task of each is offered
// in every daily topic at every friendship stage (the day's topic is fixed for a day), and its
// requirements are only a level the story's rewards reach by that step.
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine::Core::Data;

TEST(CityPlaceTalks, EveryDailyTopicOffersTheCharactersChainTaskWithinReach) {
    engine::Resources::ClearCache();
    const auto db = GameDatabase::LoadAll();
    struct Chain {
        const char* character;
        const char* task;
        int level;
    };
    for (const Chain& c : {Chain{"barnes", "gym_training", 2}, Chain{"kei", "market_fashion_haul", 2},
                           Chain{"deon", "studio_photo_shoot", 3}, Chain{"lana", "studio_recording", 3}}) {
        SCOPED_TRACE(c.character);
        const std::string id = c.character;
        for (const char* talk : {"_intro", "_post_intro"}) EXPECT_TRUE(db->Find<SO::Dialogue>(id + talk)) << talk;
        const auto daily = db->Find<SO::DialogueDaily>(id + "_daily");
        ASSERT_TRUE(daily);
        ASSERT_FALSE(daily->Nodes.empty()) << "the greeting names the character whose topic follows";
        ASSERT_EQ(daily->Topics().size(), 3u);
        const auto task = db->Find<SO::Task>(c.task);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->NPC.Id, id);
        for (const auto& need : task->RequiredStats) {
            EXPECT_EQ(need.Type, Attribute::Level) << "base stats start at 1 and grow by one skill point a level";
            EXPECT_LE(need.Value, c.level);
        }
        for (const auto& stage : daily->Topics()) {
            ASSERT_TRUE(stage.Get());
            ASSERT_EQ(stage.Get()->Topics().size(), static_cast<size_t>(SO::DialogueTopicPicker::TopicNum));
            for (const auto& topic : stage.Get()->Topics()) {
                ASSERT_TRUE(topic.Get());
                bool offers = false;
                for (const auto& branch : topic.Get()->Branches)
                    if (const auto* offer = dynamic_cast<const SO::DialogueTask*>(branch.NextSequence.Get().get()))
                        offers |= offer->AssociatedTask.Get() == task && offer->NotMetDialogs.Get() != nullptr;
                EXPECT_TRUE(offers) << topic.Get()->Id;
            }
        }
    }
}

}  // namespace
