/*
 * Runs the scripted first visit, the short tasks and the later talks of the cafe. Two saved values
 * steer it: cafeState tells how far the first visit got, and the player's GameState tells where
 * the story stands. Entry reads both to start or resume a stage, and dialogue ends and finished
 * tasks move them on. lastNotMetDialogue carries a follow-up talk from the end of an offer's
 * dialogue to the closing of its panel.
 */
#include "game/gameplay/contexts/UptownCafe.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Location.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::Services::TaskDone;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneState;
using namespace Services;

void UptownCafe::StartContext() {
    ShowReina(false);
    // Before the base start: the story set-up may run inside it.
    Subscribe(EventHandler<DetailClose>(this, &UptownCafe::OnDetailClose));
    App().Subscribe(EventHandler<TaskDone>(this, &UptownCafe::OnTaskDone));
    Location::StartContext();
}

void UptownCafe::SetupLocation() {
    Location::SetupLocation();
    // Clamped before the cast so that a stored number outside 0 to 2 still gives a state the code
    // handles: 5 becomes 2 and -1 becomes 0.
    cafeState = static_cast<CafeState>(std::clamp(playerDataManager->GetLocationState(location->Id), 0, 2));
}

void UptownCafe::EndContext() {
    // Leaving after the first visit makes Maya a friend.
    if (auto* who = maya.Get();
        who && who->Data() && playerDataManager && playerDataManager->GetFriendLevel(who->Data()->Id) == 0) {
        // FinishFirstVisit leaves the level at 0, so it is raised to 1 here; any other level is
        // left as it is.
        playerDataManager->SetFriendLevel(who->Data()->Id, 1);
        playerDataManager->SaveData();
    }
    Location::EndContext();
    if (auto* app = GameInstance::Instance()) app->Unsubscribe(EventHandler<TaskDone>(this, &UptownCafe::OnTaskDone));
}

// A scene opened on top (the phone's screens) shows every root object again when it ends.
void UptownCafe::ResumeContext() {
    Location::ResumeContext();
    // reinaShown holds the wanted state, so a character hidden by the story is hidden again after
    // the resume.
    Show(reina, reinaShown);
    // Once shortTaskStage is set, the spots are meant to be seen and are left alone.
    if (playerDataManager->GameState() < GameState::FirstMinigame && !shortTaskStage) ShowShortTasks(false);
}

void UptownCafe::ShowReina(bool show) {
    reinaShown = show;
    Show(reina, show);
}

void UptownCafe::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // Comes before the step is read below: if a cafe short task is already done, the step moves to
    // ExploreHarlem and the FirstMinigame branch is passed over.
    if (playerDataManager->GameState() == GameState::FirstMinigame) RaiseExploreIfShortTaskDone();
    if (cafeState == CafeState::Unvisited) {
        notif->ResetNotification();
        ShowWaysOut(false);
        playerInfo->ShowUI(false);
        StartRoutine(AnimateCamera());
    } else if (cafeState == CafeState::TookTask) {
        ResumeFirstTask();
    }
    // Read only now, because ResumeFirstTask may have set the step to FirstLevelUp.
    const GameState step = playerDataManager->GameState();
    if (step < GameState::FirstMinigame) {
        ShowShortTasks(false);
    } else if (step == GameState::FirstMinigame) {
        StartShowShortTasks();
    } else if (step == GameState::MeetRay) {
        notif->ResetNotification();
        ShowWaysOut(false);
        ShowReina(true);
        playerInfo->ShowUI(false);
        StartDialogue(quest20);
    }
}

// A visit cut short after the first task was taken: the task's panel while it runs, the talk
// after it once it is done. The scene stays closed until "first_time_end", as on the first run.
void UptownCafe::ResumeFirstTask() {
    ActivateScene(false);
    ShowWaysOut(false);
    playerInfo->ShowUI(false);
    placeController->SetAllVisibilityPlaces(false);
    // firstTask no longer being the current task is taken to mean that it is done, and the talk
    // after it is played.
    const bool running = firstTask && playerDataManager->Data().CurrentTask.Id == firstTask->Id;
    if (running) {
        taskHandler->OpenActiveDetail();
        return;
    }
    playerDataManager->SetGameState(GameState::FirstLevelUp);
    SpawnMissingRewards();
    StartDialogue(afterFirstTaskDone);
}

