#pragma once
// The running main task and short tasks, counted down on the wall clock from their saved start
// (so they also run out while the game is closed), their completion into pending rewards, the
// story chain of four character tasks and the price of finishing early.
#include "engine/core/Routine.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/Rules.h"
#include "game/core/services/TaskEvents.h"
#include "game/core/system/BaseService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {

class PlayerDataManager;

class TaskManager : public System::BaseService {
public:
    // The place whose short tasks, done at FirstMinigame, raise ExploreHarlem.
    static constexpr std::string_view FirstShortTaskPlace = "UptownCafe";

    // Authored.
    std::vector<std::shared_ptr<const Data::SO::City>> cities;
    std::shared_ptr<const Data::SO::Rules> rules;
    std::shared_ptr<const Data::SO::NPCharacter> barnes, kei, deon, lana;
    // Keeps the linked assets above alive.
    std::shared_ptr<const Data::GameDatabase> database;

    void StartService(System::BaseContext& ctx) override;
    void EndService() override {}

    bool HasActiveTask() const { return activeTask != nullptr || !activeShorts.empty(); }
    TaskPtr GetTaskById(const std::string& id) const;
    void RefreshTimers();
    void DoneActiveTask();
    void DoneShortTask(const std::string& taskId);
    void CheckQuests(const TaskPtr& completedTask);
    bool IsInProgress(const Data::SO::Task& task) const;
    // A task of a chain character is offered from that character's story step on (the step
    // its completion finishes); every other task is always offered.
    bool IsOffered(const Data::SO::Task& task) const;
    void CollectPendingRewards();
    // Pays one pending task's rewards, drops its id and saves; false when it was not pending.
    bool CollectPendingReward(const std::string& taskId);
    void CollectPendingShortReward(const std::string& taskId);
    int32_t GetActiveTaskRemainingTime() const;
    float GetShortTaskRemainingTime(const Data::SO::Task& task) const;
    int32_t GetFinishCost() const;

    const TaskPtr& ActiveTask() const { return activeTask; }
    const std::vector<TaskPtr>& ActiveShorts() const { return activeShorts; }
    // The period the running tick routine chose at its start (0 when none runs).
    float TickPeriod() const { return tickPeriod; }

private:
    // One step of the story chain: a task of `character` done at `required` raises `next`.
    struct ChainLink {
        const Data::SO::NPCharacter* character;
        Data::GameState required, next;
    };
    std::optional<ChainLink> ChainLinkOf(const Data::SO::Task& task) const;

    engine::Routine Initialize();
    engine::Routine Tick();
    template <class E>
    void Announce(const E& gameEvent);
    PlayerDataManager* Player() const { return playerDataMgr.Get(); }
    const Data::SO::Rules& Rules() const;
    // Seconds from a saved start text to now; a text that does not parse counts as long ago.
    // The record's side of a finished short task (completed today, removed, reward pending).
    void RecordShortTaskDone(const std::string& taskId);
    void CompleteShortTasks(const std::vector<TaskPtr>& finished);
    double SecondsSince(const std::string& startText, const std::string& taskId) const;

    engine::Ref<PlayerDataManager> playerDataMgr;
    TaskPtr activeTask;
    std::vector<TaskPtr> activeShorts;
    std::map<std::string, TaskPtr, std::less<>> dictTasks;
    engine::RoutineHandle lastCoroutine;
    uint64_t tickGeneration = 0;  // counts tick routines started; the newest is the live one
    float tickPeriod = 0;
    bool completingMain = false;  // DoneActiveTask is under way
};

}  // namespace Tessarin::Corvantine::Core::Services
