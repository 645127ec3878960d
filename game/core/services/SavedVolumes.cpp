/*
 * Copies both volumes out of the player record, so the result is a snapshot; a missing service and
 * an unready one both give nullopt.
 */
#include "game/core/services/SavedVolumes.h"

#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Core {

std::optional<SavedVolumes> ReadSavedVolumes(const System::GameInstance& app) {
    const auto* player = app.Get<Services::PlayerDataManager>();
    if (!player || !player->IsReady()) return std::nullopt;
    return SavedVolumes{player->Data().BgmVolume, player->Data().SfxVolume};
}

}  // namespace Tessarin::Corvantine::Core
