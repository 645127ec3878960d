/*
 * Builds the story caption: a dimmed cover that takes the taps, a text box over it, and the
 * StoryCaption component that receives both. The component is added last, once the labels and the
 * button it needs exist. Speaker and line start empty and are filled through it.
 */
#include "game/scenes/StoryWidgets.h"

#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Components::StoryCaption;

StoryCaption& AddStoryCaption(GameObject& canvas) {
    GameObject& root = canvas.scene().CreateObject("StoryCaption", &canvas);
    AddRect(root).Stretch();
    // A clear full-screen button: a tap anywhere shows the next line.
    auto& catcher = AddButton(root, "CaptionNext", "", Color{0, 0, 0, 0.35f}, {0, 0}, {1080, 1920});
    // Overrides the fixed 1080 by 1920, so the cover also fills canvases of other proportions.
    AddRect(catcher.gameObject()).Stretch();
    catcher.targetGraphic = nullptr;
    catcher.gameObject().GetComponent<ui::Image>()->shape = render::ShapeKind::Rect;

    GameObject& box = AddPanel(root, "CaptionBox", Color{0.08f, 0.06f, 0.12f, 0.94f}, render::ShapeKind::RoundedRect, 40);
    AddRect(box).Anchor({0.5f, 0}, {0, 260}, {1000, 360});
    // The box lies over the cover and would otherwise take the taps meant for it.
    box.GetComponent<ui::Image>()->raycastTarget = false;
    auto& speaker = AddLabel(box, "Speaker", "", 44, Palette::Pink);
    speaker.bold = true;
    speaker.align = render::TextAlign::Left;
    AddRect(speaker.gameObject()).Anchor({0.5f, 1}, {0, -50}, {900, 70});
    auto& line = AddLabel(box, "Line", "", 42);
    line.align = render::TextAlign::Left;
    line.valign = render::TextVAlign::Top;
    AddRect(line.gameObject()).Anchor({0.5f, 0.5f}, {0, -35}, {900, 220});
    auto& hint = AddLabel(box, "TapHint", "Tap to continue", 30, Color{1, 1, 1, 0.5f});
    hint.align = render::TextAlign::Right;
    AddRect(hint.gameObject()).Anchor({0.5f, 0}, {0, 35}, {900, 50});

    auto& caption = root.AddComponent<StoryCaption>();
    // This is the root and not the "CaptionBox" panel, so hiding it also hides the full-screen
    // cover, which would otherwise go on catching taps.
    caption.box = &root;
    caption.speakerLabel = &speaker;
    caption.lineLabel = &line;
    caption.nextButton = &catcher;
    return caption;
}

}  // namespace Tessarin::Corvantine::Scenes
