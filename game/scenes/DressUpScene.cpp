#include "game/scenes/DressUpScene.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/gameplay/contexts/DressUp.h"
#include "game/gameplay/services/DressUpUI.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookScreens.h"
#include "game/scenes/PlayerAvatar.h"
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

void AddBackdrop(GameObject& canvas) {
    GameObject& back = AddPanel(canvas, "Backdrop", Night);
    auto* image = back.GetComponent<ui::Image>();
    image->shape = render::ShapeKind::Gradient;
    image->color = Color{0.24f, 0.15f, 0.34f, 1};
    image->color2 = Night;
    image->raycastTarget = false;
    GameObject& stage = AddPanel(canvas, "Stage", Color{1, 1, 1, 0.10f}, render::ShapeKind::Circle);
    stage.GetComponent<ui::RectTransform>()->Anchor({0.5f, 0.5f}, {0, 20}, {520, 80});
    stage.GetComponent<ui::Image>()->raycastTarget = false;
}

}  // namespace

void BuildDressUp(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("DressUp");
    auto& ctx = root.AddComponent<DressUp>();
    ctx.kamera = &cam;
    try {
        ctx.clothesDB = Resources::Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    } catch (const std::exception& e) {
        Log::Error(std::string("The wardrobe catalogue could not be loaded: ") + e.what());
    }
    auto& ui = root.AddComponent<DressUpUI>();

    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    AddBackdrop(canvas);
    auto& human = AddCanvasAvatar(canvas, "Avatar", {0, 400}, {560, 760}, 190);
    ctx.human = &human;
    ctx.services = {&human, &ui};

    auto& title = AddLabel(canvas, "Title", "", 56);  // "Trousers & skirts" stays clear of Back
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {60, -90}, {640, 100});
    ui.title = &title;
    auto& back = AddBackButton(canvas, "Back");
    back.AddListener([&ctx] { ctx.PressBack(); });
    ui.back = &back;

    std::vector<ClothesTab> tabs(std::begin(ClothesTabs), std::end(ClothesTabs));
    tabs.push_back(HairTab);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const ClothesTab& entry = tabs[i];
        auto& tab = AddDressTab(canvas, std::string(entry.label) + "Tab", entry.label, entry.type,
                                {-447 + static_cast<float>(i) * 149, -30}, {142, 92});
        tab.onTabSelected = [&ui](TabType t) { ui.SetTab(t); };
        const ListView list = AddListView(canvas, std::string(entry.label) + "List", ListPosition, ListSize,
                                          WardrobeCellSize, {14, 16});
        TabInfo info;
        info.Type = entry.type;
        info.InventoryType = entry.inventory;
        info.Title = entry.title;
        info.PrefabItem = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemWardrobe& {
            return AddWardrobeCell(parent, name);
        };
        info.ListContent = &list.content;
        info.Tab = &tab;
        ui.tabsData.push_back(std::move(info));
    }
    auto& empty = AddLabelAt(canvas, "EmptyBox", "Nothing here yet.\nThe boutique has more to try!", 46, ListPosition,
                             {800, 200}, Color{1, 1, 1, 0.7f});
    ui.emptyBox = &empty.gameObject();
    ui.currentTab = TabType::Shirts;
    ui.pointer = &AddPointer(canvas);
}

}  // namespace Tessarin::Corvantine::Scenes
