#pragma once
// Pieces the look screens (wardrobe, salon, boutique) share: a scrolling grid of cells, the
// tutorial's pointing hand, a top bar with a back button and a title, a detail panel's labels.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/TabType.h"
#include "game/gameplay/components/TutorialPointer.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

// The clothes tabs of the wardrobe and the boutique, in order; the tutorials find the shirts and
// trousers tabs by position (second and third). The wardrobe adds the hair tab at the end.
struct ClothesTab {
    Gameplay::Contexts::TabType type;
    Core::Data::InventoryType inventory;
    const char* label;
    const char* title;
};
inline constexpr ClothesTab ClothesTabs[] = {
    {Gameplay::Contexts::TabType::Dresses, Core::Data::InventoryType::Dress, "Dresses", "Dresses"},
    {Gameplay::Contexts::TabType::Shirts, Core::Data::InventoryType::Shirt, "Tops", "Shirts & tops"},
    {Gameplay::Contexts::TabType::Trousers, Core::Data::InventoryType::Trousers, "Bottoms", "Trousers & skirts"},
    {Gameplay::Contexts::TabType::Shoes, Core::Data::InventoryType::Shoes, "Shoes", "Shoes"},
    {Gameplay::Contexts::TabType::Glasses, Core::Data::InventoryType::Glasses, "Glasses", "Glasses"},
    {Gameplay::Contexts::TabType::Bags, Core::Data::InventoryType::Bag, "Bags", "Bags"},
};
inline constexpr ClothesTab HairTab{Gameplay::Contexts::TabType::Hair, Core::Data::InventoryType::Hair, "Hair",
                                    "Hair styles"};

// view (scroll, mask) -> viewport -> content (a grid growing downwards). The cells go under
// `content`; the whole list is `view`, the grandparent of the content.
struct ListView {
    engine::GameObject& view;
    engine::GameObject& content;
};
ListView AddListView(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                     engine::Vec2 cellSize, engine::Vec2 spacing);

// Sets a list's edges from its parent's: its top `top` below the parent's top, its bottom
// `bottom` above the parent's bottom. In a banner room the list gives up height at its top while
// the ad banner shows, and what lies below it stays where it is.
void FillDown(engine::GameObject& view, float top, float bottom, float width);

// The look screens' full-screen gradient, from `top` down to the night colour; it takes no taps.
engine::GameObject& AddBackdrop(engine::GameObject& canvas, engine::Color top);

// Places an element, at its size, `position` from its parent's top centre.
void FromTop(engine::GameObject& object, engine::Vec2 position);

// The hand, last child of the canvas so it draws above everything, hidden.
Gameplay::Components::TutorialPointer& AddPointer(engine::GameObject& canvas);

// A round back button at the top-left corner.
engine::ui::Button& AddBackButton(engine::GameObject& canvas, const std::string& name);

// A label placed at `position` from the parent's centre, in a box of `size`.
engine::ui::Text& AddLabelAt(engine::GameObject& parent, const std::string& name, const std::string& text,
                             float fontSize, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color = engine::Color::White());

}  // namespace Tessarin::Corvantine::Scenes
