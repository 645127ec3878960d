#include "game/gameplay/contexts/UptownCafe.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::Services::PlayerDataManager;
using Core::Services::TaskDone;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneState;
using namespace Services;

namespace {

PlayerDataManager* Player() {
    auto* app = GameInstance::Instance();
    return app ? app->Get<PlayerDataManager>() : nullptr;
}

GameState Step() {
    auto* p = Player();
    return p ? p->GameState() : GameState::Intro;
}

void Show(const engine::Ref<engine::GameObject>& o, bool show) {
    if (auto* g = o.Get()) g->SetActive(show);
}

}  // namespace

void UptownCafe::StartContext() {
    Show(reina, false);
    Subscribe(EventHandler<ObjectClick>(this, &UptownCafe::OnObjectClick));
    Subscribe(EventHandler<DialogEnd>(this, &UptownCafe::OnDialogEnd));
    Subscribe(EventHandler<DialogStart>(this, &UptownCafe::OnDialogStart));
    Subscribe(EventHandler<DetailClose>(this, &UptownCafe::OnDetailClose));
    Subscribe(EventHandler<Core::System::BackPress>(this, &UptownCafe::OnBackPress));
    if (auto* app = GameInstance::Instance()) {
        app->Subscribe(EventHandler<TaskDone>(this, &UptownCafe::OnTaskDone));
        app->Subscribe(EventHandler<Core::System::InputKey>(this, &UptownCafe::OnInputKey));
    }
    if (auto* p = Player()) {
        p->CheckDailyCompletedShortTask();
        if (location) cafeState = static_cast<CafeState>(std::clamp(p->GetLocationState(location->Id), 0, 2));
    }
    SceneContext::StartContext();
}

void UptownCafe::EndContext() {
    // Leaving after the first visit makes Maya a friend.
    if (auto* p = Player(); p && mayaData && p->GetFriendLevel(mayaData->Id) == 0) {
        p->SetFriendLevel(mayaData->Id, 1);
        p->SaveData();
    }
    if (auto* app = GameInstance::Instance()) {
        app->Unsubscribe(EventHandler<TaskDone>(this, &UptownCafe::OnTaskDone));
        app->Unsubscribe(EventHandler<Core::System::InputKey>(this, &UptownCafe::OnInputKey));
    }
    SceneContext::EndContext();
}

void UptownCafe::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    if (Step() == GameState::FirstMinigame) RaiseExploreIfShortTaskDone();
    if (cafeState == CafeState::Unvisited) {
        if (auto* n = Get<NotificationController>()) n->ResetNotification();
        ShowWaysOut(false);
        if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
        StartRoutine(AnimateCamera());
    } else if (cafeState == CafeState::TookTask) {
        ResumeFirstTask();
    }
    const GameState step = Step();
    if (step < GameState::FirstMinigame) {
        ShowShortTasks(false);
    } else if (step == GameState::FirstMinigame) {
        StartShowShortTasks();
    } else if (step == GameState::MeetRay) {
        if (auto* n = Get<NotificationController>()) n->ResetNotification();
        ShowWaysOut(false);
        Show(reina, true);
        if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
        StartDialogue(quest20, false);
    } else if (step == GameState::ExploreHarlem && cafeState == CafeState::TaskFinished) {
        ShowExploreHint();
    }
}

// A visit cut short after the first task was taken: the task's panel while it runs, the talk
// after it once it is done. The scene stays closed until "first_time_end", as on the first run.
void UptownCafe::ResumeFirstTask() {
    ActivateScene(false);
    ShowWaysOut(false);
    if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
    if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(false);
    auto* p = Player();
    const bool running = p && firstTask && p->Data().CurrentTask.Id == firstTask->Id;
    if (running) {
        if (auto* tasks = Get<TaskHandler>()) tasks->OpenActiveDetail();
        return;
    }
    if (p) p->SetGameState(GameState::FirstLevelUp);
    StartDialogue(afterFirstTaskDone, false);
}

