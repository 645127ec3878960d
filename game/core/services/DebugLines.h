#pragma once
// The overlay's part of the world pass: the camera that renders takes the queued debug lines.
#include "engine/core/Object.h"
#include "engine/render/Drawable.h"

#include <vector>

namespace Tessarin::Corvantine::Core::Services {

class DebugHUD;

class DebugLines : public engine::render::Drawable {
public:
    engine::Ref<DebugHUD> hud;

    void Draw(const engine::Affine2& worldToScreen, std::vector<engine::render::DrawCommand>& out) const override;
};

}  // namespace Tessarin::Corvantine::Core::Services
