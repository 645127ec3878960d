/*
 * Builds the clickable cells and tabs of the look screens out of a shared set of small helpers. A
 * cell starts as a card with a button, gains its pictures, labels and marks as child objects, and
 * is then bound to its item component, whose fields are pointed at those children. The component
 * can later switch the marks on and off without searching for them. Look sprites are defined at
 * the start of each cell or tab builder, because lookups by name follow further down. Clicks
 * travel from the card's button straight to the component's ClickItem.
 */
#include "game/scenes/ItemCells.h"

#include "engine/render/SpriteRegistry.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Gameplay::Components;
using render::ShapeKind;

namespace {

constexpr Color CellBack{0.27f, 0.20f, 0.38f, 1};
constexpr Color Shade{0.05f, 0.04f, 0.09f, 0.62f};
// Opaque: the price under it ("FREE") must not show through.
constexpr Color Owned{0.20f, 0.62f, 0.45f, 1};

// The cell's own object: a rounded card with a button on it.
GameObject& Card(GameObject& parent, const std::string& name, Vec2 size, Color color = CellBack,
                 ShapeKind shape = ShapeKind::RoundedRect) {
    // The later helpers fetch the rect, image and button from this object without a null check, so
    // a cell passed to Bind has to come from here.
    GameObject& cell = AddPanel(parent, name, color, shape, 26);
    cell.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {0, 0}, size);
    auto& button = cell.AddComponent<ui::Button>();
    button.targetGraphic = cell.GetComponent<ui::Image>();
    button.normalColor = color;
    // The colour moves a quarter of the way to black and then gets its own alpha back, so a
    // translucent card stays as translucent when pressed. CellBack's 0.27, 0.20, 0.38 becomes
    // about 0.20, 0.15, 0.29.
    button.pressedColor = Lerp(color, Color::Black(), 0.25f).WithAlpha(color.a);
    button.disabledColor = color;  // locked and owned cells show their own marks
    return cell;
}

// Adds a faint backing and the icon over it at the same place and size. Only the icon's image is
// returned, as the backing stays the same for any item.
ui::Image& Icon(GameObject& cell, Vec2 position, Vec2 size) {
    GameObject& back = AddDecoration(cell, "IconBack", Palette::White08, ShapeKind::RoundedRect, 20);
    back.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, size);
    GameObject& icon = AddDecoration(cell, "Icon", Color::White());
    icon.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, size);
    return *icon.GetComponent<ui::Image>();
}

// The label gets the same size as the badge and is centred on it. The badge is returned active;
// callers that want it hidden at first switch it off themselves.
GameObject& Badge(GameObject& cell, const std::string& name, const std::string& text, Color color, Vec2 position,
                  Vec2 size) {
    GameObject& badge = AddDecoration(cell, name, color, ShapeKind::RoundedRect, 16);
    badge.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, size);
    auto& label = AddLabel(badge, "Label", text, 28);
    label.bold = true;
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, {0, 0}, size);
    return badge;
}

// Turns a finished card into a working cell. The listener holds a plain reference to the
// component, which sits on the same object as the button that calls it.
template <class Cell>
Cell& Bind(GameObject& cell) {
    auto& c = cell.AddComponent<Cell>();
    c.rect = cell.GetComponent<ui::RectTransform>();
    cell.GetComponent<ui::Button>()->AddListener([&c] { c.ClickItem(); });
    return c;
}

template <class Cell>
Cell& SwatchCell(GameObject& parent, const std::string& name) {
    GameObject& cell = Card(parent, name, ColorCellSize, Palette::White12, ShapeKind::Circle);
    GameObject& swatch = AddDecoration(cell, "Icon", Color::White());
    // The swatch is 130 - 14 = 116 wide, which leaves a ring of 7 units of the card visible around
    // it.
    swatch.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {0, 0}, ColorCellSize - Vec2{14, 14});
    auto& check = AddLabel(cell, "Selected", "✓", 70, Color::White());
    check.bold = true;
    AddRect(check.gameObject()).Anchor({0.5f, 0.5f}, {0, 0}, ColorCellSize);
    // The tick starts hidden, and the component gets its object as the selected mark to switch on.
    check.gameObject().SetActive(false);
    auto& c = Bind<Cell>(cell);
    c.icon = swatch.GetComponent<ui::Image>();
    c.selectedIndicator = &check.gameObject();
    return c;
}

}  // namespace

// Used as the selected mark by the wardrobe and shop cells, which pass their own card size. The
// colour goes on the bars, and the returned parent object switches the four of them together.
GameObject& AddSelectedFrame(GameObject& parent, Vec2 size, Color color) {
    GameObject& frame = AddBox(parent, "Selected", {0, 0}, size);
    constexpr float T = 9;
    // Each bar is moved inward by half its thickness, so the frame stays within the box. For 230
    // by 250 the horizontal bars sit at y = ±(125 - 4.5) = ±120.5 and the vertical ones at x =
    // ±110.5.
    const struct {
        Vec2 pos, size;
    } bars[] = {{{0, size.y / 2 - T / 2}, {size.x, T}},
                {{0, -size.y / 2 + T / 2}, {size.x, T}},
                {{-size.x / 2 + T / 2, 0}, {T, size.y}},
                {{size.x / 2 - T / 2, 0}, {T, size.y}}};
    for (const auto& b : bars) {
        GameObject& bar = AddDecoration(frame, "Bar", color);
        bar.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, b.pos, b.size);
    }
    frame.SetActive(false);
    return frame;
}

