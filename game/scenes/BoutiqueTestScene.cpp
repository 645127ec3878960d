/*
 * Puts a full-screen counter with two buttons on a canvas and joins it to the shopping popup
 * through the BoutiqueTest context. The buttons only call the context, which holds the pointers to
 * the counter, the popup and the free items list.
 */
#include "game/scenes/BoutiqueTestScene.h"

#include "game/gameplay/contexts/BoutiqueTest.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShoppingPopup.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Contexts::BoutiqueTest;

void BuildBoutiqueTest(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("BoutiqueTest");
    auto& ctx = root.AddComponent<BoutiqueTest>();
    ctx.kamera = &cam;

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    GameObject& back = AddPanel(canvas, "Backdrop", Night);
    auto* image = back.GetComponent<ui::Image>();
    image->shape = render::ShapeKind::Gradient;
    image->color = Color{0.55f, 0.28f, 0.45f, 1};
    image->color2 = Night;
    // The backdrop is decoration only, so it is kept from catching pointer hits.
    image->raycastTarget = false;
    auto& human = AddCanvasAvatar(canvas, "Avatar", {0, 150}, {520, 760}, 190);

    // One box holds the sign and both buttons, which lets the context handle the whole counter
    // through a single pointer.
    GameObject& counter = AddBox(canvas, "Counter", {0, 0}, {1080, 1920});
    AddLabelAt(counter, "Sign", "Vogue Boutique", 90, {0, 700}, {1000, 140}).bold = true;
    auto& open = AddButton(counter, "OpenShop", "Browse the racks", Pink, {0, -560}, {560, 130});
    // The lambda refers to the component itself, not to a local of this function, so it stays
    // valid after the builder returns for as long as the component lives.
    open.AddListener([&ctx] { ctx.OpenShop(); });
    auto& leave = AddBackButton(counter, "Leave");
    leave.AddListener([&ctx] { ctx.PressBack(); });
    ctx.counter = &counter;

    ShoppingPopupPieces popup = BuildShoppingPopup(scene);
    ctx.shop = &popup.shop;
    ctx.freeItems = popup.freeItems;
    ctx.services = {&human, &popup.shop};
}

}  // namespace Tessarin::Corvantine::Scenes
