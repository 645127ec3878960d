/*
 * Reads the saved scene name only from a player data service that is ready, so an empty result can
 * also mean "not loaded yet".
 */
#include "game/core/system/PlayerDataHook.h"

#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Core::System {

std::string SavedLastScene(const GameInstance& app) {
    const auto* playerData = app.Get<Services::PlayerDataManager>();
    if (!playerData || !playerData->IsReady()) return {};
    return playerData->Data().LastScene;
}

}  // namespace Tessarin::Corvantine::Core::System
