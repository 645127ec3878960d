#pragma once
// The tutorial message shown while the story is at one step.
#include "engine/core/Json.h"
#include "game/core/data/GameState.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

class NotificationStory {
public:
    GameState State = GameState::Intro;
    std::string Message;
    std::string Icon;

    static NotificationStory FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
