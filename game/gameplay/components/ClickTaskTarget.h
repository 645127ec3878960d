#pragma once
// Read first: a short-task spot in a place. A tap asks for a confirming tap within 3 seconds,
// which starts the task; a bar fills while it runs; when it is done a coin bounces on the spot,
// and a tap on the coin pays the task's cash at once (removed from the pending list and saved),
// the coin's flight to the HUD only showing it. The saved record decides the state at set-up:
// a pending reward wins over a completion, a completion over a running entry.
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/services/TaskEvents.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/CurrencyTargets.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
class TaskManager;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Core::System {
class BaseContext;
}

namespace Tessarin::Corvantine::Gameplay::Components {

enum class TaskTargetState { Idle = 0, Clicked = 1, Progress = 2, Pending = 3, Animate = 4, Done = 5 };

class ClickTaskTarget : public ClickTarget {
public:
    static constexpr float scaleFull = 7.5f;
    static constexpr float scale0 = 0;
    static constexpr float ConfirmSeconds = 3;

    // Authored.
    Core::Services::TaskPtr taskInfo;
    engine::Ref<engine::GameObject> rootPlace;
    engine::Ref<engine::GameObject> rootProgress;
    engine::Ref<engine::GameObject> rootClicked;
    engine::Ref<engine::GameObject> rootMoney;
    engine::Ref<engine::render::WorldText> labelTaskName;
    engine::Ref<engine::render::WorldText> labelCountdown;
    engine::Ref<engine::GameObject> progressImg;
    engine::Ref<engine::render::ParticleSystem> starParticle;

    void Setup(Core::System::BaseContext& context);
    bool IsSetUp() const { return static_cast<bool>(context); }
    void ClickTask();
    void RefreshState();
    TaskTargetState State() const { return state; }

protected:
    void OnDestroy() override;

private:
    void OnTaskUpdate(Core::Services::ShortTaskUpdate update);
    void OnTaskDone(Core::Services::TaskDone done);
    void TakeTask(const Core::Data::SO::Task& task);
    void Collect();
    void ShowFlight(engine::Vec3 from, int32_t amount);
    void Subscribe();
    void Unsubscribe();
    engine::Routine CountdownTimeOutClicked();

    TaskTargetState state = TaskTargetState::Idle;
    engine::Ref<Core::Services::TaskManager> taskManager;
    engine::Ref<Core::Services::PlayerDataManager> pdm;
    engine::InterfaceRef<CurrencyTargets> playerInfo;  // the HUD the coins fly to
    engine::Ref<Core::System::BaseContext> context;
    engine::RoutineHandle timeout;
    bool subscribed = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
