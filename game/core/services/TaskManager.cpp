#include "game/core/services/TaskManager.h"

#include "engine/core/Json.h"
#include "engine/core/WallClock.h"
#include "game/core/data/GameState.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace Tessarin::Corvantine::Core::Services {

using Data::GameState;
using Utilities::TimeUtils;

void TaskManager::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    StartRoutine(Initialize());
}

engine::Routine TaskManager::Initialize() {
    System::GameInstance* app = System::GameInstance::Instance();
    if (!app) co_return;
    co_await app->WaitForService<PlayerDataManager>();
    playerDataMgr = app->Get<PlayerDataManager>();
    for (const auto& city : cities) {
        if (!city) continue;
        for (const auto& placeRef : city->Locations) {
            auto place = placeRef.Get();
            if (!place) continue;
            for (const auto& taskRef : place->Tasks)
                if (auto task = taskRef.Get()) dictTasks[task->Id] = task;
        }
    }
    DBG::Log("TaskManager initialized with " + std::to_string(dictTasks.size()) + " tasks.");
    RefreshTimers();
    SetReady();
}

const Data::SO::Rules& TaskManager::Rules() const {
    static const Data::SO::Rules defaults;
    return rules ? *rules : defaults;
}

template <class E>
void TaskManager::Announce(const E& gameEvent) {
    if (auto* ctx = Context()) ctx->Trigger(gameEvent);
}

TaskPtr TaskManager::GetTaskById(const std::string& id) const {
    if (id.empty()) return nullptr;
    auto it = dictTasks.find(id);
    return it == dictTasks.end() ? nullptr : it->second;
}

void TaskManager::RefreshTimers() {
    PlayerDataManager* player = Player();
    if (!player) return;
    const auto& data = player->Data();
    activeTask = data.CurrentTask.Id.empty() ? nullptr : GetTaskById(data.CurrentTask.Id);
    activeShorts.clear();
    for (const auto& entry : data.ShortTasks)
        if (auto task = GetTaskById(entry.Id);
            task && std::find(activeShorts.begin(), activeShorts.end(), task) == activeShorts.end())
            activeShorts.push_back(task);
    if (!HasActiveTask()) return;
    if (lastCoroutine) StopRoutine(lastCoroutine);
    lastCoroutine = StartRoutine(Tick());
}

engine::Routine TaskManager::Tick() {
    const uint64_t generation = ++tickGeneration;
    const bool shortRunning = !activeShorts.empty();
    const float period = shortRunning ? 0.05f : 0.5f;
    tickPeriod = period;
    DBG::Log(std::string("wait short?") + (shortRunning ? "True" : "False"));
    // A handler that refreshes the timers starts a new tick, which has already ticked inside
    // that call from the refreshed record; going on here would complete or announce twice.
    const auto superseded = [this, generation] { return generation != tickGeneration; };
    // A handler may refresh the timers during the tick, so each tick walks its own copy; kept
    // across ticks, so a running frame reuses its storage instead of allocating.
    std::vector<TaskPtr> snapshot, finished;
    while (HasActiveTask()) {
        if (activeTask) {
            const int32_t left = GetActiveTaskRemainingTime();
            if (left <= 0) DoneActiveTask();
            else Announce(TaskUpdate(activeTask, left));
            if (superseded()) co_return;
        }
        snapshot.assign(activeShorts.begin(), activeShorts.end());
        finished.clear();
        for (const auto& task : snapshot) {
            // Dropped by a refresh that found nothing left to run (an abort): not completed.
            if (std::find(activeShorts.begin(), activeShorts.end(), task) == activeShorts.end()) continue;
            const float left = GetShortTaskRemainingTime(*task);
            if (left <= 0) {
                finished.push_back(task);
            } else {
                Announce(ShortTaskUpdate(task, left));
                if (superseded()) co_return;
            }
        }
        if (!finished.empty()) {
            CompleteShortTasks(finished);
            if (superseded()) co_return;
        }
        co_await engine::Seconds(period);
    }
    tickPeriod = 0;
}