// Looks for a completed short task that belongs to this location. Tasks that can't be found by id
// or belong elsewhere are passed over, and the first match is enough.
void UptownCafe::RaiseExploreIfShortTaskDone() {
    for (const auto& done : playerDataManager->Data().CompletedShortTasks) {
        const auto task = taskManager->GetTaskById(done.Id);
        if (!task || task->Location.Id != location->Id) continue;
        playerDataManager->SetGameState(GameState::ExploreHarlem);
        playerDataManager->SaveData();
        return;
    }
}

// Uses the camera's authored position as the goal: it jumps to initialCameraX, holds for 1 second,
// pans back in 3 and holds for 1 more, so the first talk starts about 5 seconds in. The scene is
// closed to taps before the pan.
engine::Routine UptownCafe::AnimateCamera() {
    co_await engine::EndOfFrame();
    ActivateScene(false);
    auto* cam = Kamera();
    if (!cam) co_return;
    const engine::Vec3 start = cam->transform().Position();
    cam->transform().SetPosition({initialCameraX, start.y, start.z});
    co_await engine::Seconds(1);
    co_await engine::tween::Move(cam->gameObject(), start, 3);
    co_await engine::Seconds(1);
    StartDialogue(firstVisit);
    playerDataManager->SetGameState(GameState::MeetMaya);
}

void UptownCafe::OnClickObject(ObjectClick click) {
    // Taps count only while the scene is active, which keeps them out of the pan and the scripted
    // talks that close it.
    if (!click.Target || sceneState != SceneState::Active) return;
    if (click.Target->Identifier() == "Maya") TalkToMaya();
}

void UptownCafe::TalkToMaya() {
    auto* who = maya.Get();
    if (!who || !who->Data() || sceneState != SceneState::Active) return;
    if (auto talk = who->GetDialog(playerDataManager->GetFriendLevel(who->Data()->Id)))
        StartRoutine(StartConversation(*who, std::move(talk)));
}

// An absent talk returns before the scene is closed, so it can't leave the player waiting for an
// end that never comes.
void UptownCafe::StartDialogue(DialoguePtr talk) {
    if (!talk) return;
    ActivateScene(false);
    dialogue->StartNewDialogue(std::move(talk), false);
}

void UptownCafe::OnDialogStart(DialogStart start) {
    Location::OnDialogStart(std::move(start));
    if (auto* pointer = Get<PointerHandler>()) pointer->HidePointer();
    if (playerDataManager->GameState() >= GameState::ExploreHarlem) notif->HideNotification();
}

// Sorts the end of a talk by its id: the tips talk opens the first task, EndId completes the first
// visit, quest20 moves the story and the rest goes to OnOtherDialogEnd. The tips branch returns
// without the base handler. In the other cases the base comes last, because the event is moved
// into it.
void UptownCafe::OnDialogEnd(DialogEnd end) {
    const std::string id = end.Dialog ? end.Dialog->Id : std::string();
    if (id == TipsId) {
        // The scene stays closed while the first task is taken and waited out.
        if (firstTask) {
            // Set before the panel opens, so that OnDetailClose can tell this offer from an
            // ordinary one.
            firstTaskOffered = true;
            taskHandler->OpenFirstTask(firstTask);
        }
        return;
    }
    if (id == EndId) {
        FinishFirstVisit();
    } else if (quest20 && id == quest20->Id) {
        // The step is checked as well as the id, so the talk moves the story on only from MeetRay.
        if (playerDataManager->GameState() == GameState::MeetRay) {
            ShowWaysOut(true);
            ShowReina(false);
            playerDataManager->SetGameState(GameState::GoToQueen);
            playerDataManager->SaveData();
            notif->RefreshNotification();
        }
    } else {
        OnOtherDialogEnd(end);
    }
    Location::OnDialogEnd(std::move(end));
}

void UptownCafe::FinishFirstVisit() {
    SetCafeState(CafeState::TaskFinished);
    StartShowShortTasks();
    // The first task's Exp lifts the player to the level the chain's tasks need.
    if (firstTask) PointAtPickups(firstTask->Id);
    ShowWaysOut(true);
    auto* who = maya.Get();
    if (!who || !who->Data()) return;
    const std::string& id = who->Data()->Id;
    // Level 0 lasts for the rest of this visit; EndContext turns it into 1.
    playerDataManager->SetFriendLevel(id, 0);
    playerDataManager->SetGameState(GameState::FirstMinigame);
    const int32_t points = playerDataManager->AddRelationshipPointConversation(id, true);
    // A single save, placed after the cafe state, friend level, step and points have all been
    // changed.
    playerDataManager->SaveData();
    StartRoutine(AnimateFriendshipPoint(points));
    notif->RefreshNotification();
    if (auto* marker = who->gameObject().GetComponent<Components::ClickIndicator>(); marker)
        placeController->AddDisabled(*marker);
    who->ExhaustDialog();
}

