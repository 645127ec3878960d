/*
 * Forwards the camera's transform and command list to the overlay it refers to, and draws nothing
 * when there is none.
 */
#include "game/core/services/DebugLines.h"

#include "game/core/services/DebugHUD.h"

namespace Tessarin::Corvantine::Core::Services {

void DebugLines::Draw(const engine::Affine2& worldToScreen, std::vector<engine::render::DrawCommand>& out) const {
    if (DebugHUD* overlay = hud.Get()) overlay->RenderLines(worldToScreen, out);
}

}  // namespace Tessarin::Corvantine::Core::Services
