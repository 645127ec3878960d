/*
 * Drives one task's marker in the scene as a state machine: a tap asks, a second tap confirms and
 * starts the task, events move the progress bar and announce the end, and a tap on the coin pays
 * the cash. Setup has to run first, as it finds the services and restores the state from the saved
 * lists. Changes of state are followed by a refresh that shows the matching root object. Entering
 * Progress also subscribes to the task events, and destruction unsubscribes.
 */
#include "game/gameplay/components/ClickTaskTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UILayout.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/components/CurrencyAnimation.h"

#include <algorithm>
#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::ShortTaskUpdate;
using Core::Services::TaskDone;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::Utilities::TimeUtils;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
bool Lists(const std::vector<Core::Data::Serializables::ActiveTask>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.Id == id; });
}
}  // namespace

void ClickTaskTarget::Setup(Core::System::BaseContext& ctx) {
    context = &ctx;
    playerInfo = ctx.Answering<CurrencyTargets>();
    if (auto* app = GameInstance::Instance()) {
        taskManager = app->Get<Core::Services::TaskManager>();
        pdm = app->Get<Core::Services::PlayerDataManager>();
    }
    SetShown(rootProgress, false);
    SetShown(rootClicked, false);
    state = TaskTargetState::Idle;
    const std::string name = taskInfo ? taskInfo->DisplayName : std::string();
    if (auto* l = labelTaskName.Get()) l->text = name;
    if (auto* l = labelCountdown.Get()) l->text = name;
    // The saved record decides the state. Later checks override earlier ones, so an id found in
    // several lists ends as Pending rather than Done, and as Done rather than Progress. Without
    // player data or a task the marker stays Idle.
    if (const auto* player = pdm.Get(); player && taskInfo) {
        const auto& data = player->Data();
        const std::string& id = taskInfo->Id;
        if (Lists(data.ShortTasks, id)) state = TaskTargetState::Progress;
        if (Lists(data.CompletedShortTasks, id)) state = TaskTargetState::Done;
        if (std::find(data.PendingShortRewards.begin(), data.PendingShortRewards.end(), id) !=
            data.PendingShortRewards.end())
            state = TaskTargetState::Pending;
    }
    RefreshState();
}

void ClickTaskTarget::Subscribe() {
    // Each refresh in Progress calls this, so the flag keeps the handlers from being added twice.
    // It stays false while no GameInstance exists, and a later call tries again.
    if (subscribed) return;
    if (auto* app = GameInstance::Instance()) {
        app->Subscribe(EventHandler<ShortTaskUpdate>(this, &ClickTaskTarget::OnTaskUpdate));
        app->Subscribe(EventHandler<TaskDone>(this, &ClickTaskTarget::OnTaskDone));
        subscribed = true;
    }
}

void ClickTaskTarget::Unsubscribe() {
    if (!subscribed) return;
    if (auto* app = GameInstance::Instance()) {
        app->Unsubscribe(EventHandler<ShortTaskUpdate>(this, &ClickTaskTarget::OnTaskUpdate));
        app->Unsubscribe(EventHandler<TaskDone>(this, &ClickTaskTarget::OnTaskDone));
    }
    subscribed = false;
}

void ClickTaskTarget::OnDestroy() { Unsubscribe(); }

