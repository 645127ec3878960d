#pragma once
// The widgets of one task panel (the offer or the running task). Badges and vibe slots are
// objects with a child "Label".
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {

struct TaskPanel {
    engine::Ref<engine::ui::Text> TaskName;
    engine::Ref<engine::ui::Text> Duration;
    engine::Ref<engine::ui::Text> Exp;
    engine::Ref<engine::ui::Text> Follower;
    engine::Ref<engine::ui::Text> Cash;
    engine::Ref<engine::GameObject> Beauty;
    engine::Ref<engine::GameObject> Talent;
    engine::Ref<engine::GameObject> Charm;
    // The caption over the three badges: a task that needs none of them (a level only) would
    // otherwise show it over an empty row.
    engine::Ref<engine::GameObject> Needs;
    engine::Ref<engine::ui::Image> TaskLogo;
    engine::Ref<engine::ui::Image> TaskTypeImg;
    std::vector<engine::Ref<engine::GameObject>> Vibes;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
