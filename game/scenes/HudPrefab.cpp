/*
 * Builds the HUD that scenes lay over their own content: the status bar with its currency pills,
 * the back and phone buttons, the phone, the shop and the icons that fly when currency changes.
 * BuildHud stores each widget in a PlayerInfo component, which also receives the presses of the
 * profile, back and phone buttons. Order matters twice: widgets must exist before later steps read
 * them back from that component, and objects made later on the canvas lie over earlier ones. The
 * result is registered with the scene's context and returned as HudParts, so that further popups
 * can attach to the same canvas.
 */
#include "game/scenes/HudPrefab.h"

#include "engine/ui/Canvas.h"
#include "game/core/data/so/Rival.h"
#include "game/core/data/so/Rules.h"
#include "game/core/services/DBG.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/components/PhoneMenu.h"
#include "game/gameplay/components/Shop.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Core::Data::Attribute;
using Gameplay::Components::CurrencyAnimation;
using Gameplay::Services::PlayerInfo;

namespace {

constexpr Color BarColor{0.08f, 0.05f, 0.14f, 0.82f};

// One currency: its icon, its label and, for the two that can be bought, a "+" into the shop.
ui::Text& AddPill(GameObject& bar, const std::string& name, Attribute type, float x, bool buyable) {
    // Three pills 250 wide stand 265 apart, at -205, 60 and 325, which leaves 15 between
    // neighbours. The first begins at -330, clear of the profile button that ends at -374.
    GameObject& pill = AddDecoration(bar, name, Palette::White12, render::ShapeKind::RoundedRect, 42);
    AddRect(pill).Anchor({0.5f, 0.5f}, {x, 18}, {250, 84});
    // Small enough to leave a gap before the widest figure, "1.1K".
    GameObject& icon = AddDecoration(pill, "Icon", Color::White());
    AddRect(icon).Anchor({0.5f, 0.5f}, {-92, 0}, {62, 62});
    // The sprite is picked by the attribute's numeric value, so the list from CurrencySprites has
    // to follow the enum's order.
    icon.GetComponent<ui::Image>()->sprite = CurrencySprites()[static_cast<size_t>(type)];
    // The label is squeezed between the icon and the "+". The icon ends at x -61, a buyable label
    // runs from -58 to 52, and the button covers 61 to 117. Without the button the label widens to
    // 150 and reaches from -45 to 105.
    auto& label = AddLabel(pill, "Value", "0", 36);
    label.bold = true;
    label.align = render::TextAlign::Right;
    label.wrap = false;  // "1.5K" stays on one line; the number format keeps it to four characters
    // Room on the right for the shop's "+" when the currency can be bought.
    AddRect(label.gameObject())
        .Anchor({0.5f, 0.5f}, buyable ? Vec2{-3, 0} : Vec2{30, 0}, {buyable ? 110.0f : 150.0f, 70});
    return label;
}

void BuildFlights(GameObject& canvas, CurrencyAnimation& flights) {
    // The level-up popup looks this layer up by the name "Flights" to bring it back to the front,
    // so renaming it here would leave the icons behind that popup.
    GameObject& layer = canvas.scene().CreateObject("Flights", &canvas);
    AddRect(layer).Stretch();
    AddFlightIcons(layer, flights);
}

}  // namespace

// Makes a fixed set of icons up front and hides them until a flight needs one. It appends to the
// list, so a second call with the same component would add a second set.
void AddFlightIcons(GameObject& layer, CurrencyAnimation& flights) {
    for (int i = 0; i < Hud::FlightIcons; ++i) {
        GameObject& icon = AddDecoration(layer, "FlightIcon" + std::to_string(i), Color::White());
        // Anchored to the layer's lower left corner, so an icon's position counts from there and
        // not from the middle as with most HUD pieces.
        auto& rect = AddRect(icon).Anchor({0, 0}, {0, 0}, {86, 86});
        icon.SetActive(false);
        flights.currencyIcons.emplace_back(&rect);
    }
    flights.currencySprites = CurrencySprites();
}

