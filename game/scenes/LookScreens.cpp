/*
 * Builds the interface pieces the look screens have in common out of ready-made panels, labels,
 * buttons and decorations, then sets their anchors. The builders add children under the parent or
 * canvas they are given and return what the caller goes on to fill or wire up. FillDown and
 * FromTop instead move an existing object, which must already have a RectTransform.
 */
#include "game/scenes/LookScreens.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;

ListView AddListView(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Vec2 cellSize,
                     Vec2 spacing) {
    GameObject& view = AddPanel(parent, name, Palette::White06, render::ShapeKind::RoundedRect, 30);
    view.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, size);
    GameObject& viewport = parent.scene().CreateObject("Viewport", &view);
    AddRect(viewport).Stretch(10, 10, 10, 10);
    viewport.AddComponent<ui::Image>().color = Palette::ClearWhite;
    // The mask clips the cells to this image's area, while the image itself stays undrawn.
    viewport.AddComponent<ui::Mask>().showMaskGraphic = false;
    GameObject& content = parent.scene().CreateObject(name + "Content", &viewport);
    auto& rect = AddRect(content);
    // Spans the viewport's width and hangs from its top edge. With the pivot on that edge too,
    // added height goes downwards and the first row stays put.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, size.y};
    auto& grid = content.AddComponent<ui::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.padding = {10, 10, 16, 16};
    grid.childAlignment = ui::TextAnchor::UpperCenter;
    // Replaces the starting height with what the grid's rows need, so the scroll range follows the
    // number of cells.
    content.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    scroll.content = &rect;
    scroll.viewport = viewport.GetComponent<ui::RectTransform>();
    scroll.horizontal = false;
    return {view, content};
}

// With anchors on both edges, sizeDelta.y is added to the parent's height. In a parent 1000 high,
// top 200 and bottom 100 give a height of 700 and a centre 50 below the middle, so the view spans
// 100 to 800 from the bottom.
void FillDown(GameObject& view, float top, float bottom, float width) {
    auto* rect = view.GetComponent<ui::RectTransform>();
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {width, -(top + bottom)};
    rect->anchoredPosition = {0, (bottom - top) / 2};
}

GameObject& AddBackdrop(GameObject& canvas, Color top) {
    GameObject& back = AddDecoration(canvas, "Backdrop", top, render::ShapeKind::Gradient);
    back.GetComponent<ui::Image>()->color2 = Palette::Night;
    return back;
}

// Hands the object's own sizeDelta back to Anchor, so its size must be set before this call. A
// negative y goes down from the edge.
void FromTop(GameObject& object, Vec2 position) {
    auto* rect = object.GetComponent<ui::RectTransform>();
    rect->Anchor({0.5f, 1}, position, rect->sizeDelta);
}

Gameplay::Components::TutorialPointer& AddPointer(GameObject& canvas) {
    // The sprites must be defined before PointerSprite is looked up below.
    DefineLookSprites(canvas.scene().name());
    GameObject& hand = AddDecoration(canvas, "Pointer", Color::White());
    // The pivot is at the top centre because the picture's circles, the spot being pointed at, are
    // in its upper part.
    AddRect(hand).Anchor({0, 0}, {0, 0}, {120, 150}, {0.5f, 1});
    auto& image = *hand.GetComponent<ui::Image>();
    image.sprite = render::SpriteRegistry::Find(PointerSprite);
    auto& group = hand.AddComponent<ui::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& pointer = hand.AddComponent<Gameplay::Components::TutorialPointer>();
    pointer.group = &group;
    return pointer;
}

ui::Button& AddBackButton(GameObject& canvas, const std::string& name) {
    auto& back = AddButton(canvas, name, "‹ Back", Palette::White18, {0, 0}, {230, 96});
    AddRect(back.gameObject()).Anchor({0, 1}, {150, -90}, {230, 96});
    return back;
}

ui::Text& AddLabelAt(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                     Vec2 position, Vec2 size, Color color) {
    auto& label = AddLabel(parent, name, text, fontSize, color);
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, position, size);
    return label;
}

}  // namespace Tessarin::Corvantine::Scenes
