#pragma once
// What the authored scenes are built with: the engine's UI builders and a camera.
#include "engine/render/Camera.h"
#include "engine/ui/UIBuilder.h"

namespace Tessarin::Corvantine::Scenes {

using engine::ui::AddBar;
using engine::ui::AddBox;
using engine::ui::AddButton;
using engine::ui::AddCanvas;
using engine::ui::AddLabel;
using engine::ui::AddPanel;
using engine::ui::AddRect;

engine::render::Camera& AddCamera(engine::Scene& scene, float orthographicSize, engine::Color background);

}  // namespace Tessarin::Corvantine::Scenes
