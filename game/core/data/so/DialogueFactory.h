#pragma once
// Reads a dialogue file as the kind its "Kind" names (plain Dialogue when absent).
#include "engine/core/Json.h"
#include "game/core/data/so/Dialogue.h"

#include <memory>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueFactory {
public:
    static std::shared_ptr<Dialogue> FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
