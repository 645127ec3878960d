/*
 * Runs the test place as a loop of events: a tap starts a talk, the talk's end may open a task
 * offer, and the offer's close may start one more talk. Each talk closes the scene and hides the
 * places and the player's panel; OnDialogEnd brings all three back. The scene state guards taps
 * and both ways of going back, so none of them acts while a talk runs. Rewards take a separate
 * path: the pending list in the player's record decides whether the pickup shows, and collecting
 * pays the list out and clears it.
 */
#include "game/gameplay/contexts/TestPlace.h"

#include "game/core/data/Attribute.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::Services::TaskDone;
using Core::Services::TaskManager;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputKey;
using Core::System::SceneState;
using namespace Services;

void TestPlace::StartContext() {
    Subscribe(EventHandler<ObjectClick>(this, &TestPlace::OnObjectClick));
    Subscribe(EventHandler<DialogEnd>(this, &TestPlace::OnDialogEnd));
    Subscribe(EventHandler<DetailClose>(this, &TestPlace::OnDetailClose));
    Subscribe(EventHandler<Core::System::BackPress>(this, &TestPlace::OnBackPress));
    // These two events are raised on the application, not in this context, so EndContext has to
    // take them off again with the same pair of object and method.
    if (auto* app = GameInstance::Instance()) {
        app->Subscribe(EventHandler<TaskDone>(this, &TestPlace::OnTaskDone));
        app->Subscribe(EventHandler<InputKey>(this, &TestPlace::OnInputKey));
    }
    SceneContext::StartContext();
}

void TestPlace::EndContext() {
    if (auto* app = GameInstance::Instance()) {
        app->Unsubscribe(EventHandler<TaskDone>(this, &TestPlace::OnTaskDone));
        app->Unsubscribe(EventHandler<InputKey>(this, &TestPlace::OnInputKey));
    }
    SceneContext::EndContext();
}

void TestPlace::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // An empty target list leaves the pointer alone.
    if (auto* pointer = Get<PointerHandler>(); pointer && !pointerTargets.empty()) pointer->PointAt(pointerTargets);
    RefreshPickup();
}

void TestPlace::OnObjectClick(ObjectClick click) {
    if (!click.Target || sceneState != SceneState::Active) return;
    const std::string& id = click.Target->Identifier();
    if (id == "Exit") {
        StartRoutine(ExitScene(0.3f));
    } else if (id == "Reward") {
        CollectRewards();
    } else {
        StartTalk(id);
    }
}

// Plays the first entry that has both this identifier and a dialogue. An entry without a dialogue
// is passed over, so a later one with the same identifier can still play; with no match the scene
// stays open.
void TestPlace::StartTalk(const std::string& identifier) {
    auto* dialogue = Get<DialogueController>();
    if (!dialogue) return;
    for (const auto& talk : talks) {
        if (talk.identifier != identifier || !talk.dialogue) continue;
        ActivateScene(false);
        if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(false);
        if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
        dialogue->StartNewDialogue(talk.dialogue, false);
        return;
    }
}

void TestPlace::OnDialogEnd(DialogEnd end) {
    ActivateScene(true);
    if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(true);
    if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(true);
    // Overwritten at the end of each talk, also with null, so a "not yet" talk left from an
    // earlier conversation cannot follow a later offer.
    lastNotMet = end.DialogStatNotMet;
    if (end.Task)
        if (auto* tasks = Get<TaskHandler>()) tasks->OpenTaskDetail(end.Task);
}

void TestPlace::OnDetailClose(DetailClose) {
    // The offer of a task the player cannot take yet closes into the character's "not yet".
    if (!lastNotMet) return;
    // Taken out of the member before it plays, so one offer leads to this talk once; closing
    // another panel later finds nothing.
    auto next = std::move(lastNotMet);
    lastNotMet.reset();
    if (auto* dialogue = Get<DialogueController>()) {
        ActivateScene(false);
        if (auto* places = Get<PlaceController>()) places->SetAllVisibilityPlaces(false);
        if (auto* hud = Get<PlayerInfo>()) hud->ShowUI(false);
        dialogue->StartNewDialogue(std::move(next), false);
    }
}

void TestPlace::OnTaskDone(TaskDone) { RefreshPickup(); }

void TestPlace::OnBackPress(Core::System::BackPress) {
    if (sceneState == SceneState::Active) StartRoutine(ExitScene(0.3f));
}

void TestPlace::OnInputKey(InputKey key) {
    if (key.Type == Core::System::KeyType::Back && sceneState == SceneState::Active) StartRoutine(ExitScene(0.3f));
}

// Shows the pickup exactly while the pending list has entries. Without the application or its
// player data it stays hidden.
void TestPlace::RefreshPickup() {
    auto* pickup = rewardPickup.Get();
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    if (pickup) pickup->SetActive(pdm && !pdm->Data().PendingRewards.empty());
}

void TestPlace::CollectRewards() {
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    auto* tasks = app ? app->Get<TaskManager>() : nullptr;
    // Both services are needed before anything is paid: one holds the list and the stats, the
    // other knows the tasks and clears the list.
    if (!pdm || !tasks) return;
    // Every pending task pays here, whatever its place: the list is cleared as a whole.
    for (const auto& id : pdm->Data().PendingRewards) {
        const auto task = tasks->GetTaskById(id);
        if (!task) {
            DBG::Warning("Pending reward of unknown task '" + id + "' skipped");
            continue;
        }
        // Adds up over tasks: two pending tasks with two rewards each make four AddStat calls in
        // one tap.
        for (const auto& reward : task->Rewards) pdm->AddStat(reward.Type, reward.Value);
    }
    // Must follow the loop, which reads the same pending list; RefreshPickup then finds it empty
    // and hides the pickup.
    tasks->CollectPendingRewards();
    RefreshPickup();
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
