#include "game/scenes/HairSalonScene.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/core/data/so/wardrobe/SalonStock.h"
#include "game/gameplay/contexts/Salon.h"
#include "game/gameplay/services/SalonUI.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopDetail.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::SO::Wardrobe::ClothesDB;
using Gameplay::Contexts::Salon;
using Gameplay::Services::SalonUI;

namespace {

constexpr Vec2 ListPosition{0, -300};
constexpr Vec2 ListSize{1020, 680};
// The lists' edges from the screen's top and bottom (the reference screen's ListPosition and ListSize).
constexpr float ListTop = 920;
constexpr float ListBottom = 320;

// The styles and the palette the salon offers, looked up in the catalogue. A style the
// catalogue lacks is left out with an error naming it.
void Stock(Salon& salon) {
    SceneData(salon.gameObject().scene().name()).Read("the salon's stock", [&] {
        salon.catalogue = Resources::Load<ClothesDB>("wardrobe/ClothesDB");
        const auto stock = Resources::Load<Core::Data::SO::Wardrobe::SalonStock>("wardrobe/SalonStock");
        for (const auto& id : stock->Hairs) {
            const auto* item = salon.catalogue->GetById(id);
            if (!item) Log::Error("wardrobe/SalonStock.json: Hairs: no wardrobe item '" + id + "'");
            else salon.hairs.push_back(item);
        }
        salon.FreeHair = salon.catalogue->GetById(stock->FreeHair);
        salon.colors = Resources::Load<Core::Data::SO::Wardrobe::GameColors>("colors/GameColors")->Hairs;
    });
}

void AddMirror(GameObject& room) {
    GameObject& mirror = AddDecoration(room, "Mirror", Color{0.85f, 0.92f, 1, 0.12f}, render::ShapeKind::Circle);
    mirror.GetComponent<ui::RectTransform>()->Anchor({0.5f, 1}, {0, -490}, {560, 640});
}

}  // namespace

void BuildHairSalon(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("HairSalon");
    auto& ctx = root.AddComponent<Salon>();
    ctx.kamera = &cam;
    Stock(ctx);
    auto& ui = root.AddComponent<SalonUI>();

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    AddBackdrop(canvas, Color{0.42f, 0.20f, 0.36f, 1});
    // The preview, the pages and the lists move down below the ad banner with the HUD's bar,
    // the lists giving up the height.
    GameObject& room = AddBannerRoom(canvas, "PreviewRoom");
    AddMirror(room);
    // Small enough that the tallest style (the bun) stays below the HUD's bar.
    auto& human = AddCanvasAvatar(room, "Avatar", {0, 0}, {520, 600}, 138);
    human.gameObject().GetComponent<ui::RectTransform>()->Anchor({0.5f, 1}, {0, -510}, {520, 600});
    ctx.services = {&human, &ui};

    // Two pages share the list area: the styles and the colours.
    const ListView styles = AddListView(room, "Styles", ListPosition, ListSize, ShopCellSize, {14, 16});
    const ListView colours = AddListView(room, "Colours", ListPosition, ListSize, ColorCellSize, {40, 40});
    for (GameObject* view : {&styles.view, &colours.view}) FillDown(*view, ListTop, ListBottom, ListSize.x);
    colours.view.SetActive(false);
    auto& stylesPage = AddButton(room, "StylesPage", "Styles", Pink, {0, 0}, {280, 86});
    auto& coloursPage = AddButton(room, "ColoursPage", "Colours", White16, {0, 0}, {280, 86});
    FromTop(stylesPage.gameObject(), {-150, -870});
    FromTop(coloursPage.gameObject(), {150, -870});
    GameObject* stylesView = &styles.view;
    GameObject* coloursView = &colours.view;
    ui::Button* stylesButton = &stylesPage;
    ui::Button* coloursButton = &coloursPage;
    stylesPage.AddListener([=] {
        stylesView->SetActive(true), coloursView->SetActive(false);
        stylesButton->normalColor = Pink, coloursButton->normalColor = White16;
    });
    coloursPage.AddListener([=] {
        stylesView->SetActive(false), coloursView->SetActive(true);
        stylesButton->normalColor = White16, coloursButton->normalColor = Pink;
    });
    ui.rootItems = &styles.content;
    ui.rootColor = &colours.content;
    ui.prefabHair = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemShop& {
        return AddShopCell(parent, name);
    };
    ui.prefabColor = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemColor& {
        return AddColorCell(parent, name);
    };

    auto& buy = AddButton(canvas, "Purchase", "Buy this style", Pink, {0, -800}, {460, 120});
    buy.AddListener([&ctx] { ctx.PurchaseHair(); });
    ui.purchaseBtn = &buy;

    ShopDetail detail = AddShopDetail(canvas, ListPosition, "TryOn", "Try it on");
    ui.detail = detail.view;
    ui.tryButton = &detail.action;
    detail.action.AddListener([&ui] { ui.ApplyCurrentHair(); });
    detail.close.AddListener([&ui] { ui.HideDetail(); });
    ui.pointer = &AddPointer(canvas);

    // The HUD, whose back button leaves without buying.
    BuildHud(scene, ctx);
}

}  // namespace Tessarin::Corvantine::Scenes