void UptownCafe::RaiseExploreIfShortTaskDone() {
    auto* p = Player();
    if (!p || !location) return;
    auto* tasks = GameInstance::Instance()->Get<Core::Services::TaskManager>();
    for (const auto& done : p->Data().CompletedShortTasks) {
        const auto task = tasks ? tasks->GetTaskById(done.Id) : nullptr;
        if (!task || task->Location.Id != location->Id) continue;
        p->SetGameState(GameState::ExploreHarlem);
        p->SaveData();
        return;
    }
}

engine::Routine UptownCafe::AnimateCamera() {
    co_await engine::EndOfFrame();
    ActivateScene(false);
    auto* cam = Kamera();
    if (!cam) co_return;
    engine::Vec3 start = cam->transform().Position();
    cam->transform().SetPosition({initialCameraX, start.y, start.z});
    co_await engine::Seconds(1);
    co_await engine::tween::Move(cam->gameObject(), start, 3);
    co_await engine::Seconds(1);
    StartDialogue(firstVisit, false);
    if (auto* p = Player()) p->SetGameState(GameState::MeetMaya);
}

void UptownCafe::OnObjectClick(ObjectClick click) {
    if (!click.Target || sceneState != SceneState::Active) return;
    if (click.Target->Identifier() == "Maya") TalkToMaya();
}

void UptownCafe::TalkToMaya() {
    if (mayaExhausted || !mayaData || sceneState != SceneState::Active) return;
    auto* p = Player();
    if (!p) return;
    const int32_t level = p->GetFriendLevel(mayaData->Id);
    const DialoguePtr talk = level < 0 ? mayaIntro : level == 0 ? mayaPostIntro : mayaDaily;
    if (talk) StartDialogue(talk, false);
}

void UptownCafe::StartDialogue(DialoguePtr dialogue, bool daily) {
    auto* d = Get<DialogueController>();
    if (!d || !dialogue) return;
    ActivateScene(false);
    d->StartNewDialogue(std::move(dialogue), daily);
}

void UptownCafe::OnDialogStart(DialogStart) {
    ActivateScene(false);
    if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(false);
    if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
    if (auto* pointer = Get<PointerHandler>()) pointer->HidePointer();
    if (Step() >= GameState::ExploreHarlem)
        if (auto* n = Get<NotificationController>()) n->HideNotification();
}

bool UptownCafe::IsDialogue(const DialogEnd& end, const DialoguePtr& which) const {
    return end.Dialog && which && end.Dialog->Id == which->Id;
}

void UptownCafe::OnDialogEnd(DialogEnd end) {
    const std::string id = end.Dialog ? end.Dialog->Id : std::string();
    if (id == TipsId) {
        // The scene stays closed while the first task is taken and waited out.
        if (auto* tasks = Get<TaskHandler>(); tasks && firstTask) {
            firstTaskOffered = true;
            tasks->OpenFirstTask(firstTask);
        }
        return;
    }
    if (id == EndId) {
        FinishFirstVisit();
    } else if (IsDialogue(end, quest20)) {
        if (auto* p = Player(); p && p->GameState() == GameState::MeetRay) {
            ShowWaysOut(true);
            Show(reina, false);
            p->SetGameState(GameState::GoToQueen);
            p->SaveData();
            if (auto* n = Get<NotificationController>()) n->RefreshNotification();
        }
    } else {
        OnOtherDialogEnd(end);
    }
    EndDialogStep();
}

void UptownCafe::FinishFirstVisit() {
    SetCafeState(CafeState::TaskFinished);
    StartShowShortTasks();
    ShowWaysOut(true);
    auto* p = Player();
    if (!p) return;
    if (mayaData) p->SetFriendLevel(mayaData->Id, 0);
    p->SetGameState(GameState::FirstMinigame);
    if (mayaData) p->AddRelationshipPointConversation(mayaData->Id, true);
    p->SaveData();
    if (auto* n = Get<NotificationController>()) n->RefreshNotification();
    if (auto* places = Get<PlaceController>(); places && maya.Get())
        if (auto* marker = maya->GetComponent<Components::ClickIndicator>()) places->AddDisabled(*marker);
    mayaExhausted = true;
}

