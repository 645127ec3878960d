#include "game/core/system/PlayerDataHook.h"

#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Core::System {

// The player data service lands with the saved record; until then there is no last scene.
std::string SavedLastScene(const GameInstance&) { return {}; }

}  // namespace Tessarin::Corvantine::Core::System
