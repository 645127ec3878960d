#pragma once
// Small builders shared by the authored scenes: a camera, a canvas, panels, labels, buttons.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

engine::render::Camera& AddCamera(engine::Scene& scene, float orthographicSize, engine::Color background);
// A root canvas scaled from the 1080 x 1920 portrait reference.
engine::GameObject& AddCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                              engine::ui::RenderMode mode = engine::ui::RenderMode::ScreenSpaceOverlay);
engine::ui::RectTransform& AddRect(engine::GameObject& object);
engine::GameObject& AddPanel(engine::GameObject& parent, const std::string& name, engine::Color color,
                             engine::render::ShapeKind shape = engine::render::ShapeKind::Rect, float radius = 0);
engine::ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                           float fontSize, engine::Color color = engine::Color::White());
engine::ui::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              engine::Color color, engine::Vec2 position, engine::Vec2 size);
// A horizontal bar: background, fill; value 0..1.
engine::ui::Slider& AddBar(engine::GameObject& parent, const std::string& name, engine::Color back,
                           engine::Color fill, engine::Vec2 position, engine::Vec2 size);

}  // namespace Tessarin::Corvantine::Scenes
