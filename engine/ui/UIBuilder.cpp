/*
 * Builds UI object trees in code. The child builders create an object under the given parent,
 * place its rectangle first and then add graphics and controls, returning a reference the caller
 * can adjust further. Larger pieces reuse smaller ones: a decoration is a panel with raycasts off,
 * and a button carries a stretched label.
 */
#include "engine/ui/UIBuilder.h"

namespace engine::ui {

GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder, RenderMode mode) {
    GameObject& go = scene.CreateObject(name);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = mode;
    canvas.sortingOrder = sortingOrder;
    go.AddComponent<CanvasScaler>();
    return go;
}

RectTransform& AddRect(GameObject& object) {
    // Reusing a rectangle that is already there makes a repeated call harmless to its settings.
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

GameObject& AddBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    AddRect(go).Anchor({0.5f, 0.5f}, position, size);
    return go;
}

GameObject& AddPanel(GameObject& parent, const std::string& name, Color color, render::ShapeKind shape, float radius) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    AddRect(go).Stretch();
    auto& img = go.AddComponent<Image>();
    img.color = color;
    img.shape = shape;
    img.radius = radius;
    return go;
}

GameObject& AddDecoration(GameObject& parent, const std::string& name, Color color, render::ShapeKind shape,
                          float radius) {
    GameObject& go = AddPanel(parent, name, color, shape, radius);
    // The result needs no null check because AddPanel has just added the Image.
    go.GetComponent<Image>()->raycastTarget = false;
    return go;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Color color) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    AddRect(go).Stretch();
    auto& label = go.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Color color, Vec2 position,
                  Vec2 size) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    AddRect(go).Anchor({0.5f, 0.5f}, position, size);
    auto& img = go.AddComponent<Image>();
    img.shape = render::ShapeKind::RoundedRect;
    // Corner and font sizes follow the height: a button 100 high gets a radius of 30 and a label
    // of size 42.
    img.radius = size.y * 0.3f;
    img.color = color;
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = &img;
    // The button's LateUpdate overwrites the image colour with a state colour, so color must be
    // repeated here or the image would turn to the default white.
    button.normalColor = color;
    button.pressedColor = Lerp(color, Color::Black(), 0.25f).WithAlpha(color.a);
    // Alpha is set from color alone, so a button at 0.5 keeps 0.5 while pressed and drops to 0.3
    // when disabled.
    button.disabledColor = Lerp(color, Color{0.5f, 0.5f, 0.5f, 1}, 0.6f).WithAlpha(color.a * 0.6f);
    AddLabel(go, "Label", label, size.y * 0.42f).bold = true;
    return button;
}

Slider& AddBar(GameObject& parent, const std::string& name, Color back, Color fill, Vec2 position, Vec2 size) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    AddRect(go).Anchor({0.5f, 0.5f}, position, size);
    auto& bg = go.AddComponent<Image>();
    bg.shape = render::ShapeKind::RoundedRect;
    bg.radius = size.y / 2;
    bg.color = back;
    GameObject& area = go.scene().CreateObject("Fill Area", &go);
    // The inset of 6 on each side takes 12 off the height, which the fill's radius allows for: a
    // bar 40 high has a radius of 20 and its fill 14.
    AddRect(area).Stretch(6, 6, 6, 6);
    GameObject& fillObject = go.scene().CreateObject("Fill", &area);
    auto& fillRect = AddRect(fillObject);
    fillRect.anchorMin = {0, 0};
    // Starts empty. With no extra size the fill spans just its anchors, so the slider setting
    // anchorMax.x to 0.4 covers 40% of the area.
    fillRect.anchorMax = {0, 1};
    fillRect.sizeDelta = {0, 0};
    auto& fillImage = fillObject.AddComponent<Image>();
    fillImage.shape = render::ShapeKind::RoundedRect;
    fillImage.radius = (size.y - 12) / 2;
    fillImage.color = fill;
    fillImage.raycastTarget = false;
    auto& slider = go.AddComponent<Slider>();
    slider.fillRect = &fillRect;
    // Turns off wheel and Nudge input, while SetValue still moves the fill from code. As
    // targetGraphic stays empty, the disabled tint does not touch the bar's colours.
    slider.interactable = false;
    return slider;
}

}  // namespace engine::ui
