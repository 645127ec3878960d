/*
 * Runs the landing screen as a view over the player's record and one short task named by taskId.
 * No step is stored: Step derives it from the record each time, and Refresh redraws the labels,
 * button and bar from that. Button taps and bus events change or report the state and then lead
 * back to Refresh, except the countdown, which writes the bar and button label directly. Setup
 * subscribes once the task service is there, and OnDestroy undoes it.
 */
#include "game/gameplay/components/GameHub.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RichText.h"
#include "engine/ui/UILayout.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/ObjectSpawner.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/StarExplosion.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/core/utilities/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Core::Services::TaskManager;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::Utilities::NumberUtils;

namespace {
// Null until the service exists and reports ready, so callers treat "not loaded yet" and "no
// service" alike.
PlayerDataManager* Player() {
    auto* app = GameInstance::Instance();
    auto* p = app ? app->Get<PlayerDataManager>() : nullptr;
    return p && p->IsReady() ? p : nullptr;
}
TaskManager* Tasks() {
    auto* app = GameInstance::Instance();
    auto* t = app ? app->Get<TaskManager>() : nullptr;
    return t && t->IsReady() ? t : nullptr;
}
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void GameHub::Start() {
    if (auto* button = taskButton.Get()) button->AddListener([this] { OnTaskButton(); });
    StartRoutine(Setup());
}

engine::Routine GameHub::Setup() {
    // Draws at once with whatever is available; with no ready player or tasks the screen shows
    // "New star" and a disabled "..." button.
    Refresh();
    GameInstance* app = GameInstance::Instance();
    if (!app) co_return;
    co_await app->WaitForService<TaskManager>();
    app->Subscribe(EventHandler<Core::Services::StatChanged>(this, &GameHub::OnStatChanged));
    app->Subscribe(EventHandler<Core::Services::ShortTaskUpdate>(this, &GameHub::OnShortTaskUpdate));
    app->Subscribe(EventHandler<Core::Services::TaskDone>(this, &GameHub::OnTaskDone));
    // Set only after all three subscriptions, so OnDestroy knows whether there is anything to
    // undo.
    subscribed = true;
    Refresh();
}

void GameHub::OnDestroy() {
    GameInstance* app = GameInstance::Instance();
    // The object can be destroyed while Setup is still waiting, and then nothing was subscribed.
    if (!app || !subscribed) return;
    app->Unsubscribe(EventHandler<Core::Services::StatChanged>(this, &GameHub::OnStatChanged));
    app->Unsubscribe(EventHandler<Core::Services::ShortTaskUpdate>(this, &GameHub::OnShortTaskUpdate));
    app->Unsubscribe(EventHandler<Core::Services::TaskDone>(this, &GameHub::OnTaskDone));
}

// Works out the step from the saved record alone, so a task started in an earlier session is
// picked up again without extra state here.
GameHub::TaskStep GameHub::Step() const {
    PlayerDataManager* player = Player();
    TaskManager* tasks = Tasks();
    if (!player || !tasks || !tasks->GetTaskById(taskId)) return TaskStep::Unavailable;
    const auto& data = player->Data();
    // A waiting reward is tested before the running list, so Collect wins if the id is in both.
    if (Contains(data.PendingShortRewards, taskId)) return TaskStep::Collect;
    const bool running = std::any_of(data.ShortTasks.begin(), data.ShortTasks.end(),
                                     [&](const auto& t) { return t.Id == taskId; });
    return running ? TaskStep::Running : TaskStep::Ready;
}

void GameHub::Refresh() {
    PlayerDataManager* player = Player();
    if (auto* name = nameLabel.Get()) {
        // The player's own typing shows as typed inside the label's markup.
        const std::string display = player && !player->Data().DisplayName.empty()
                                        ? engine::render::RichText::Escape(player->Data().DisplayName)
                                        : "New star";
        // The stored level counts from zero: an amount of 0 reads "Lv 1". Without a ready player
        // the level is left out.
        name->text = display + (player ? "  <color=#FFC2E0>Lv " + std::to_string(player->GetCurrencyAmount(Attribute::Level) + 1) + "</color>" : "");
    }
    if (auto* stats = statsLabel.Get(); stats && player) {
        stats->text = "Cash " + NumberUtils::FormatNumber(player->GetCurrencyAmount(Attribute::Cash), 6) +
                      "   Gems " + NumberUtils::FormatNumber(player->GetCurrencyAmount(Attribute::Gems), 6) +
                      "   Followers " + NumberUtils::FormatNumber(player->GetCurrencyAmount(Attribute::Followers), 6);
    }
    TaskManager* tasks = Tasks();
    const auto task = tasks ? tasks->GetTaskById(taskId) : nullptr;
    if (auto* label = taskLabel.Get()) label->text = task ? task->DisplayName : "";
    const TaskStep step = Step();
    if (auto* button = taskButton.Get()) button->interactable = step == TaskStep::Ready || step == TaskStep::Collect;
    if (auto* label = taskButtonLabel.Get()) {
        switch (step) {
            case TaskStep::Unavailable: label->text = "..."; break;
            // The task can be read without a null test because Step returns Ready only when both
            // the service and the task were found. Half a minute reads "Start (30 s)".
            case TaskStep::Ready: label->text = "Start (" + std::to_string(static_cast<int>(task->DurationMinutes * 60)) + " s)"; break;
            case TaskStep::Running: label->text = "Working..."; break;
            case TaskStep::Collect: label->text = "Collect"; break;
        }
    }
    if (auto* bar = taskProgress.Get()) {
        // Values are set without notifying, so slider listeners don't take a redraw for player
        // input. While Running the bar is left alone, since OnShortTaskUpdate moves it.
        if (step == TaskStep::Collect) bar->SetValueWithoutNotify(1);
        if (step == TaskStep::Ready || step == TaskStep::Unavailable) bar->SetValueWithoutNotify(0);
    }
}

void GameHub::OnTaskButton() {
    PlayerDataManager* player = Player();
    TaskManager* tasks = Tasks();
    if (!player || !tasks) return;
    // The step is worked out afresh at the tap, so a button drawn earlier can't start a task
    // twice: once the id is in ShortTasks, Step no longer gives Ready.
    switch (Step()) {
        case TaskStep::Ready:
            // The entry holds the start time rather than a remaining time. It goes into the record
            // before the save and before the timers are refreshed, so both see the new task.
            player->Data().ShortTasks.push_back(
                {taskId, Core::Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now())});
            player->SaveData();
            tasks->RefreshTimers();
            if (auto* app = GameInstance::Instance())
                if (auto* audio = app->Get<Core::AudioManager>()) audio->PlaySFX("sfx_tap");
            break;
        case TaskStep::Collect: Collect(); break;
        default: break;
    }
    Refresh();
}

