/*
 * Builds the wardrobe screen around two components on one object: DressUp, which holds the avatar
 * and the clothes database, and DressUpUI, which holds the tabs, lists, title and pointer. Each
 * clothes category gets a tab button and a list of its own, tied together in a TabInfo record, and
 * pressing a tab leads to SetTab. The lists are left empty here, with a function for making their
 * cells.
 */
#include "game/scenes/DressUpScene.h"

#include "engine/core/Log.h"
#include "game/gameplay/contexts/DressUp.h"
#include "game/gameplay/services/DressUpUI.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::InventoryType;
using Gameplay::Contexts::DressUp;
using Gameplay::Contexts::TabType;
using Gameplay::Services::DressUpUI;
using Gameplay::Services::TabInfo;

namespace {

constexpr Vec2 ListPosition{0, -470};
constexpr Vec2 ListSize{1020, 780};
// The lists' edges from the screen's top and bottom (the reference screen's ListPosition and ListSize).
constexpr float ListTop = 1040;
// On a screen 1920 high these edges give the same box as the constants above: its top is at -470 +
// 390 = -80 from the centre, or 1040 from the top, and its bottom at -860, or 100 from the bottom.
// Change both pairs together.
constexpr float ListBottom = 100;

// The disc is centred 940 below the top, where the avatar's box ends: 560 + 760 / 2. It is added
// before the avatar so that it lies behind the feet.
void AddStage(GameObject& room) {
    GameObject& stage = AddDecoration(room, "Stage", White10, render::ShapeKind::Circle);
    stage.GetComponent<ui::RectTransform>()->Anchor({0.5f, 1}, {0, -940}, {520, 80});
}

}  // namespace

void BuildDressUp(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("DressUp");
    auto& ctx = root.AddComponent<DressUp>();
    ctx.kamera = &cam;
    ctx.clothesDB = SceneData(scene.name()).Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    auto& ui = root.AddComponent<DressUpUI>();

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    AddBackdrop(canvas, Color{0.24f, 0.15f, 0.34f, 1});
    // Everything but the backdrop moves down below the ad banner, the lists giving up the height.
    GameObject& room = AddBannerRoom(canvas, "WardrobeRoom");
    AddStage(room);
    auto& human = AddCanvasAvatar(room, "Avatar", {0, 0}, {560, 760}, 190);
    FromTop(human.gameObject(), {0, -560});
    ctx.human = &human;
    ctx.services = {&human, &ui};

    auto& title = AddLabel(room, "Title", "", 56);  // "Trousers & skirts" stays clear of Back
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {60, -90}, {640, 100});
    ui.title = &title;
    auto& back = AddBackButton(room, "Back");
    // The capture refers to the component, not to a local, so the component must live as long as
    // the button.
    back.AddListener([&ctx] { ctx.PressBack(); });
    ui.back = &back;

    // Hair is kept apart from the clothes tabs and appended, which makes it the last tab in the
    // row.
    std::vector<ClothesTab> tabs(std::begin(ClothesTabs), std::end(ClothesTabs));
    tabs.push_back(HairTab);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const ClothesTab& entry = tabs[i];
        // Tabs 142 wide every 149 leave gaps of 7. The row is centred for seven tabs, from -447 to
        // -447 + 6 * 149 = 447; another count needs a new start value.
        const float x = -447 + static_cast<float>(i) * 149;
        auto& tab = AddDressTab(room, std::string(entry.label) + "Tab", entry.label, entry.type, {x, 0}, {142, 92});
        FromTop(tab.gameObject(), {x, -990});
        tab.onTabSelected = [&ui](TabType t) { ui.SetTab(t); };
        const ListView list =
            AddListView(room, std::string(entry.label) + "List", ListPosition, ListSize, WardrobeCellSize, {14, 16});
        // Replaces the fixed placement given above with distances from the screen's edges, so the
        // list's height follows the screen.
        FillDown(list.view, ListTop, ListBottom, ListSize.x);
        TabInfo info;
        info.Type = entry.type;
        info.InventoryType = entry.inventory;
        info.Title = entry.title;
        // Cells are made by calling this function with a parent, so no template object has to sit
        // in the scene.
        info.PrefabItem = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemWardrobe& {
            return AddWardrobeCell(parent, name);
        };
        info.ListContent = &list.content;
        info.Tab = &tab;
        ui.tabsData.push_back(std::move(info));
    }
    auto& empty = AddLabelAt(room, "EmptyBox", "Nothing here yet.\nThe boutique has more to try!", 46, ListPosition,
                             {800, 200}, White70);
    ui.emptyBox = &empty.gameObject();
    // Only the starting value is stored; SetTab is not called here.
    ui.currentTab = TabType::Shirts;
    // The pointer goes on the canvas rather than in the room, after everything else, so it lies on
    // top.
    ui.pointer = &AddPointer(canvas);
}

}  // namespace Tessarin::Corvantine::Scenes