namespace Hud {

ui::Button& AddRoundButton(GameObject& parent, const std::string& name, Color color, Vec2 anchor, Vec2 position,
                           float size) {
    auto& button = AddButton(parent, name, "", color, {0, 0}, {size, size});
    // AddButton places the button from its default anchor, so the rect is set again here with the
    // caller's anchor and position; the {0, 0} above is only a filler.
    AddRect(button.gameObject()).Anchor(anchor, position, {size, size});
    if (auto* img = button.gameObject().GetComponent<ui::Image>()) img->shape = render::ShapeKind::Circle;
    return button;
}

}  // namespace Hud

HudParts BuildHud(Scene& scene, Core::System::SceneContext& context, const HudOptions& options) {
    GameObject& canvas = AddCanvas(scene, "HudCanvas", options.sortingOrder);
    GameObject& holder = scene.CreateObject("PlayerInfo", &canvas);
    auto& info = holder.AddComponent<PlayerInfo>();
    const SceneData data(scene.name());
    info.rules = data.Load<Core::Data::SO::Rules>("rules/Rules");
    info.rei = data.Load<Core::Data::SO::Rival>("rivals/reina");

    // The status bar and the back button below it move down together for the ad banner.
    GameObject& top = AddBannerRoom(canvas, "HudRoom");
    GameObject& bar = AddDecoration(top, "HudStatus", BarColor, render::ShapeKind::RoundedRect, 40);
    auto& barRect = AddRect(bar).Anchor({0.5f, 1}, {0, -105}, {1040, 160});
    // PlayerInfo gets the bar's rect, and every pill, the profile button and the experience bar
    // are children of it, so moving that rect carries them along.
    info.rootStatus = &barRect;
    info.labelMoney = &AddPill(bar, "Cash", Attribute::Cash, -205, true);
    info.labelGem = &AddPill(bar, "Gems", Attribute::Gems, 60, true);
    info.labelFollower = &AddPill(bar, "Followers", Attribute::Followers, 325, false);

    auto& profile = Hud::AddRoundButton(bar, "HudProfile", Palette::Pink, {0.5f, 0.5f}, {-440, 0}, 132);
    auto& level = AddLabel(profile.gameObject(), "Level", "1", 56);
    level.bold = true;
    info.labelLevel = &level;
    info.targetProfile = profile.gameObject().GetComponent<ui::RectTransform>();
    GameObject& badge =
        AddDecoration(profile.gameObject(), "SkillBadge", Color{1, 0.25f, 0.25f, 1}, render::ShapeKind::Circle);
    // At {48, 48} the badge's centre is about 68 from the middle of a button whose radius is 66,
    // which puts it right on the rim.
    AddRect(badge).Anchor({0.5f, 0.5f}, {48, 48}, {46, 46});
    AddLabel(badge, "Mark", "!", 34).bold = true;
    badge.SetActive(false);
    info.notification = &badge;

    GameObject& expBar = AddDecoration(bar, "ExpBar", Palette::White15, render::ShapeKind::RoundedRect, 11);
    AddRect(expBar).Anchor({0.5f, 0.5f}, {60, -52}, {780, 22});
    GameObject& expFill = AddDecoration(expBar, "Fill", Palette::Honey, render::ShapeKind::RoundedRect, 11);
    auto* fillImage = expFill.GetComponent<ui::Image>();
    // Progress is shown by how much of the image is drawn, from 0 for none to 1 for the whole
    // width, so the rect itself never has to be resized.
    fillImage->fillMethod = render::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    info.progress = fillImage;
    // Read back from the labels stored above, so these three lines have to come after the AddPill
    // calls.
    info.targetCash = info.labelMoney->gameObject().GetComponent<ui::RectTransform>();
    info.targetGem = info.labelGem->gameObject().GetComponent<ui::RectTransform>();
    info.targetFollower = info.labelFollower->gameObject().GetComponent<ui::RectTransform>();

    // The buttons that pop in and out with the bar.
    auto& back = Hud::AddRoundButton(top, "HudBack", Color{1, 1, 1, 0.22f}, {0, 1}, {90, -270}, 120);
    AddLabel(back.gameObject(), "Label", "<", 64).bold = true;
    // The button is built even when the scene doesn't want it and is only switched off, so
    // PlayerInfo holds a valid rect in both cases.
    back.gameObject().SetActive(options.backButton);
    info.backButton = back.gameObject().GetComponent<ui::RectTransform>();
    // Low in the corner, under the height of the name labels at the characters' feet.
    auto& phoneButton = Hud::AddRoundButton(canvas, "HudPhone", Palette::Pink, {1, 0}, {-110, 185}, 150);
    GameObject& handset =
        AddDecoration(phoneButton.gameObject(), "Handset", Color::White(), render::ShapeKind::RoundedRect, 14);
    AddRect(handset).Anchor({0.5f, 0.5f}, {0, 0}, {62, 98});
    GameObject& screen = AddDecoration(handset, "Screen", Palette::Card);
    AddRect(screen).Anchor({0.5f, 0.5f}, {0, 4}, {48, 70});
    info.phoneButton = phoneButton.gameObject().GetComponent<ui::RectTransform>();

    // The phone and then the shop are made after the bar and the buttons, so they lie over them
    // when open.
    auto& phone = Hud::BuildPhone(canvas);
    info.rootPhone = &phone;
    auto& shop = Hud::BuildShop(canvas, info);

    // The two currencies that can be bought open the shop on their page.
    auto* shopPtr = &shop;
    // Switches the shop on first and then clicks the wanted tab, so the page changes through the
    // same listener as a tap by the player. Page 0 means gems and any other value cash. If the tab
    // isn't found, the shop still opens on whatever page it has.
    const auto openShop = [shopPtr](int page) {
        shopPtr->gameObject().SetActive(true);
        if (GameObject* tab = shopPtr->gameObject().Find(page == 0 ? "ShopCard/ShopTabGems" : "ShopCard/ShopTabCash"))
            tab->GetComponent<ui::Button>()->Click();
    };
    for (auto [pill, page] : {std::pair{info.labelGem.Get(), 0}, std::pair{info.labelMoney.Get(), 1}}) {
        // The "+" belongs on the pill, which is reached as the label's parent. This holds as long
        // as AddPill keeps the label a direct child of the pill.
        GameObject& pillObject = *pill->gameObject().Parent();
        auto& plus = Hud::AddRoundButton(pillObject, page == 0 ? "ShopGems" : "ShopCash", Palette::Pink, {1, 0.5f},
                                         {-36, 0}, 56);
        AddLabel(plus.gameObject(), "Label", "+", 48).bold = true;
        // A copy, not the binding itself: clang before 16 cannot capture a structured binding.
        plus.AddListener([openShop, tab = page] { openShop(tab); });
    }

    // The component lives on its own object, while the icons it moves sit in the separate layer
    // that BuildFlights adds on top of the phone and the shop.
    GameObject& flightHolder = scene.CreateObject("CurrencyAnimation", &canvas);
    auto& flights = flightHolder.AddComponent<CurrencyAnimation>();
    BuildFlights(canvas, flights);
    info.currencyAnimation = &flights;

    auto* infoPtr = &info;
    profile.AddListener([infoPtr] { infoPtr->OpenProfileStats(); });
    back.AddListener([infoPtr] { infoPtr->PressBack(); });
    phoneButton.AddListener([infoPtr] { infoPtr->ShowPhoneMenu(true); });

    context.services.emplace_back(&info);
    // Hands back references to objects in the scene, so callers such as the level-up popup can add
    // to this canvas after the HUD is done.
    return HudParts{canvas, top, info, flights, phone, shop};
}

}  // namespace Tessarin::Corvantine::Scenes
