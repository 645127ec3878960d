/*
 * Builds the boutique popup in one pass and hands its widgets to a ShoppingUI component, which the
 * button listeners then call. The stock is read first, in a guarded step, so the popup is still
 * built with empty lists when that read fails. Items for sale go to the component, while the free
 * ones return to the caller in the pieces.
 */
#include "game/scenes/ShoppingPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/data/so/wardrobe/BoutiqueStock.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopDetail.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::Attribute;
using Core::Data::InventoryType;
using Core::Data::SO::Wardrobe::ClothItem;
using Gameplay::Contexts::TabType;
using Gameplay::Services::ShoppingUI;
using Gameplay::Services::ShopTabInfo;

namespace {

// Above the HUD's canvas, below the fader's cover.
constexpr int PopupSortingOrder = 20;
constexpr float PanelHeight = 1560;
// Measured from the panel's centre, the list covers y 455 down to -675. That keeps it under the
// tab row, whose lower edge is at 549, and above the panel's bottom at -780.
constexpr Vec2 ListPosition{0, -110};
constexpr Vec2 ListSize{1020, 1130};

// Keeps the order and any duplicates of the ids. An unknown id is logged with its field and
// skipped instead of thrown, so one bad entry does not cost the rest of the stock. The raw
// pointers do not keep the catalogue alive; the component's shared pointer to it does.
std::vector<const ClothItem*> Resolve(const Core::Data::SO::Wardrobe::ClothesDB& db,
                                      const std::vector<std::string>& ids, const char* field) {
    std::vector<const ClothItem*> out;
    for (const auto& id : ids) {
        if (const auto* item = db.GetById(id)) out.push_back(item);
        else Log::Error(std::string("wardrobe/BoutiqueStock.json: ") + field + ": no wardrobe item '" + id + "'");
    }
    return out;
}

}  // namespace

