#pragma once
// One line of a dialogue.
#include "engine/core/Json.h"
#include "game/core/data/Actor.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueNode {
public:
    std::string Text;
    Actor Speaker = Actor::Player;
    bool Flip = false;  // shown in the second speech box

    static DialogueNode FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