void UptownCafe::OnOtherDialogEnd(const DialogEnd& end) {
    auto* p = Player();
    if (p && p->GameState() == GameState::FirstMinigame) StartShowShortTasks();
    if (end.DailyChat && p && mayaData) {
        auto& state = p->GetOrCreateDialogState(mayaData->Id);
        if (!state.ClaimedPoint) {
            state.ClaimedPoint = true;
            p->AddRelationshipPointConversation(mayaData->Id, false);
            p->SaveData();
        }
    }
    // A talk that ends in an offer opens it, daily or not; the day's points are claimed above.
    if (end.Task) {
        lastNotMetDialogue = end.DialogStatNotMet;
        if (auto* tasks = Get<TaskHandler>()) tasks->OpenTaskDetail(end.Task);
    }
    if (p && p->GameState() >= GameState::ExploreHarlem)
        if (auto* n = Get<NotificationController>()) n->RefreshNotification();
}

void UptownCafe::EndDialogStep() {
    ActivateScene(true);
    if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(true);
    if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(true);
}

void UptownCafe::OnDetailClose(DetailClose) {
    auto* p = Player();
    // Taking the first task is saved at once, so a restart resumes the visit at it.
    if (firstTaskOffered && p) {
        // The offer closes before the panels take the task: it is looked at a frame later.
        firstTaskOffered = false;
        StartRoutine(SaveTakenFirstTask());
        return;
    }
    if (!lastNotMetDialogue) return;
    auto next = std::move(lastNotMetDialogue);
    lastNotMetDialogue.reset();
    StartDialogue(std::move(next), false);
}

engine::Routine UptownCafe::SaveTakenFirstTask() {
    co_await engine::NextFrame();
    auto* p = Player();
    if (!p || !firstTask || p->Data().CurrentTask.Id != firstTask->Id) co_return;
    SetCafeState(CafeState::TookTask);
    p->SaveData();
}

void UptownCafe::OnTaskDone(TaskDone done) {
    auto* p = Player();
    if (!done.ActiveTask || !p) return;
    if (!done.ActiveTask->ShortTask) {
        if (cafeState == CafeState::TookTask && firstTask && done.ActiveTask->Id == firstTask->Id) {
            p->SetGameState(GameState::FirstLevelUp);
            StartDialogue(afterFirstTaskDone, false);
        }
        return;
    }
    // The task manager raised the step already when this was the first cafe short task at 8.
    if (cafeState == CafeState::TaskFinished && p->GameState() == GameState::ExploreHarlem &&
        !(pointBack.Get() && pointBack->activeSelf())) {
        if (auto* n = Get<NotificationController>()) n->ShowTutorialNotification(GameState::ExploreHarlem, 0);
        ShowExploreHint();
    }
}

void UptownCafe::ShowExploreHint() {
    Show(pointBack, true);
    Show(back, true);
    if (auto* pointer = Get<PointerHandler>()) pointer->HidePointer();
}

void UptownCafe::StartShowShortTasks() {
    ShowShortTasks(true);
    if (auto* pointer = Get<PointerHandler>(); pointer && !shortTasks.empty()) pointer->PointAt(shortTasks);
}

void UptownCafe::ShowShortTasks(bool show) {
    for (const auto& spot : shortTasks) Show(spot, show);
}

void UptownCafe::ShowWaysOut(bool show) {
    Show(phone, show);
    Show(back, show);
}

void UptownCafe::SetCafeState(CafeState state) {
    cafeState = state;
    if (auto* p = Player(); p && location) p->SetLocationState(location->Id, static_cast<int32_t>(state));
}

void UptownCafe::OnBackPress(Core::System::BackPress) { ExitLocation(); }

void UptownCafe::OnInputKey(Core::System::InputKey key) {
    if (key.Type == Core::System::KeyType::Back && sceneState == SceneState::Active) ExitLocation();
}

void UptownCafe::ExitLocation() {
    // No way out before the first visit has ended: its ways out are hidden until then.
    if (cafeState != CafeState::TaskFinished || !CanChangeScene()) return;
    StartRoutine(ExitScene(0.2f));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
