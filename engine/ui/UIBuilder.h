#pragma once
// Small builders for UI made in code: a scaled root canvas, rectangles, panels, labels, buttons
// and bars. Scenes, kits' overlays and tests build their screens with these.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

// A root canvas scaled from the 1080 x 1920 portrait reference.
GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder,
                      RenderMode mode = RenderMode::ScreenSpaceOverlay);
RectTransform& AddRect(GameObject& object);
// An empty child with its rectangle anchored at the parent's centre.
GameObject& AddBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size);
GameObject& AddPanel(GameObject& parent, const std::string& name, Color color,
                     render::ShapeKind shape = render::ShapeKind::Rect, float radius = 0);
// A panel that only decorates: it takes no taps, so what lies under it still gets them.
GameObject& AddDecoration(GameObject& parent, const std::string& name, Color color,
                          render::ShapeKind shape = render::ShapeKind::Rect, float radius = 0);
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Color color = Color::White());
Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Color color, Vec2 position,
                  Vec2 size);
// A horizontal bar: background, fill; value 0..1.
Slider& AddBar(GameObject& parent, const std::string& name, Color back, Color fill, Vec2 position, Vec2 size);

}  // namespace engine::ui
