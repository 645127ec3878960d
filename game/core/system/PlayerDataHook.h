#pragma once
#include <string>

namespace Tessarin::Corvantine::Core::System {

class GameInstance;

// The saved record's LastScene, read through the player data service when it is in the
// application's list; empty otherwise.
std::string SavedLastScene(const GameInstance& app);

}  // namespace Tessarin::Corvantine::Core::System