ShoppingPopupPieces BuildShoppingPopup(Scene& scene) {
    GameObject& canvas = AddCanvas(scene, "BoutiqueCanvas", PopupSortingOrder);
    GameObject& holder = scene.CreateObject("ShoppingUI", &canvas);
    auto& shop = holder.AddComponent<ShoppingUI>();
    ShoppingPopupPieces pieces{shop, {}};
    // The catalogue has to be loaded before the lists, since both are resolved against it. If the
    // stock file then throws, the catalogue stays set and both lists stay empty.
    SceneData(scene.name()).Read("the boutique's stock", [&] {
        shop.catalogue = Resources::Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
        const auto stock = Resources::Load<Core::Data::SO::Wardrobe::BoutiqueStock>("wardrobe/BoutiqueStock");
        shop.sellingItems = Resolve(*shop.catalogue, stock->SellingItems, "SellingItems");
        pieces.freeItems = Resolve(*shop.catalogue, stock->FreeItems, "FreeItems");
    });

    // The blocker swallows taps on the place behind the popup.
    GameObject& blocker = AddPanel(canvas, "BoutiqueBlocker", Color{0, 0, 0, 0.55f});
    shop.blocker = &blocker;
    // The header moves down below the ad banner, into the gap above the panel.
    GameObject& topRoom = AddBannerRoom(canvas, "BoutiqueTopRoom");
    GameObject& top = AddDecoration(topRoom, "BoutiqueTop", Pink, render::ShapeKind::RoundedRect, 40);
    AddRect(top).Anchor({0.5f, 1}, {0, -120}, {1040, 170});
    auto& name = AddLabel(top, "Name", "Vogue Boutique", 54);
    name.bold = true;
    name.align = render::TextAlign::Left;
    AddRect(name.gameObject()).Anchor({0, 0.5f}, {310, 0}, {560, 90});
    // The purse: what the player has to pay with, in the marks the prices carry.
    const auto purse = [&](const char* pill, Attribute type, float x) -> ui::Text& {
        GameObject& back = AddDecoration(top, pill, Black22, render::ShapeKind::RoundedRect, 36);
        AddRect(back).Anchor({1, 0.5f}, {x, 0}, {200, 80});
        AddPriceMark(back, {-62, 0}, 56).Show({type, 1}, false);
        auto& amount = AddLabel(back, "Amount", "0", 38);
        amount.bold = true;
        amount.align = render::TextAlign::Right;
        amount.wrap = false;
        AddRect(amount.gameObject()).Anchor({0.5f, 0.5f}, {22, 0}, {130, 60});
        return amount;
    };
    shop.labelCash = &purse("PurseCash", Attribute::Cash, -340);
    shop.labelGems = &purse("PurseGems", Attribute::Gems, -120);
    shop.top = &top;

    GameObject& panel = AddPanel(canvas, "BoutiquePanel", Card, render::ShapeKind::RoundedRect, 50);
    // Anchor and pivot are both at the bottom centre, so y is the height of the panel's lower
    // edge. It starts at the component's own hidden position.
    auto& panelRect = AddRect(panel).Anchor({0.5f, 0}, {0, ShoppingUI::yHide}, {1060, PanelHeight}, {0.5f, 0});
    shop.rootUI = &panelRect;
    auto& title = AddLabel(panel, "BoutiqueTitle", "", 58);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {-60, -75}, {700, 90});
    shop.title = &title;
    auto& close = AddButton(panel, "BoutiqueClose", "✕", White18, {0, 0}, {120, 100});
    AddRect(close.gameObject()).Anchor({1, 1}, {-90, -75}, {120, 100});
    // `shop` refers to the component itself, so the listeners may capture it by reference and
    // still run after this function has returned.
    close.AddListener([&shop] { shop.SetVisibility(false); });
    shop.back = &close;

    for (size_t i = 0; i < std::size(ClothesTabs); ++i) {
        const ClothesTab& entry = ClothesTabs[i];
        // Tabs 164 wide at a step of 174 leave gaps of 10. Starting at -435, a sixth tab lands on
        // 435, which mirrors the first.
        auto& tab = AddDressTab(panel, std::string("Boutique") + entry.label + "Tab", entry.label, entry.type,
                                {-435 + static_cast<float>(i) * 174, PanelHeight / 2 - 185}, {164, 92});
        tab.onTabSelected = [&shop](TabType t) { shop.SetTab(t); };
        auto* button = tab.gameObject().GetComponent<ui::Button>();
        shop.tabs.emplace_back(button);
        ShopTabInfo info;
        info.Type = entry.type;
        info.InventoryType = entry.inventory;
        info.Title = entry.title;
        info.Tab = &tab;
        shop.tabsData.push_back(std::move(info));
        // These two buttons are also kept by name, and `tabSkirt` is the Trousers tab. Each stays
        // as it was if the table has no entry of that type.
        if (entry.type == TabType::Shirts) shop.tabShirt = button;
        if (entry.type == TabType::Trousers) shop.tabSkirt = button;
    }
    const ListView list = AddListView(panel, "BoutiqueList", ListPosition, ListSize, ShopCellSize, {14, 16});
    shop.rootContent = &list.content;
    shop.prefabItem = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemShop& {
        return AddShopCell(parent, name);
    };

    // At 640 high and centred on -210, the detail covers y 110 down to -530 and leaves the top 345
    // of the list in view.
    ShopDetail detail = AddShopDetail(panel, {0, -210}, "BoutiqueBuy", "Buy");  // under the first row of cells
    shop.detail = detail.view;
    // `detail` is a local, but its buttons are references to components in the scene, so the
    // stored address outlives it.
    shop.buy = &detail.action;
    detail.action.AddListener([&shop] { shop.ClickBuy(); });
    detail.close.AddListener([&shop] { shop.HideDetail(); });
    shop.pointer = &AddPointer(canvas);
    return pieces;
}

}  // namespace Tessarin::Corvantine::Scenes
