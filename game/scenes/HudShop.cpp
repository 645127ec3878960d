// The currency shop on the HUD's canvas: two pages (gem packs, cash for gems), two daily bonuses.
#include "engine/ui/Canvas.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/Shop.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes::Hud {

using namespace engine;
using Core::Data::Attribute;
using Gameplay::Contexts::Shop;

namespace {

constexpr Color CardColor{0.14f, 0.10f, 0.22f, 1};
// Cell centres measured from the middle of the card, in reading order: left to right, then down a
// row. Cells are 430 by 230, so columns 450 apart and rows 250 apart leave a gap of 20 both ways.
const Vec2 Cells[6] = {{-225, 330}, {225, 330}, {-225, 80}, {225, 80}, {-225, -170}, {225, -170}};

// The stat's value is used as a plain index with no range check, so it must have an entry in
// CurrencySprites.
void Icon(GameObject& parent, Attribute type, Vec2 position, float size) {
    GameObject& icon = AddDecoration(parent, "Icon", Color::White());
    AddRect(icon).Anchor({0.5f, 0.5f}, position, {size, size});
    icon.GetComponent<ui::Image>()->sprite = CurrencySprites()[static_cast<size_t>(type)];
}

ui::Text& Text(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 position,
               Vec2 box, bool bold = false) {
    auto& label = AddLabel(parent, name, text, size);
    label.bold = bold;
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, position, box);
    return label;
}

// A cell of a page: the currency got, how much, and what it costs.
ui::Button& Cell(GameObject& page, const std::string& name, Attribute type, int amount, Vec2 position) {
    // The button's own label stays empty because the icon and amount replace it. Both sit at y 35,
    // which keeps the lower part of the cell free for the price that BuildShop adds at y -70.
    auto& button = AddButton(page, name, "", Palette::White10, position, {430, 230});
    GameObject& go = button.gameObject();
    go.GetComponent<ui::Image>()->radius = 36;
    Icon(go, type, {-120, 35}, 110);
    Text(go, "Amount", std::to_string(amount), 60, {70, 35}, {240, 80}, true);
    return button;
}

// A page fills the card, so the positions in Cells count from the card's centre. Both pages cover
// the same area, which is why only one may be active at a time.
GameObject& Page(GameObject& card, const std::string& name) {
    GameObject& page = card.scene().CreateObject(name, &card);
    AddRect(page).Stretch();
    return page;
}

// The "Time" label is handed out through the reference parameter, so BuildShop can pass one of the
// shop's own fields and have it filled in the same call as the button.
ui::Button& Bonus(GameObject& card, const std::string& name, const std::string& title, Attribute type, float x,
                  engine::Ref<ui::Text>& text) {
    auto& button = AddButton(card, name, "", Palette::Pink, {x, -480}, {430, 190});
    GameObject& go = button.gameObject();
    go.GetComponent<ui::Image>()->radius = 40;
    Icon(go, type, {-150, 0}, 90);
    Text(go, "Title", title, 36, {40, 40}, {300, 60});
    text = &Text(go, "Time", "Claim!", 50, {40, -30}, {300, 70}, true);
    return button;
}

}  // namespace

// Builds the whole shop under one root and returns it hidden. The shop keeps the address of the
// player info, so that object must live as long as the shop does.
Shop& BuildShop(GameObject& canvas, Gameplay::Services::PlayerInfo& info) {
    GameObject& root = AddPanel(canvas, "Shop", Palette::Black65);
    auto& shop = root.AddComponent<Shop>();
    shop.canvasGroup = &root.AddComponent<ui::CanvasGroup>();
    shop.playerInfo = &info;

    GameObject& card = AddPanel(root, "ShopCard", CardColor, render::ShapeKind::RoundedRect, 60);
    AddRect(card).Anchor({0.5f, 0.5f}, {0, 0}, {980, 1500});
    Text(card, "Title", "Shop", 72, {0, 660}, {600, 100}, true);
    auto& close = AddButton(card, "ShopClose", "X", Palette::White14, {410, 660}, {100, 100});
    auto& gemsTab = AddButton(card, "ShopTabGems", "Gems", Palette::Pink, {-220, 540}, {420, 100});
    auto& cashTab = AddButton(card, "ShopTabCash", "Cash", Palette::White14, {220, 540}, {420, 100});

    GameObject& gems = Page(card, "PanelGems");
    GameObject& cash = Page(card, "PanelCash");
    shop.panelGems = &gems;
    shop.panelCash = &cash;
    // The listeners below outlive this function, so they copy this pointer and the loop index.
    // Capturing by reference would leave them with dead locals.
    auto* s = &shop;
    // One index ties together the table entry, the cell position and the argument of the buy call.
    // Six must therefore stay within the sizes of GemPacks, CashExchange and Cells.
    for (int i = 0; i < 6; ++i) {
        const auto& pack = Shop::GemPacks[static_cast<size_t>(i)];
        auto& buy = Cell(gems, "GemPack" + std::to_string(i), Attribute::Gems, pack.gems, Cells[i]);
        // Labels are appended in pack order, so iapTexts[2] is the price of GemPacks[2]. The dots
        // hold the place because the pack's price is not known here, while a cash deal's cost
        // comes from its table.
        shop.iapTexts.emplace_back(&Text(buy.gameObject(), "Price", "...", 44, {0, -70}, {380, 60}));
        buy.AddListener([s, i] { s->BuyGems(i); });

        const auto& deal = Shop::CashExchange[static_cast<size_t>(i)];
        auto& exchange = Cell(cash, "CashDeal" + std::to_string(i), Attribute::Cash, deal.cash, Cells[i]);
        Text(exchange.gameObject(), "Price", "for " + std::to_string(deal.gems) + " gems", 40, {0, -70}, {380, 60});
        shop.cashButtons.emplace_back(exchange.gameObject().GetComponent<ui::RectTransform>());
        exchange.AddListener([s, i] { s->BuyCash(i); });
    }
    // The gems page starts as the visible one, matching the tab colours set above: pink for gems,
    // faint white for cash.
    cash.SetActive(false);

    // The bonuses hang on the card and not on a page, so they stay in view whichever tab is
    // chosen. Their top edge is at -385, clear of the last row of cells, which ends at -285.
    shop.buttonDailyBonusGems =
        &Bonus(card, "BonusGems", "Free 10 gems", Attribute::Gems, -220, shop.dailyBonusTextGems);
    shop.buttonDailyBonusCash =
        &Bonus(card, "BonusCash", "Free 10 cash", Attribute::Cash, 220, shop.dailyBonusTextCash);

    // The page shown lights its tab.
    auto* g = &gemsTab;
    auto* c = &cashTab;
    // Tapping the cash tab calls OpenShop(1), then turns the gems tab white and the cash tab pink.
    // Each tab listener holds its own copy of this lambda, whose captures are pointers, so it
    // still works after the builder returns.
    const auto page = [s, g, c](int index) {
        s->OpenShop(index);
        g->normalColor = index == 0 ? Palette::Pink : Palette::White14;
        c->normalColor = index == 0 ? Palette::White14 : Palette::Pink;
    };
    gemsTab.AddListener([page] { page(0); });
    cashTab.AddListener([page] { page(1); });
    close.AddListener([s] { s->ExitShop(); });
    root.SetActive(false);
    return shop;
}

}  // namespace Tessarin::Corvantine::Scenes::Hud