void UptownCafe::OnOtherDialogEnd(const DialogEnd& end) {
    // OnDialogStart hid the pointer; this shows the spots and points at them again.
    if (playerDataManager->GameState() == GameState::FirstMinigame) StartShowShortTasks();
    auto* who = maya.Get();
    if (end.DailyChat && who && who->Data()) {
        auto& state = playerDataManager->GetOrCreateDialogState(who->Data()->Id);
        // The daily points are given once per dialog state, however often the chat is repeated.
        if (!state.ClaimedPoint) {
            state.ClaimedPoint = true;
            const int32_t points = playerDataManager->AddRelationshipPointConversation(who->Data()->Id, false);
            playerDataManager->SaveData();
            StartRoutine(AnimateFriendshipPoint(points));
        }
    }
    // A talk that ends in an offer opens it, daily or not; the day's points are claimed above.
    if (end.Task) {
        lastNotMetDialogue = end.DialogStatNotMet;
        taskHandler->OpenTaskDetail(end.Task);
    }
    if (playerDataManager->GameState() >= GameState::ExploreHarlem) notif->RefreshNotification();
}

// Handles two kinds of closing panel. After the first task's offer it checks whether the task was
// taken; after another offer it plays the follow-up talk, if one was stored.
void UptownCafe::OnDetailClose(DetailClose) {
    if (firstTaskOffered) {
        // The offer closes before the panels take the task: it is looked at a frame later.
        firstTaskOffered = false;
        StartRoutine(SaveTakenFirstTask());
        return;
    }
    if (!lastNotMetDialogue) return;
    // Taken out of the member before it starts, so a second closing panel finds nothing and the
    // talk plays once.
    auto next = std::move(lastNotMetDialogue);
    lastNotMetDialogue.reset();
    if (auto* who = maya.Get()) StartRoutine(StartConversation(*who, std::move(next)));
}

engine::Routine UptownCafe::SaveTakenFirstTask() {
    co_await engine::NextFrame();
    // If the offer was declined, the current task is a different one and cafeState stays as it
    // was, so the next visit begins from that state again.
    if (!firstTask || playerDataManager->Data().CurrentTask.Id != firstTask->Id) co_return;
    SetCafeState(CafeState::TookTask);
    playerDataManager->SaveData();
}

// A finished ordinary task always has its missing rewards spawned, and while cafeState is TookTask
// it also starts the talk that continues the first visit. A short task can only bring up the
// exploration hint.
void UptownCafe::OnTaskDone(TaskDone done) {
    if (!done.ActiveTask) return;
    if (!done.ActiveTask->ShortTask) {
        if (cafeState == CafeState::TookTask) {
            playerDataManager->SetGameState(GameState::FirstLevelUp);
            StartDialogue(afterFirstTaskDone);
        }
        SpawnMissingRewards();
        return;
    }
    // The task manager raised the step already when this was the first cafe short task at 8.
    if (cafeState == CafeState::TaskFinished && playerDataManager->GameState() == GameState::ExploreHarlem &&
        shortTaskStage && !(pointBack.Get() && pointBack->activeSelf())) {
        // An active pointBack means the hint is already up, so further short tasks don't repeat
        // the message.
        notif->ShowTutorialNotification(GameState::ExploreHarlem, 0);
        ShowExploreHint();
    }
}

void UptownCafe::ShowExploreHint() {
    Show(pointBack, true);
    Show(back, true);
    if (auto* pointer = Get<PointerHandler>()) pointer->HidePointer();
}

void UptownCafe::StartShowShortTasks() {
    // Stays set for the rest of the visit, and ResumeContext reads it to decide whether the spots
    // may be hidden.
    shortTaskStage = true;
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

// Changes the member and the player's record together but doesn't save; callers follow with
// SaveData. The state is stored as its number, which SetupLocation casts back.
void UptownCafe::SetCafeState(CafeState state) {
    cafeState = state;
    playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(state));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
