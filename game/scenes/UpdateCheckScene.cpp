/*
 * Builds the version check screen: a camera, a canvas with a background and a waiting label, and a
 * second canvas sorted above it that holds the popup. The checker component sits on its own root
 * object and gets the camera, then the finished popup, as plain pointers. The popup starts hidden,
 * so at first only the label shows.
 */
#include "game/scenes/UpdateCheckScene.h"

#include "game/core/services/AppUpdatePopupUI.h"
#include "game/gameplay/contexts/UpdateChecker.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Services::AppUpdatePopupUI;
using Gameplay::Contexts::UpdateChecker;

namespace {
// Above the scene's own canvas, below the fader's cover.
constexpr int PopupSortingOrder = 100;

AppUpdatePopupUI& BuildPopup(Scene& scene) {
    GameObject& canvas = AddCanvas(scene, "Popup Canvas", PopupSortingOrder);
    // The blocker swallows every tap behind the popup.
    GameObject& block = AddPanel(canvas, "Block", Black65);

    // Added after the block because later children of a canvas lie in front; the other way round
    // the block would cover the button.
    GameObject& panel = AddPanel(canvas, "UpdatePopup", Card, render::ShapeKind::RoundedRect, 48);
    AddRect(panel).Anchor({0.5f, 0.5f}, {0, 0}, {900, 760});
    auto& popup = panel.AddComponent<AppUpdatePopupUI>();

    auto& title = AddLabel(panel, "Title", "Update", 72);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {0, -90}, {800, 110});
    auto& message = AddLabel(panel, "Message", "", 46, Color{1, 1, 1, 0.9f});
    AddRect(message.gameObject()).Anchor({0.5f, 0.5f}, {0, 40}, {780, 380});
    auto& button = AddButton(panel, "UpdateButton", "Update", Pink, {0, -270}, {520, 140});

    popup.block = &block;
    popup.messageText = &message;
    popup.updateButton = &button;
    // Hidden until a result is shown.
    block.SetActive(false);
    // The block is a sibling of the panel, not its child, so each has to be switched on and off
    // separately.
    panel.SetActive(false);
    return popup;
}
}  // namespace

void BuildUpdateCheckScene(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("UpdateChecker");
    auto& ctx = root.AddComponent<UpdateChecker>();
    ctx.kamera = &cam;

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    AddPanel(canvas, "Background", Night);
    auto& label = AddLabel(canvas, "Checking", "Checking for updates...", 52, White80);
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, {0, 0}, {900, 100});

    ctx.services = {&BuildPopup(scene)};
}

}  // namespace Tessarin::Corvantine::Scenes
