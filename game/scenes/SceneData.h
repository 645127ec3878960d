#pragma once
// Authored data for scene builders: a broken asset is logged with its file and field, and the
// scene is built without it rather than not at all.
#include "game/core/data/GameDatabase.h"
#include "game/core/data/so/Rules.h"

#include <memory>

namespace Tessarin::Corvantine::Scenes {

std::shared_ptr<const Core::Data::GameDatabase> LoadWorld();
std::shared_ptr<const Core::Data::SO::Rules> LoadRules();

}  // namespace Tessarin::Corvantine::Scenes
