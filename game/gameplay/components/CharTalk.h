#pragma once
// A dialogue line starts: the dialogue player announces who speaks, before the text types out.
#include "game/core/data/Actor.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/system/IEvent.h"

#include <cstdint>
#include <memory>

namespace Tessarin::Corvantine::Gameplay::Services {

struct CharTalk : Core::System::IEvent {
    CharTalk(Core::Data::Actor actor, std::shared_ptr<const Core::Data::SO::Dialogue> dialogue, int32_t index)
        : Actor(actor), Index(index), Dialogue(std::move(dialogue)) {}
    Core::Data::Actor Actor;
    int32_t Index;  // the line (dialogue node) that starts
    std::shared_ptr<const Core::Data::SO::Dialogue> Dialogue;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
