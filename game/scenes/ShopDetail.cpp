/*
 * Builds the item detail panel and gathers pointers to its icon, texts and tag labels in an
 * ItemDetailView, through which an item is shown later. Until then the texts are empty or "0".
 * Both buttons come back without listeners, so the caller has to connect them.
 */
#include "game/scenes/ShopDetail.h"

#include "game/scenes/ItemCells.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;

namespace {
constexpr Vec2 PanelSize{980, 640};

// The plain name goes to the value and the caption gets the suffix "Caption". The caption spans x
// 20 to 240 and the value 250 to 410, so right-aligned numbers line up from row to row.
ui::Text& StatRow(GameObject& panel, const std::string& name, const std::string& caption, float y, Color tint) {
    AddLabelAt(panel, name + "Caption", caption, 38, {130, y}, {220, 60}, tint).align = render::TextAlign::Left;
    auto& value = AddLabelAt(panel, name, "0", 40, {330, y}, {160, 60});
    value.bold = true;
    value.align = render::TextAlign::Right;
    return value;
}
}  // namespace

ShopDetail AddShopDetail(GameObject& parent, Vec2 position, const std::string& actionName,
                         const std::string& actionLabel) {
    GameObject& root = AddPanel(parent, "DetailPanel", Card, render::ShapeKind::RoundedRect, 44);
    root.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, position, PanelSize);
    GameObject& frame = AddPanel(root, "IconBack", White08, render::ShapeKind::RoundedRect, 30);
    frame.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {-250, 60}, {380, 380});
    GameObject& iconObject = AddDecoration(root, "DetailIcon", Color::White());
    iconObject.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {-250, 60}, {340, 340});
    auto& icon = *iconObject.GetComponent<ui::Image>();

    // Two lines fit above the price, for names like "Sequin party dress".
    auto& name = AddLabelAt(root, "DetailName", "", 42, {170, 250}, {380, 100});
    name.bold = true;
    auto& price = AddLabelAt(root, "DetailPrice", "", 56, {220, 160}, {480, 80}, Color{1, 0.85f, 0.35f, 1});
    price.bold = true;
    auto& mark = AddPriceMark(root, {96, 160}, 56);
    auto& talent = StatRow(root, "DetailTalent", "Talent", 80, Color{0.6f, 0.85f, 1, 1});
    auto& beauty = StatRow(root, "DetailBeauty", "Beauty", 20, Color{1, 0.7f, 0.85f, 1});
    auto& charm = StatRow(root, "DetailCharm", "Charm", -40, Color{1, 0.85f, 0.5f, 1});
    // The initialisers are positional: they must follow the order of the view's fields. Swapping
    // two of the stat texts would still compile, but show a bonus beside the wrong caption.
    Gameplay::Components::ItemDetailView view{&root, &icon, &name, &price, &talent, &beauty, &charm, &mark, {}};
    for (int k = 0; k < DetailTagCount; ++k) {
        GameObject& pill = AddDecoration(root, "Tag" + std::to_string(k), White14, render::ShapeKind::RoundedRect, 24);
        // A step of 190 for pills 170 wide leaves 20 between them: the centres run from -380 to
        // -190 and on to 0.
        pill.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {-380 + k * 190.0f, -200}, {170, 56});
        auto& label = pill.AddComponent<ui::Text>();
        label.fontSize = 30;
        view.labelTags.emplace_back(&label);
    }
    auto& action = AddButton(root, actionName, actionLabel, Pink, {230, -210}, {420, 110});
    auto& close = AddButton(root, "DetailClose", "✕", White18, {0, 0}, {110, 90});
    // Replaces the placement AddButton gave with one tied to the panel's top right corner, 20 in
    // from both edges (75 - 55 and 65 - 45).
    AddRect(close.gameObject()).Anchor({1, 1}, {-75, -65}, {110, 90});
    return {std::move(view), action, close};
}

}  // namespace Tessarin::Corvantine::Scenes
