#pragma once
// Screen distances turned into world distances, for drags and flicks of the camera.
namespace engine {
class Engine;
}

namespace Tessarin::Corvantine::Core::Utilities {

class RectUtils {
public:
    // The world length that screenDistance pixels measure on the screen, through the main
    // camera; 0 without one.
    static float GetDistanceInWorldSpace(engine::Engine& engine, float screenDistance);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