// The children are made before Bind, and the component's fields are filled last from the
// references kept here. The "NEW" badge and the frame are both inactive when the cell is returned.
ItemWardrobe& AddWardrobeCell(GameObject& parent, const std::string& name) {
    DefineLookSprites(parent.scene().name());
    GameObject& cell = Card(parent, name, WardrobeCellSize);
    ui::Image& icon = Icon(cell, {0, 0}, {190, 190});
    GameObject& badge = Badge(cell, "New", "NEW", Palette::Pink, {-60, 100}, {96, 44});
    badge.SetActive(false);
    GameObject& frame = AddSelectedFrame(cell, WardrobeCellSize, Palette::Pink);
    auto& c = Bind<ItemWardrobe>(cell);
    c.icon = &icon;
    c.newIndicator = &badge;
    c.selectedIndicator = &frame;
    return c;
}

// Makes the richest cell, with level, price, currency, lock and owned marks. Level and price text
// are empty until the component fills them. The frame, currency mark and owned badge start
// inactive, while the shade and the lock are not switched off here.
ItemShop& AddShopCell(GameObject& parent, const std::string& name) {
    DefineLookSprites(parent.scene().name());
    GameObject& cell = Card(parent, name, ShopCellSize);
    ui::Image& icon = Icon(cell, {0, 20}, {180, 180});
    auto& level = AddLabel(cell, "Level", "", 30, Palette::White80);
    AddRect(level.gameObject()).Anchor({0.5f, 0.5f}, {0, 127}, {210, 40});
    auto& price = AddLabel(cell, "Price", "", 40);
    price.bold = true;
    AddRect(price.gameObject()).Anchor({0.5f, 0.5f}, {0, -112}, {210, 56});
    GameObject& frame = AddSelectedFrame(cell, ShopCellSize, Palette::Pink);

    // The shade has the card's full size and the same corner radius of 26, so its edge follows the
    // card's. It is added after the icon and labels in order to dim them.
    GameObject& locked = AddDecoration(cell, "Locked", Shade, ShapeKind::RoundedRect, 26);
    locked.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {0, 0}, ShopCellSize);
    GameObject& lock = AddDecoration(cell, "Lock", Color::White());
    lock.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {0, 20}, {100, 100});
    lock.GetComponent<ui::Image>()->sprite = render::SpriteRegistry::Find(LockSprite);
    // The currency at the left of the price row, clear of a four-character price.
    auto& mark = AddPriceMark(cell, {-82, -112}, 44);
    // It shares the price's centre and is slightly larger, 218 by 62 against 210 by 56, so it
    // hides the price. The currency mark, from x = -104 to -60, also falls within its -109 to 109.
    GameObject& bought = Badge(cell, "Bought", "OWNED", Owned, {0, -112}, {218, 62});
    bought.SetActive(false);

    auto& c = Bind<ItemShop>(cell);
    c.icon = &icon;
    c.labelLevel = &level;
    c.labelPrice = &price;
    c.priceMark = &mark;
    c.selectedIndicator = &frame;
    c.lockedRoot = &locked;
    c.lockIcon = &lock;
    c.boughtRoot = &bought;
    return c;
}

// The holder itself starts inactive, so the picture takes no part in the cell until something
// activates it. The component receives both the image to change and the set of currency sprites to
// choose from.
PriceMark& AddPriceMark(GameObject& parent, Vec2 position, float size) {
    GameObject& holder = AddDecoration(parent, "Currency", Color::White());
    holder.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, {size, size});
    auto* image = holder.GetComponent<ui::Image>();
    auto& mark = holder.AddComponent<PriceMark>();
    mark.image = image;
    mark.sprites = CurrencySprites();
    holder.SetActive(false);
    return mark;
}

ItemColor& AddColorCell(GameObject& parent, const std::string& name) {
    DefineLookSprites(parent.scene().name());
    return SwatchCell<ItemColor>(parent, name);
}

ItemSkin& AddSkinCell(GameObject& parent, const std::string& name) {
    DefineLookSprites(parent.scene().name());
    return SwatchCell<ItemSkin>(parent, name);
}

// Wraps a normal button and adds the tab component to the same object. Both tab sprites are set
// before SetSelected(false) runs, so the starting state is applied to a tab that already has its
// pictures.
DressTab& AddDressTab(GameObject& parent, const std::string& name, const std::string& label,
                      Gameplay::Contexts::TabType tab, Vec2 position, Vec2 size) {
    DefineLookSprites(parent.scene().name());
    auto& button = AddButton(parent, name, label, Color::White(), position, size);
    auto& t = button.gameObject().AddComponent<DressTab>();
    t.currentTab = tab;
    t.tabIcon = render::SpriteRegistry::Find(TabSprite);
    t.selectedTabIcon = render::SpriteRegistry::Find(TabSelectedSprite);
    t.SetSelected(false);
    if (auto* text = button.gameObject().Find("Label")) {
        // This inner t is the label's text and hides the outer t, the tab, until the block ends.
        // The return below still yields the tab.
        auto* t = text->GetComponent<ui::Text>();
        // A tab 140 wide gets size 26, while one of exactly 150 already gets 28. Wrapping is off,
        // so a name too long for its tab would run past the edge instead of breaking.
        t->fontSize = size.x < 150 ? 26 : 28;  // "Dresses" and "Bottoms" keep a margin in the narrow tabs
        t->wrap = false;
    }
    return t;
}

}  // namespace Tessarin::Corvantine::Scenes
