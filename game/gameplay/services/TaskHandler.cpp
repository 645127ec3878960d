/*
 * Runs the panels through which a player is offered a task, takes it, finishes it early for gems
 * or aborts it. The offer is held in currentTask, while the running task is looked up from the
 * saved record each time, so the two can differ while the replace warning is open. AcceptTask
 * leads to TakeTask directly or by way of that warning, where FinishTaskNow or AbortActiveTask
 * first clears the old task and then calls TakeTask. Task updates from the app refresh the clock,
 * the notification row and the finish prices. The panels share one blocker, so the old panel has
 * to be closed before the next one opens.
 */
#include "game/gameplay/services/TaskHandler.h"

#include "engine/core/WallClock.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/VibeUtil.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/services/NotificationController.h"

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::TaskDone;
using Core::Services::TaskUpdate;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::Utilities::TimeUtils;
namespace SO = Core::Data::SO;

namespace {
// These helpers skip an unset reference, so a panel that lacks a part still works with the rest.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject().SetActive(shown);
}
void SetUsable(const engine::Ref<engine::ui::Button>& button, bool usable) {
    if (auto* b = button.Get()) b->interactable = usable;
}
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}
bool IsOpen(const engine::Ref<engine::GameObject>& panel) {
    const auto* p = panel.Get();
    return p && p->activeSelf();
}
// The text sits on a child named "Label"; a badge without that child, or whose child has no text,
// gives null.
engine::ui::Text* BadgeLabel(const engine::Ref<engine::GameObject>& badge) {
    auto* b = badge.Get();
    auto* child = b ? b->Find("Label") : nullptr;
    return child ? child->GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

// The panels are hidden before any event is subscribed, so an early notification click cannot have
// its panel closed again by this start.
void TaskHandler::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    for (const auto* panel : {&rootActive, &rootDetail, &rootWarning, &rootAbortWarning, &rootInfo, &blocker})
        SetShown(*panel, false);
    if (auto* app = GameInstance::Instance()) {
        pdm = app->Get<Core::Services::PlayerDataManager>();
        taskManager = app->Get<Core::Services::TaskManager>();
        app->Subscribe(EventHandler<TaskUpdate>(this, &TaskHandler::OnTaskUpdate));
        app->Subscribe(EventHandler<TaskDone>(this, &TaskHandler::OnTaskDone));
    }
    notificationController = ctx.Get<NotificationController>();
    ctx.Subscribe(EventHandler<NotificationClick>(this, &TaskHandler::OnNotificationClick));
    SetupInfo();
    SetReady();
}

// The app's events are not tied to this place, so the handlers registered there are taken back
// when the place ends. Each handler is named by the same object and method as in StartService; a
// new app subscription there needs its counterpart here.
void TaskHandler::EndService() {
    if (auto* app = GameInstance::Instance()) {
        app->Unsubscribe(EventHandler<TaskUpdate>(this, &TaskHandler::OnTaskUpdate));
        app->Unsubscribe(EventHandler<TaskDone>(this, &TaskHandler::OnTaskDone));
    }
}

// Gives null when a service is absent, when no task runs, or when the saved Id has no asset. The
// record itself is left alone in the last case, so HasActiveTask can be true while this returns
// null.
TaskAssetPtr TaskHandler::RunningTask() const {
    const auto* player = pdm.Get();
    const auto* tasks = taskManager.Get();
    if (!player || !tasks || !player->Data().HasActiveTask()) return nullptr;
    const auto task = tasks->GetTaskById(player->Data().CurrentTask.Id);
    if (!task) DBG::Warning("The running task '" + player->Data().CurrentTask.Id + "' has no asset; skipped");
    return task;
}

int32_t TaskHandler::Gems() const {
    const auto* player = pdm.Get();
    return player ? player->GetCurrencyAmount(Attribute::Gems) : 0;
}

// Called at the start too, so a task taken earlier gets its notification row back from the saved
// record.
void TaskHandler::SetupInfo() {
    const auto task = RunningTask();
    if (!task) return;
    if (auto* n = notificationController.Get()) n->ShowTaskNotification(task->DisplayName, task->Icon, 0.2f, 0);
}