void TaskManager::CompleteShortTasks(const std::vector<TaskPtr>& finished) {
    PlayerDataManager* player = Player();
    if (!player) return;
    // Every finished task into the record, then one save for all of them: a save is a whole
    // enciphered, flushed file, and a tick may finish many.
    for (const auto& task : finished) {
        RecordShortTaskDone(task->Id);
        std::erase(activeShorts, task);
    }
    player->SaveData();
    // All are announced, even when a handler refreshes the timers: the record no longer holds
    // them, so the tick that refresh started cannot announce them again.
    for (const auto& task : finished) Announce(TaskDone(task));
}

double TaskManager::SecondsSince(const std::string& startText, const std::string& taskId) const {
    engine::DateTime start;
    if (!TimeUtils::TryParse(startText, start)) {
        // Counted as long over, so the task completes instead of failing every tick.
        DBG::Warning("Task " + engine::Excerpt(taskId, 80) + " has an unreadable start time '" +
                     engine::Excerpt(startText, 80) + "'; completing it");
        return 1e12;
    }
    // The difference of two instants: a zone or daylight-saving change does not count. A start
    // in the future (an edited save, a clock set back) counts as just started, and far past
    // ones stay in a range every caller's arithmetic holds.
    const double since = engine::WallClock::Now().SecondsSince(start);
    return std::isfinite(since) ? std::clamp(since, 0.0, 1e12) : 1e12;
}

int32_t TaskManager::GetActiveTaskRemainingTime() const {
    PlayerDataManager* player = Player();
    if (!player) return 0;
    // The record is the truth: the task panels price a task they have just written there.
    const auto& current = player->Data().CurrentTask;
    const TaskPtr task = GetTaskById(current.Id);
    if (!task) return 0;
    // Whole seconds of each, as the panels show them; both are bounded, so the difference is too.
    const double total = std::trunc(std::clamp(static_cast<double>(task->DurationMinutes) * 60.0, 0.0, 2e9));
    const double since = std::trunc(std::min(SecondsSince(current.StartingTime, current.Id), 2e9));
    return static_cast<int32_t>(std::clamp(total - since, -2e9, 2e9));
}

float TaskManager::GetShortTaskRemainingTime(const Data::SO::Task& task) const {
    PlayerDataManager* player = Player();
    if (!player) return 0;
    const auto& shorts = player->Data().ShortTasks;
    for (auto it = shorts.rbegin(); it != shorts.rend(); ++it) {
        if (it->Id != task.Id) continue;
        const double left = static_cast<double>(task.DurationMinutes) * 60.0 - SecondsSince(it->StartingTime, it->Id);
        return static_cast<float>(std::clamp(left, -2e9, 2e9));
    }
    return 0;
}

int32_t TaskManager::GetFinishCost() const {
    const int32_t minutes = GetActiveTaskRemainingTime() / 60;
    return std::max(Rules().TaskCost * minutes, Rules().MinimumCost);
}

void TaskManager::DoneActiveTask() {
    PlayerDataManager* player = Player();
    // A TaskDone handler that refreshes the timers finds the task still in the record, and the
    // tick that starts would complete it again, inside this very call.
    if (!player || !activeTask || completingMain) return;
    struct Completing {
        bool& flag;
        explicit Completing(bool& f) : flag(f) { flag = true; }
        ~Completing() { flag = false; }
        Completing(const Completing&) = delete;
        Completing& operator=(const Completing&) = delete;
    } completing(completingMain);
    auto& current = player->Data().CurrentTask;
    if (auto task = GetTaskById(current.Id)) player->AddPendingReward(*task);
    const TaskPtr done = activeTask;
    CheckQuests(done);
    Announce(TaskDone(done));
    current.Id.clear();
    current.StartingTime.clear();
    player->SaveData();
    activeTask = nullptr;
}