void GameHub::Collect() {
    PlayerDataManager* player = Player();
    TaskManager* tasks = Tasks();
    const auto task = tasks ? tasks->GetTaskById(taskId) : nullptr;
    if (!player || !task) return;
    // Rewards are added before the pending entry is collected, so the save made by that call
    // already includes them.
    for (const auto& reward : task->Rewards) player->AddStat(reward.Type, reward.Value);
    tasks->CollectPendingShortReward(taskId);  // saves
    Celebrate();
}

void GameHub::Celebrate() {
    GameInstance* app = GameInstance::Instance();
    if (!app) return;
    if (auto* audio = app->Get<Core::AudioManager>()) audio->PlaySFX("sfx_coin");
    if (auto* anim = avatar.Get()) {
        // The wave plays once, and the idle is queued behind it on the same track, looping, so the
        // avatar doesn't freeze on the last frame.
        anim->SetAnimation(0, "wave", false);
        anim->AddAnimation(0, "idle", true, 0);
    }
    auto* spawner = app->Get<Core::ObjectSpawner>();
    auto* cam = engine::render::Camera::Main(engine());
    engine::Vec2 screen;
    // From here on only the star burst is left, so a missing spawner, camera or button drops that
    // alone; sound and wave have already been started.
    if (!spawner || !cam || !taskButton || !engine::ui::UILayout::ScreenCenter(taskButton->gameObject(), screen)) return;
    if (engine::GameObject* burst = spawner->GetPooledObject(Core::StarExplosionName)) {
        burst->transform().SetPosition(cam->ScreenToWorld(screen));
        burst->SetActive(true);
    }
}

void GameHub::OnStatChanged(Core::Services::StatChanged) { Refresh(); }

void GameHub::OnShortTaskUpdate(Core::Services::ShortTaskUpdate e) {
    // The event is sent for other short tasks as well; only this hub's task may move its bar.
    if (!e.ActiveTask || e.ActiveTask->Id != taskId) return;
    const float total = e.ActiveTask->DurationMinutes * 60;
    // Time is what remains, so the bar fills as it falls: 2 minutes give a total of 120, and 30
    // seconds left give 0.75. A zero total is skipped to avoid dividing by it.
    if (auto* bar = taskProgress.Get(); bar && total > 0) bar->SetValueWithoutNotify(1 - e.Time / total);
    // Rounded up, so 29.2 seconds read "30 s" and 0 appears only when no time is left.
    if (auto* label = taskButtonLabel.Get()) label->text = "Working... " + std::to_string(static_cast<int>(std::ceil(e.Time))) + " s";
}

void GameHub::OnTaskDone(Core::Services::TaskDone e) {
    if (e.ActiveTask && e.ActiveTask->Id == taskId) Refresh();
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