// Short tasks have no row and no clock here, so their updates are dropped. For the others the row
// is updated even while the running panel is closed.
void TaskHandler::OnTaskUpdate(TaskUpdate update) {
    if (!update.ActiveTask || update.ActiveTask->ShortTask) return;
    const std::string clock = TimeUtils::FormatClockFromSeconds(static_cast<float>(update.Time));
    SetText(active.Duration, clock);
    if (auto* n = notificationController.Get())
        n->UpdateTaskNotification(update.ActiveTask->DisplayName + " in progress (" + clock + ")");
    ShowFinishPrices();
}

// Only open panels get a new price, so a panel has to be made active before this is called for it.
void TaskHandler::ShowFinishPrices() {
    const bool onActive = IsOpen(rootActive);
    const bool onWarning = IsOpen(rootWarning);
    if (!taskManager || (!onActive && !onWarning)) return;
    const int32_t cost = taskManager->GetFinishCost();
    const int32_t gems = Gems();
    const auto show = [&](const engine::Ref<engine::ui::Text>& label, const engine::Ref<engine::ui::Button>& button,
                          int32_t& shown) {
        // The label is rewritten only when the price changes, but the button is tested each time
        // because the gems can change on their own. With 10 gems and a price of 12 the label reads
        // 12 and the button is off; once the price falls to 10 the label follows and the button
        // comes on.
        if (shown != cost) SetText(label, std::to_string(cost));
        shown = cost;
        SetUsable(button, gems >= cost);
    };
    if (onActive) show(skipPrice, skipBtn, shownCost);
    if (onWarning) show(skipPriceWarning, skipWarningBtn, shownWarningCost);
}

// An open panel charges the price it shows, even if the task manager's price has moved since the
// last refresh: with 7 on the panel and 6 from the manager, the player pays 7. Only with the panel
// closed is the present price asked for.
int32_t TaskHandler::FinishCost(bool fromWarning) const {
    if (fromWarning ? IsOpen(rootWarning) : IsOpen(rootActive)) return fromWarning ? shownWarningCost : shownCost;
    return taskManager ? taskManager->GetFinishCost() : 0;
}

void TaskHandler::OnTaskDone(TaskDone done) {
    if (!done.ActiveTask || done.ActiveTask->ShortTask) return;
    if (auto* n = notificationController.Get()) n->HideNotification();
    CloseActive();
}

void TaskHandler::OnNotificationClick(NotificationClick) {
    DBG::Log("click task notif?");
    OpenActiveDetail();
}

