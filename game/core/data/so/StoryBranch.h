#pragma once
// A choice offered after a dialogue's last line.
#include "engine/core/Json.h"
#include "game/core/data/ButtonType.h"
#include "game/core/data/so/AssetRef.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

class Dialogue;

class StoryBranch {
public:
    AssetRef<Dialogue> NextSequence;  // optional: a choice may lead nowhere
    std::string Text;                 // the button's caption
    ButtonType Type = ButtonType::Pink;

    static StoryBranch FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
