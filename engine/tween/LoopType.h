#pragma once

namespace engine::tween {

// Restart jumps back to the start at every loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace engine::tween
