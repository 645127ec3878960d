#pragma once
// The device screen: its size and its safe area, the part that no notch, rounded corner or
// system bar covers. Both in screen pixels with the origin at the top left, like every screen
// point of the engine. A desktop window has no cut-outs, so its safe area is the whole window
// unless one is set (tests, a phone build).
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Screen {
public:
    // The backend's current size; follows window resizes.
    static Vec2 Size(Engine& engine);
    static Rect SafeArea(Engine& engine);
    // Replaces the whole-window safe area until ResetSafeArea.
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();
};

}  // namespace engine::ui
