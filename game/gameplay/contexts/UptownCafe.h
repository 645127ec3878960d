#pragma once
// Read first: the cafe, where the story's loop is first played. The first visit pans over the
// room, Maya talks, hands over the first task (taken, waited out), talks again and shows the
// short-task spots; the first short task done sends the player out to explore. Much later the
// rival drops by for her quest talk.
//  - The cafe's saved state moves only forward: Unvisited -> TookTask (saved the moment the first
//    task is taken) -> TaskFinished (saved at "first_time_end"). An entry at TookTask shows the
//    running task, or plays the talk after it once it is done, so a restart resumes the visit.
//  - A cafe short task done at step 8 raises step 9 wherever the player is (the task manager
//    does it); an older record still at 8 with one done is raised on the next entry.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/services/TaskEvents.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/contexts/Location.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Contexts {

enum class CafeState : int32_t { Unvisited = 0, TookTask = 1, TaskFinished = 2 };

class UptownCafe : public Location {
public:
    static constexpr const char* TipsId = "first_time_tips";
    static constexpr const char* EndId = "first_time_end";

    // Authored.
    Services::DialoguePtr firstVisit, afterFirstTaskDone, quest20;
    Services::TaskAssetPtr firstTask;
    std::vector<engine::Ref<engine::GameObject>> shortTasks;
    engine::Ref<Components::NPCharacter> maya;
    engine::Ref<engine::GameObject> phone, back, pointBack, reina;
    float initialCameraX = -10;

    CafeState State() const { return cafeState; }
    void TalkToMaya();

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void ResumeContext() override;
    void OnDialogStart(Services::DialogStart start) override;
    void OnDialogEnd(Services::DialogEnd end) override;
    void OnClickObject(Services::ObjectClick click) override;
    void SetupLocation() override;

private:
    void OnDetailClose(Services::DetailClose close);
    void OnTaskDone(Core::Services::TaskDone done);

    void ResumeFirstTask();
    void RaiseExploreIfShortTaskDone();
    void FinishFirstVisit();
    void OnOtherDialogEnd(const Services::DialogEnd& end);
    void StartDialogue(Services::DialoguePtr talk);
    void StartShowShortTasks();
    void ShowShortTasks(bool show);
    void ShowWaysOut(bool show);
    void ShowExploreHint();
    void ShowReina(bool show);
    void SetCafeState(CafeState state);
    engine::Routine AnimateCamera();
    engine::Routine SaveTakenFirstTask();

    CafeState cafeState = CafeState::Unvisited;
    bool firstTaskOffered = false;
    bool shortTaskStage = false;
    bool reinaShown = false;  // this visit showed the short tasks at FirstMinigame
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
