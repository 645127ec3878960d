/*
 * Projects two screen points on the same row, screenDistance apart, and measures the gap between
 * them in the world. The result is never negative, whichever way the distance runs.
 */
#include "game/core/utilities/RectUtils.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Tessarin::Corvantine::Core::Utilities {

float RectUtils::GetDistanceInWorldSpace(engine::Engine& engine, float screenDistance) {
    const auto* camera = engine::render::Camera::Main(engine);
    if (!camera) return 0;
    const engine::Vec3 a = camera->ScreenToWorld({0, 0});
    const engine::Vec3 b = camera->ScreenToWorld({screenDistance, 0});
    return std::sqrt((b - a).SqrMagnitude());
}

}  // namespace Tessarin::Corvantine::Core::Utilities