void ClickTaskTarget::RefreshState() {
    // With all four roots hidden first, each case has to show just its own; Done shows none.
    for (const auto* root : {&rootMoney, &rootClicked, &rootProgress, &rootPlace}) SetShown(*root, false);
    switch (state) {
        case TaskTargetState::Idle: SetShown(rootPlace, true); break;
        case TaskTargetState::Clicked: SetShown(rootClicked, true); break;
        case TaskTargetState::Progress:
            SetShown(rootProgress, true);
            Subscribe();
            if (auto* bar = progressImg.Get()) bar->transform().SetLocalScale({scale0, 1, 1});
            break;
        case TaskTargetState::Pending: {
            auto* coin = rootMoney.Get();
            if (!coin) break;
            coin->SetActive(true);
            // Ends the coin's earlier tweens before new ones start, so a repeated refresh doesn't
            // stack a second endless pulse on the first.
            engine().Tweens().KillTarget(coin);
            engine::tween::Scale(*coin, 0.8f, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
            const engine::Vec3 p = coin->transform().Position();
            const float r = engine().Rand().Range(-2.0f, 2.0f);
            auto hops = engine().Tweens().Sequence();
            // Three ever smaller hops drift sideways by r in total: heights 2.5, 1.25 and 0.625
            // over 0.75, 0.6 and 0.48 seconds. With r at 1.5 they land 0.5, 1 and 1.5 away from
            // p.x, each back at the height of p.y.
            for (int k = 1; k <= 3; ++k) {
                const engine::Vec3 to{p.x + r / 3 * static_cast<float>(k), p.y, p.z};
                hops.Append(engine::tween::Jump(*coin, to, 2.5f * std::pow(0.5f, static_cast<float>(k - 1)), 1,
                                                0.75f * std::pow(0.8f, static_cast<float>(k - 1)))
                                .SetEase(engine::tween::Ease::Linear));
            }
            // The link ends the sequence with the coin's life, and the target lets KillTarget
            // above find it.
            hops.SetLink(coin->Life()).SetTarget(coin);
            break;
        }
        case TaskTargetState::Animate: SetShown(rootMoney, true); break;
        case TaskTargetState::Done: break;
    }
}

void ClickTaskTarget::OnTaskUpdate(ShortTaskUpdate update) {
    if (!update.ActiveTask || !taskInfo || update.ActiveTask->Id != taskInfo->Id) return;
    auto* bar = progressImg.Get();
    if (!bar) return;
    // update.Time counts as the seconds left: for a 10 minute task total is 600, and 150 left
    // gives 0.75 of scaleFull. The bar grows along x alone.
    const float total = taskInfo->DurationMinutes * 60;
    // A task of no length is as good as done: a full bar, not a division by zero.
    const float done = total > 0 ? std::clamp(1 - update.Time / total, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 s = bar->transform().LocalScale();
    bar->transform().SetLocalScale({scaleFull * done, s.y, s.z});
}

void ClickTaskTarget::OnTaskDone(TaskDone done) {
    if (!done.ActiveTask || !done.ActiveTask->ShortTask || !taskInfo || done.ActiveTask->Id != taskInfo->Id) return;
    state = TaskTargetState::Pending;
    RefreshState();
    if (auto* stars = starParticle.Get()) stars->Play();
}

void ClickTaskTarget::ClickTask() {
    if (!taskInfo) return;
    DBG::Log("click me " + taskInfo->DisplayName);
    // Kept so that a tap that changes nothing, as in Progress or Done, doesn't refresh the
    // display.
    const TaskTargetState before = state;
    switch (state) {
        case TaskTargetState::Idle:
            state = TaskTargetState::Clicked;
            timeout = StartRoutine(CountdownTimeOutClicked());
            break;
        case TaskTargetState::Clicked:
            if (timeout) StopRoutine(timeout);
            state = TaskTargetState::Progress;
            TakeTask(*taskInfo);
            break;
        case TaskTargetState::Pending: Collect(); break;
        case TaskTargetState::Progress:
        case TaskTargetState::Animate:
        case TaskTargetState::Done: break;
    }
    if (state != before) RefreshState();
}

engine::Routine ClickTaskTarget::CountdownTimeOutClicked() {
    co_await engine::Seconds(ConfirmSeconds);
    // The state may have moved on during the wait; without this test a late wake-up would put a
    // running task back to Idle.
    if (state != TaskTargetState::Clicked) co_return;
    state = TaskTargetState::Idle;
    RefreshState();
}

void ClickTaskTarget::TakeTask(const Core::Data::SO::Task& task) {
    DBG::Log("Taking task: " + task.DisplayName);
    if (task.ShortTask)
        if (auto* app = GameInstance::Instance())
            if (auto* analytics = app->Get<Core::Services::FirebaseManagerService>())
                analytics->LogStartMiniTask(task.DisplayName);
    auto* player = pdm.Get();
    if (!player) return;
    auto& shorts = player->Data().ShortTasks;
    // An entry already saved for this task is reused with a new start time, so the list doesn't
    // gain a second one with the same id.
    auto it = std::find_if(shorts.begin(), shorts.end(), [&](const auto& e) { return e.Id == task.Id; });
    if (it == shorts.end()) it = shorts.insert(shorts.end(), {task.Id, ""});
    it->StartingTime = TimeUtils::ToSerializableString(engine::WallClock::Now());
    player->SaveData();
    if (auto* tasks = taskManager.Get()) tasks->RefreshTimers();
}

void ClickTaskTarget::Collect() {
    // Leaving Pending first makes any further tap do nothing, so one coin is not paid out twice.
    state = TaskTargetState::Animate;
    auto* coin = rootMoney.Get();
    const engine::Vec3 from = coin ? coin->transform().Position() : transform().Position();
    SetShown(rootMoney, false);
    auto* player = pdm.Get();
    auto* tasks = taskManager.Get();
    const auto task = tasks ? tasks->GetTaskById(taskInfo->Id) : nullptr;
    // Cash rewards are summed and other types passed over: cash 50 and 20 pay 70. If the task
    // isn't found the amount stays 0, but the task manager is still told to collect the pending
    // entry.
    int32_t amount = 0;
    if (task)
        for (const auto& reward : task->Rewards)
            if (reward.Type == Attribute::Cash) amount += reward.Value;
    // Paid, removed and saved now: a flight cut short by leaving the place must not lose the
    // cash, nor leave a coin to collect twice.
    if (player) player->AddStat(Attribute::Cash, amount);
    if (tasks) tasks->CollectPendingShortReward(taskInfo->Id);
    ShowFlight(from, amount);
    gameObject().SetActive(false);
}

// The coins fly from the coin's place on screen to the HUD's cash label; the cash is paid already.
void ClickTaskTarget::ShowFlight(engine::Vec3 from, int32_t amount) {
    auto* hud = playerInfo.Get();
    auto* flights = hud ? hud->Flights() : nullptr;
    auto* target = hud ? hud->LabelOf(Attribute::Cash) : nullptr;
    auto* cam = engine::render::Camera::Main(engine());
    auto* canvas = target ? engine::ui::UILayout::FindCanvas(target->gameObject()) : nullptr;
    // The flight is decoration, so a missing HUD, label, camera or canvas simply skips it.
    if (!flights || !target || !cam || !canvas) return;
    engine::GameObject& holder = canvas->gameObject();
    engine::GameObject& start = holder.scene().CreateObject("TempStartPos", &holder);
    // The start is converted from world to screen to canvas units, as the coin lies in the scene
    // while the flight runs on the cash label's canvas.
    auto& rect = engine::ui::AddRect(start).Anchor({0, 0}, canvas->ScreenToCanvas(cam->WorldToScreen(from)), {10, 10});
    // The flight may end after its canvas has been destroyed; the reference then yields null and
    // the callback does nothing.
    engine::Ref<engine::GameObject> temp(&start);
    flights->ShowAnimationCurrency(&rect, target, amount, Attribute::Cash, [temp] {
        if (auto* t = temp.Get()) t->engine().Destroy(*t);
    });
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