// The scale is set to zero at each opening, so the panel grows from nothing again, goes slightly
// past full size and settles there.
void TaskHandler::PopIn(engine::GameObject& panel) {
    panel.SetActive(true);
    panel.transform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(panel, 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
    SetShown(blocker, true);
}

// Hides the shared blocker as well. Closing one panel after opening another would leave the new
// one without it.
void TaskHandler::Close(const engine::Ref<engine::GameObject>& panel) {
    SetShown(panel, false);
    SetShown(blocker, false);
}

void TaskHandler::FillHeader(Components::TaskPanel& panel, const SO::Task& task) {
    SetText(panel.TaskName, task.DisplayName);
    if (auto* logo = panel.TaskLogo.Get()) {
        // A task whose icon names no picture is logged and shows none, not the last task's.
        logo->sprite = engine::render::SpriteRegistry::Get(task.Icon);
        logo->gameObject().SetActive(logo->sprite != nullptr);
    }
    if (auto* img = panel.TaskTypeImg.Get()) {
        // LocationType is used as an index into typeSprites. A type beyond the list keeps the
        // colour the badge already has.
        const auto type = static_cast<size_t>(task.LocationType);
        if (type < typeSprites.size()) img->color = typeSprites[type];
    }
}

void TaskHandler::FillRewards(Components::TaskPanel& panel, const SO::Task& task) {
    // Kinds this task does not give show nothing rather than the last offer's numbers.
    SetText(panel.Follower, "");
    SetText(panel.Cash, "");
    SetText(panel.Exp, "");
    // A kind listed twice shows only its last value; the values are not added up.
    for (const auto& reward : task.Rewards) {
        if (reward.Type == Attribute::Followers) SetText(panel.Follower, std::to_string(reward.Value));
        else if (reward.Type == Attribute::Cash) SetText(panel.Cash, std::to_string(reward.Value));
        else if (reward.Type == Attribute::Exp) SetText(panel.Exp, std::to_string(reward.Value));
    }
}

void TaskHandler::OpenTaskDetail(TaskAssetPtr task) {
    if (!task) return;
    currentTask = std::move(task);
    // Refers into currentTask, since the parameter is empty after the move. It holds only while
    // currentTask is not replaced.
    const SO::Task& t = *currentTask;
    if (auto* d = rootDetail.Get()) PopIn(*d);
    FillHeader(detail, t);
    // Minutes to seconds: a task of 90 minutes gives 5400.
    SetText(detail.Duration, TimeUtils::FormatClockFromSeconds(t.DurationMinutes * 60));
    // All three go off first, because the loop over the requirements only turns badges on, and
    // those of the previous offer would remain.
    for (const auto* badge : {&detail.Beauty, &detail.Charm, &detail.Talent}) SetShown(*badge, false);

    const auto flags = Core::Data::VibeUtil::GetSetFlags(t.Vibe);
    // Goes by the panel's slots, not by the flags: with two flags and three slots the third slot
    // is hidden, while flags beyond the last slot are not shown.
    for (size_t i = 0; i < detail.Vibes.size(); ++i) {
        SetShown(detail.Vibes[i], i < flags.size());
        if (i >= flags.size()) continue;
        for (const auto& named : Core::Data::VibeTagNames)
            if (named.Tag == flags[i])
                if (auto* label = BadgeLabel(detail.Vibes[i])) label->text = std::string(named.Name);
    }

    bool allMet = true;
    bool anyBadge = false;
    auto* player = pdm.Get();
    for (const auto& need : t.RequiredStats) {
        const bool met = player && player->GetStat(need.Type, true) >= need.Value;
        // Counted before the badge is chosen, so a requirement of a kind without a badge still
        // blocks accepting. With no requirements the task can be accepted; without player data a
        // single requirement is enough to refuse it.
        allMet = allMet && met;
        const engine::Ref<engine::GameObject>* badge = need.Type == Attribute::Charm    ? &detail.Charm
                                                       : need.Type == Attribute::Beauty ? &detail.Beauty
                                                       : need.Type == Attribute::Talent ? &detail.Talent
                                                                                        : nullptr;
        if (!badge) continue;
        SetShown(*badge, true);
        anyBadge = true;
        if (auto* label = BadgeLabel(*badge)) {
            label->text = std::to_string(need.Value);
            label->color = met ? colorOk : colorErr;
        }
    }
    SetShown(detail.Needs, anyBadge);
    SetUsable(acceptTaskBtn, allMet);
    FillRewards(detail, t);
    SetShown(labelWarningActive, player && player->Data().HasActiveTask());
}

void TaskHandler::OpenFirstTask(TaskAssetPtr task) {
    if (!task) return;
    // Copied before the parameter is moved on below, because IsFirstTask compares against it from
    // now on.
    firstTask = task;
    SetUsable(cancelDetailBtn, false);
    SetShown(abortTaskBtn, false);
    SetShown(closeTaskBtn, false);
    SetShown(finishTaskBtn, false);
    if (auto* b = acceptButton.Get())
        engine::tween::Scale(b->gameObject(), 1.1f, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    OpenTaskDetail(std::move(task));
}

void TaskHandler::AcceptTask() {
    if (auto* b = acceptButton.Get()) {
        // Stopping the pulse can leave the button between 1 and 1.1, so its scale is put back by
        // hand.
        engine().Tweens().KillTarget(&b->gameObject());
        b->gameObject().transform().SetLocalScale({1, 1, 1});
    }
    CloseDetail();
    const auto* player = pdm.Get();
    // currentTask survives closing the offer, and both ways on depend on it: the warning leads
    // back to TakeTask once the old task is out of the way.
    if (player && player->Data().HasActiveTask()) OpenWarning();
    else TakeTask();
}

void TaskHandler::CloseDetail() {
    Close(rootDetail);
    if (auto* ctx = Context()) ctx->Trigger(DetailClose());
}

// Overwrites the saved record without asking, so callers deal with a task still running first. The
// record is written before the timers are refreshed and before SetupInfo and OpenActiveDetail,
// since those two find the task through it.
void TaskHandler::TakeTask() {
    auto* player = pdm.Get();
    if (!currentTask || !player) return;
    const SO::Task& t = *currentTask;
    if (!t.ShortTask)
        if (auto* app = GameInstance::Instance())
            if (auto* analytics = app->Get<Core::Services::FirebaseManagerService>())
                analytics->LogStartTask(t.DisplayName);
    DBG::Log("Taking task: " + t.DisplayName);
    // The local time with its offset: the countdown is the difference of two instants.
    player->Data().CurrentTask = {t.Id, TimeUtils::ToSerializableString(engine::WallClock::Now())};
    player->SaveData();
    if (auto* tasks = taskManager.Get()) tasks->RefreshTimers();
    if (IsFirstTask(t)) {
        // Taken: the panel may be closed and the task finished early again, but not aborted.
        SetUsable(cancelDetailBtn, true);
        SetShown(closeTaskBtn, true);
        SetShown(finishTaskBtn, true);
    }
    SetupInfo();
    OpenActiveDetail();
}

void TaskHandler::OpenWarning() {
    SetShown(blocker, true);
    if (auto* w = rootWarning.Get()) PopIn(*w);
    // No real price matches -1, so the refresh that follows is sure to write the label. The panel
    // is already active here, which that refresh requires.
    shownWarningCost = -1;
    ShowFinishPrices();
}

// Shows the task of the saved record, not currentTask, which may be an offer the player has not
// taken.
void TaskHandler::OpenActiveDetail() {
    const auto task = RunningTask();
    if (!task) {
        DBG::Log("no active task is found");
        return;
    }
    if (auto* a = rootActive.Get()) PopIn(*a);
    FillHeader(active, *task);
    shownCost = -1;
    ShowFinishPrices();
    SetText(taskSubTitle, task->DisplayName + " in progress...");
    FillRewards(active, *task);
    // Blank until the next task update brings the clock, so the time of an earlier task is not
    // seen. For a short task it stays blank, as OnTaskUpdate passes over those.
    SetText(active.Duration, "");
    // Aborting the story's first task would leave the story with no way on.
    SetShown(abortTaskBtn, !IsFirstTask(*task));
}

void TaskHandler::CloseActive() { Close(rootActive); }

void TaskHandler::OpenAbortWarning() {
    // Closed first, since closing also hides the blocker that PopIn then shows again.
    CloseActive();
    if (auto* w = rootAbortWarning.Get()) PopIn(*w);
}

void TaskHandler::FinishTaskNow(bool fromWarning) {
    auto* player = pdm.Get();
    auto* tasks = taskManager.Get();
    if (!player || !tasks) return;
    // Read while the panel is still open; after closing, FinishCost would no longer return the
    // price the player saw.
    const int32_t cost = FinishCost(fromWarning);
    if (Gems() < cost) {
        DBG::Log("Not enough currency to finish task.");
        return;
    }
    player->AddStat(Attribute::Gems, -cost);
    // Has to come before TakeTask, which replaces the record of the running task. Too few gems end
    // the method above this point, with the panel left open and nothing spent.
    tasks->DoneActiveTask();
    if (!fromWarning) {
        CloseActive();
        return;
    }
    CloseWarning();
    TakeTask();
}

void TaskHandler::AbortActiveTask(bool abortAndTakeNew) {
    auto* player = pdm.Get();
    if (!player) return;
    // Tested before anything changes, and for both kinds of abort. A running task whose asset is
    // not found gives null here and can still be aborted, so such a record does not block new
    // tasks.
    if (const auto running = RunningTask(); running && IsFirstTask(*running)) {
        DBG::Log("The story's first task cannot be aborted.");
        return;
    }
    player->Data().CurrentTask = {};
    player->SaveData();
    if (auto* tasks = taskManager.Get()) tasks->RefreshTimers();
    // The row would keep the aborted task's last clock for ever.
    if (auto* n = notificationController.Get()) n->HideTaskNotification();
    SetupInfo();
    if (!abortAndTakeNew) {
        CloseAbortWarning();
        return;
    }
    // This way comes from the replace warning: the old record is already cleared and saved, and
    // currentTask still holds the offer that TakeTask now starts.
    CloseWarning();
    TakeTask();
}

void TaskHandler::CloseWarning() { Close(rootWarning); }

void TaskHandler::CloseAbortWarning() { Close(rootAbortWarning); }

}  // namespace Tessarin::Corvantine::Gameplay::Services
