#pragma once
// The landing screen of "Game": the player's card read from the saved record and one short
// task to start and collect, so a first session already earns, saves and comes back to it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/services/StatChanged.h"
#include "game/core/services/TaskEvents.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class GameHub : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Text> nameLabel;
    engine::Ref<engine::ui::Text> statsLabel;
    engine::Ref<engine::ui::Text> taskLabel;
    engine::Ref<engine::ui::Button> taskButton;
    engine::Ref<engine::ui::Text> taskButtonLabel;
    engine::Ref<engine::ui::Slider> taskProgress;
    engine::Ref<engine::skeleton::SkeletonAnimation> avatar;  // the player; its Human dresses it
    std::string taskId = "apartment_morning_selfie";

    enum class TaskStep { Unavailable, Ready, Running, Collect };
    TaskStep Step() const;
    void OnTaskButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Setup();
    void Refresh();
    void Collect();
    void Celebrate();
    void OnStatChanged(Core::Services::StatChanged e);
    void OnShortTaskUpdate(Core::Services::ShortTaskUpdate e);
    void OnTaskDone(Core::Services::TaskDone e);
    bool subscribed = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
