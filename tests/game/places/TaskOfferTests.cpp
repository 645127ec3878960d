// The task offer in a real place: its "Needs" row shows only over the badges it has.
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/Task.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/LabelInk.h"

namespace {

using namespace places_support;
using TC::Core::Data::Attribute;
using TC::Gameplay::Services::TaskHandler;

struct TaskOffer : DrawnPlaces {};

// Barnes's task needs a level only: its offer used to show "Needs" over an empty row.
TEST_F(TaskOffer, TheNeedsRowShowsOnlyWithABadgeUnderIt) {
    ASSERT_TRUE(Open("RooftopGym",
                     [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask); }));
    auto& panels = *Context()->Get<TaskHandler>();
    const auto training = Tasks().GetTaskById("gym_training");
    ASSERT_TRUE(training);
    panels.OpenTaskDetail(training);
    E().Seconds(0.4f);
    EXPECT_FALSE(Shown("NeedsCaption"));
    Shot("places/task_offer_level_only");

    auto charming = std::make_shared<TC::Core::Data::SO::Task>(*training);
    charming->RequiredStats.push_back({Attribute::Charm, 5});
    panels.CloseDetail();
    panels.OpenTaskDetail(charming);
    EXPECT_TRUE(Shown("NeedsCaption"));
    EXPECT_TRUE(Shown("Charm"));
}

// The offer and the running panel draw the task's own picture; a task whose icon names no
// picture shows none rather than the last task's.
TEST_F(TaskOffer, ThePanelsDrawTheTasksIcon) {
    ASSERT_TRUE(Open("RooftopGym", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
        p.AddStat(Attribute::Exp, 100);  // the task's level
    }));
    auto& panels = *Context()->Get<TaskHandler>();
    const auto training = Tasks().GetTaskById("gym_training");
    ASSERT_TRUE(training);
    const auto* icon = engine::render::SpriteRegistry::Find(training->Icon);
    ASSERT_NE(icon, nullptr) << training->Icon;
    panels.OpenTaskDetail(training);
    EXPECT_EQ(panels.detail.TaskLogo->sprite, icon);
    EXPECT_TRUE(panels.detail.TaskLogo->gameObject().activeInHierarchy());
    panels.AcceptTask();
    E().Seconds(0.4f);
    EXPECT_EQ(panels.active.TaskLogo->sprite, icon);
    EXPECT_TRUE(panels.active.TaskLogo->gameObject().activeInHierarchy());
    Shot("places/task_running_icon");
    panels.CloseActive();

    auto unnamed = std::make_shared<TC::Core::Data::SO::Task>(*training);
    unnamed->Icon = "sprites/tasks/nothing_drawn";
    panels.OpenTaskDetail(unnamed);
    EXPECT_EQ(panels.detail.TaskLogo->sprite, nullptr);
    EXPECT_FALSE(panels.detail.TaskLogo->gameObject().activeSelf());
}

// A long name wraps onto two lines: it must stay in its box, clear of the duration under it.
TEST_F(TaskOffer, EveryTaskCardKeepsItsWordsApart) {
    ASSERT_TRUE(Open("RooftopGym",
                     [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask); }));
    auto& panels = *Context()->Get<TaskHandler>();
    for (const char* id : {"cafe_first_task", "gym_training", "studio_photo_shoot", "studio_recording",
                           "market_fashion_haul", "apartment_morning_selfie"}) {
        SCOPED_TRACE(id);
        const auto task = Tasks().GetTaskById(id);
        ASSERT_TRUE(task);
        auto needy = std::make_shared<TC::Core::Data::SO::Task>(*task);
        needy->RequiredStats.push_back({Attribute::Charm, 5});
        panels.OpenTaskDetail(needy);
        E().Seconds(0.4f);
        testing_support::ExpectLabelsClear(E(), std::string("offer of ") + id, {"Task Canvas"});
        if (std::string(id) == "cafe_first_task") Shot("places/task_offer_long_name");
        panels.CloseDetail();
        E().Seconds(0.4f);
    }
    panels.OpenFirstTask(Tasks().GetTaskById("cafe_first_task"));
    E().Seconds(0.4f);
    panels.AcceptTask();
    E().Seconds(0.6f);
    ASSERT_TRUE(Shown("TaskActive"));
    testing_support::ExpectLabelsClear(E(), "the running task", {"Task Canvas"});
    Shot("places/task_running_long_name");
}

}  // namespace
