#pragma once
// Read first: the task panels of a place: the offer, the running task, the replace warning and
// the abort warning. The running task lives in the saved record (its Id and its start, a local
// time with its offset); the task timers count it down as a difference of instants.
//  - Accepting is possible only when every requirement is met; while another task runs the
//    replace warning comes first.
//  - The story's first task cannot be cancelled or aborted, in any session and any place: its
//    offer has no cancel, and its running panel no abort (close and finish-now come back as
//    soon as it is taken).
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/services/TaskEvents.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/components/TaskPanel.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
class TaskManager;
}  // namespace Tessarin::Corvantine::Core::Services

namespace Tessarin::Corvantine::Gameplay::Services {

class NotificationController;

class TaskHandler : public Core::System::BaseService {
public:
    // Authored.
    engine::Ref<engine::GameObject> rootActive;
    engine::Ref<engine::GameObject> rootDetail;
    engine::Ref<engine::GameObject> rootWarning;
    engine::Ref<engine::GameObject> rootInfo;
    engine::Ref<engine::GameObject> rootAbortWarning;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> labelWarningActive;
    Components::TaskPanel detail;
    Components::TaskPanel active;
    engine::Ref<engine::ui::Button> acceptTaskBtn;
    engine::Ref<engine::ui::Button> skipBtn;
    engine::Ref<engine::ui::Button> skipWarningBtn;
    engine::Color colorOk{0, 0, 0, 1};
    engine::Color colorErr{1, 0, 0, 1};
    engine::Ref<engine::ui::Text> skipPrice;
    engine::Ref<engine::ui::Text> skipPriceWarning;
    engine::Ref<engine::ui::Text> taskSubTitle;
    std::vector<engine::Color> typeSprites;  // type badges by the task's LocationType
    engine::Ref<engine::ui::Button> cancelDetailBtn;
    engine::Ref<engine::ui::Button> abortTaskBtn;
    engine::Ref<engine::ui::Button> closeTaskBtn;
    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<engine::ui::Button> finishTaskBtn;
    TaskAssetPtr firstTask;  // never aborted: its Exp is what the story needs next

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void OpenTaskDetail(TaskAssetPtr task);
    void OpenFirstTask(TaskAssetPtr task);
    void AcceptTask();
    void CloseDetail();
    void CloseActive();
    void OpenAbortWarning();
    void FinishTaskNow(bool fromWarning);
    void AbortActiveTask(bool abortAndTakeNew);
    void CloseWarning();
    void CloseAbortWarning();
    void OpenActiveDetail();

    const TaskAssetPtr& CurrentTask() const { return currentTask; }

private:
    void SetupInfo();
    void OpenWarning();
    void TakeTask();
    void OnTaskUpdate(Core::Services::TaskUpdate update);
    void OnTaskDone(Core::Services::TaskDone done);
    void OnNotificationClick(NotificationClick click);
    void PopIn(engine::GameObject& panel);
    void Close(const engine::Ref<engine::GameObject>& panel);
    void FillHeader(Components::TaskPanel& panel, const Core::Data::SO::Task& task);
    void FillRewards(Components::TaskPanel& panel, const Core::Data::SO::Task& task);
    TaskAssetPtr RunningTask() const;
    // The finish price on the open panels, to the price of the moment; what a panel shows is what
    // finishing from it costs.
    void ShowFinishPrices();
    int32_t FinishCost(bool fromWarning) const;
    bool IsFirstTask(const Core::Data::SO::Task& task) const { return firstTask && task.Id == firstTask->Id; }
    int32_t Gems() const;

    engine::Ref<Core::Services::PlayerDataManager> pdm;
    engine::Ref<Core::Services::TaskManager> taskManager;
    engine::Ref<NotificationController> notificationController;
    TaskAssetPtr currentTask;
    int32_t shownCost = -1;         // on the running panel
    int32_t shownWarningCost = -1;  // on the replace warning
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
