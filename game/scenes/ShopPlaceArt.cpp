#include "game/scenes/ShopPlaceArt.h"

#include "engine/render/SpriteRenderer.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

using namespace engine;

GameObject& Shape(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color, int order,
                  render::ShapeKind kind, float radius) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition({position.x, position.y, 0});
    auto& s = o.AddComponent<render::SpriteRenderer>();
    s.shape = kind;
    s.size = size;
    s.color = color;
    s.radius = radius;
    s.sortingOrder = order;
    return o;
}

GameObject& Blend(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color top, Color bottom, int order) {
    GameObject& o = Shape(parent, name, position, size, top, order, render::ShapeKind::Gradient);
    o.GetComponent<render::SpriteRenderer>()->color2 = bottom;
    return o;
}

GameObject& Sign(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size, Color board,
                 Color ink, int order) {
    GameObject& o = Shape(parent, name, position, size, board, order, render::ShapeKind::RoundedRect, size.y * 0.25f);
    auto& t = parent.scene().CreateObject("Text", &o).AddComponent<render::WorldText>();
    t.text = text;
    t.fontSize = size.y * 0.5f;
    t.size = size;
    t.bold = true;
    t.color = ink;
    t.sortingOrder = order + 1;
    return o;
}

void Window(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int order) {
    GameObject& frame = Shape(parent, name, position, {size.x + 0.3f, size.y + 0.3f}, Cream, order, render::ShapeKind::RoundedRect, 0.1f);
    Blend(frame, "Sky", {0, 0}, size, Color{0.45f, 0.68f, 0.95f, 1}, Color{0.98f, 0.78f, 0.62f, 1}, order + 1);
    Shape(frame, "Bar", {0, 0}, {0.12f, size.y}, Cream, order + 2);
    Shape(frame, "Sill", {0, -size.y * 0.5f - 0.2f}, {size.x + 0.6f, 0.18f}, Cream, order + 2);
}

}  // namespace Tessarin::Corvantine::Scenes::ShopArt

#include "engine/ui/UIBuilder.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

std::shared_ptr<const Core::Data::GameDatabase> LoadData(const std::string& scene) {
    try {
        return Core::Data::GameDatabase::LoadAll();
    } catch (const std::exception& e) {
        engine::Log::Error(scene + ": the game data could not be loaded: " + e.what());
        return std::make_shared<Core::Data::GameDatabase>();
    }
}

engine::GameObject& BackPointer(engine::GameObject& hudCanvas) {
    engine::GameObject& arrow = engine::ui::AddPanel(hudCanvas, "PointBack", Gold, engine::render::ShapeKind::RoundedRect, 30);
    engine::ui::AddRect(arrow).Anchor({0, 1}, {260, -270}, {170, 90});
    auto& label = engine::ui::AddLabel(arrow, "Label", "< out", 44, Ink);
    label.bold = true;
    engine::ui::AddRect(label.gameObject()).Stretch();
    arrow.SetActive(false);
    return arrow;
}

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