void TaskManager::RecordShortTaskDone(const std::string& taskId) {
    PlayerDataManager* player = Player();
    if (!player) return;
    auto& data = player->Data();
    const bool doneToday = std::any_of(data.CompletedShortTasks.begin(), data.CompletedShortTasks.end(),
                                       [&](const auto& e) { return e.Id == taskId; });
    if (!doneToday)
        data.CompletedShortTasks.emplace_back(taskId, TimeUtils::ToSerializableString(engine::WallClock::Now()));
    // Every entry of it: a duplicate left behind would complete again on the next tick.
    std::erase_if(data.ShortTasks, [&](const auto& e) { return e.Id == taskId; });
    const TaskPtr task = GetTaskById(taskId);
    if (!task) return;
    player->AddPendingShortReward(*task);
    // The cafe's first short task opens the district wherever the player is when it ends; the
    // save that follows carries the step.
    if (task->Location.Id == FirstShortTaskPlace && player->GameState() == GameState::FirstMinigame)
        player->SetGameState(GameState::ExploreHarlem);
}

void TaskManager::DoneShortTask(const std::string& taskId) {
    PlayerDataManager* player = Player();
    if (!player) return;
    RecordShortTaskDone(taskId);
    player->SaveData();
    Announce(TaskDone(GetTaskById(taskId)));
}

void TaskManager::CheckQuests(const TaskPtr& completedTask) {
    PlayerDataManager* player = Player();
    if (!player) return;
    const auto step = static_cast<int>(player->GameState());
    if (step < static_cast<int>(GameState::TyBarnesTask) || step > static_cast<int>(GameState::LanaTask)) {
        DBG::Log("no need to check");
        return;
    }
    if (!completedTask) return;
    const auto link = ChainLinkOf(*completedTask);
    if (link && player->GameState() == link->required) {
        player->SetGameState(link->next);
        player->SaveData();
    }
}

std::optional<TaskManager::ChainLink> TaskManager::ChainLinkOf(const Data::SO::Task& task) const {
    if (!task.NPC.IsSet()) return std::nullopt;
    const ChainLink chain[] = {{barnes.get(), GameState::TyBarnesTask, GameState::KeiTask},
                               {kei.get(), GameState::KeiTask, GameState::DeonTask},
                               {deon.get(), GameState::DeonTask, GameState::LanaTask},
                               {lana.get(), GameState::LanaTask, GameState::Get10000Followers}};
    for (const auto& link : chain)
        if (link.character && link.character->Id == task.NPC.Id) return link;
    return std::nullopt;
}

bool TaskManager::IsOffered(const Data::SO::Task& task) const {
    const auto link = ChainLinkOf(task);
    const PlayerDataManager* player = Player();
    return !link || (player && player->GameState() >= link->required);
}

bool TaskManager::IsInProgress(const Data::SO::Task& task) const {
    PlayerDataManager* player = Player();
    return player && !player->Data().CurrentTask.Id.empty() && player->Data().CurrentTask.Id == task.Id;
}

void TaskManager::CollectPendingRewards() {
    PlayerDataManager* player = Player();
    if (!player) return;
    player->ClearPendingRewards();
    player->SaveData();
    Announce(RewardCollect{});
}

bool TaskManager::CollectPendingReward(const std::string& taskId) {
    PlayerDataManager* player = Player();
    if (!player) return false;
    auto& pending = player->Data().PendingRewards;
    const auto it = std::find(pending.begin(), pending.end(), taskId);
    if (it == pending.end()) return false;
    pending.erase(it);
    if (const auto task = GetTaskById(taskId))
        for (const auto& reward : task->Rewards) player->AddStat(reward.Type, reward.Value);
    player->SaveData();
    Announce(RewardCollect{});
    return true;
}

void TaskManager::CollectPendingShortReward(const std::string& taskId) {
    PlayerDataManager* player = Player();
    if (!player) return;
    auto& pending = player->Data().PendingShortRewards;
    auto it = std::find(pending.begin(), pending.end(), taskId);
    if (it != pending.end()) pending.erase(it);
    player->SaveData();
    Announce(RewardCollect{});
}

}  // namespace Tessarin::Corvantine::Core::Services
