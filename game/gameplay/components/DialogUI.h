#pragma once
// One speech box of the dialogue player: its root, the line, the speaker's name and a portrait.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Tessarin::Corvantine::Gameplay::Components {

struct DialogUI {
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::ui::Text> Text;
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Image> Avatar;  // left to the box's author
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
