#pragma once

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

// Paused is a member that nothing enters.
enum class LiveState { Init = 0, Playing = 1, Paused = 2, GameOver = 3 };

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
