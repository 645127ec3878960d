#include "game/core/services/SavedVolumes.h"

#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Core {

// The player data service lands with the saved record; until then the initial volumes hold.
std::optional<SavedVolumes> ReadSavedVolumes(const System::GameInstance&) { return std::nullopt; }

}  // namespace Tessarin::Corvantine::Core
