/*
 * Builds a list of cells for each wardrobe tab, shows the list of the current one, and runs the
 * tutorial as a small state machine on top. StartService subscribes to item clicks and starts
 * SetupUI, which waits for Human, creates the cells and opens the current tab. After that SetTab
 * and OnItemClick both go through RefreshItems, which redraws the selection marks from what the
 * scene reports as worn. The tutorial step in tutState has to change before a refresh, because
 * RefreshItems reads it to decide where the hand points.
 */
#include "game/gameplay/services/DressUpUI.h"

#include "engine/render/SpriteRegistry.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/services/Human.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Services {

using Components::ItemClick;
using Contexts::TabType;
using Core::Data::GameState;
using Core::Services::PlayerDataManager;
using Core::Services::ThePlayerDataManager;
using Core::System::EventHandler;

namespace {
constexpr float PointerDelay = 1;
// These must match the authored order of tabsData: the tutorial unlocks tabs by these positions
// but compares currentTab by type, so entry 1 has to be the Shirts tab and entry 2 the Trousers
// tab.
constexpr size_t ShirtTab = 1;  // the tutorial finds its tabs by position
constexpr size_t TrousersTab = 2;
}  // namespace

void DressUpUI::StartService(Core::System::BaseContext& ctx) {
    context = &ctx;
    // A context that does not implement WardrobeChoices leaves this empty; then no cells are built
    // and a click selects nothing.
    choices = dynamic_cast<WardrobeChoices*>(&ctx);
    for (auto& tab : tabsData) {
        engine::GameObject* content = tab.ListContent.Get();
        // The object that is shown and hidden sits two levels above the list: list, viewport,
        // root. If either parent is absent, RootContent stays empty and the visibility switches
        // skip it.
        engine::GameObject* viewport = content ? content->Parent() : nullptr;
        tab.RootContent = viewport ? viewport->Parent() : nullptr;
        // SetupAllContent appends, so a second start without this would keep the earlier cells in
        // the list.
        tab.Items.clear();
    }
    ctx.Subscribe(EventHandler<ItemClick>(this, &DressUpUI::OnItemClick));
    StartRoutine(SetupUI());
}

// Closing the screen moves the story from ChangeWardrobe to LiveReady, whichever tutorial step was
// reached. In other states nothing is changed or saved.
void DressUpUI::EndService() {
    PlayerDataManager* player = ThePlayerDataManager();
    if (!player || player->GameState() != GameState::ChangeWardrobe) return;
    player->SetGameState(GameState::LiveReady);
    player->SaveData();
}

engine::Routine DressUpUI::SetupUI() {
    if (auto* ctx = Context()) co_await ctx->WaitForService<Human>();
    SetupAllContent();
    PlayerDataManager* player = ThePlayerDataManager();
    if (player && player->GameState() == GameState::ChangeWardrobe) {
        tutState = DressTutState::Shirt;
        currentTab = TabType::Shirts;
        if (auto* b = back.Get()) b->interactable = false;
        for (auto& tab : tabsData)
            if (auto* t = tab.Tab.Get()) t->SetEnable(false);
        EnableTab(ShirtTab);
    }
    if (auto* p = pointer.Get()) p->Hide();
    if (auto* box = emptyBox.Get()) box->SetActive(false);
    // currentTab is passed back in, so SetTab sees no change and the first cells appear without
    // the pop-in. This comes after the pointer and the empty box are hidden, since the refresh may
    // show either of them.
    SetTab(currentTab);
    SetReady();
}

void DressUpUI::SetupAllContent() {
    auto* scene = Choices();
    if (!scene) return;
    for (auto& tab : tabsData) {
        auto* parent = tab.ListContent.Get();
        if (!parent || !tab.PrefabItem) continue;
        for (auto& owned : scene->GetClothesByType(tab.InventoryType)) {
            const std::string name =
                std::string(Core::Data::InventoryTypeNames[static_cast<size_t>(tab.InventoryType)]) + "_" +
                owned.Item->Id;
            auto& cell = tab.PrefabItem(*parent, name);
            if (tab.InventoryType == Core::Data::InventoryType::Hair) owned.IsNew = false;
            cell.Setup(Context(), owned.Item->Id, engine::render::SpriteRegistry::Get(owned.Item->Icon), owned.IsNew);
            tab.Items.push_back(&cell);
        }
    }
}

void DressUpUI::SetTab(TabType tab) {
    // Kept because currentTab is overwritten next; cells pop in only when the tab really changes,
    // not when the same one is opened again.
    const TabType previous = currentTab;
    currentTab = tab;
    // Hidden before the refresh, which may send the hand to the trousers' cell.
    if (tab == TabType::Trousers && tutState == DressTutState::Pants)
        if (auto* p = pointer.Get()) p->Hide();
    for (auto& info : tabsData) {
        if (info.Type == tab) {
            if (auto* ctx = Context()) ctx->Trigger(Contexts::TabChange(tab, info.InventoryType));
            RefreshItems(tab, tab != previous);
        } else if (auto* root = info.RootContent.Get()) {
            root->SetActive(false);
        }
    }
    RefreshTabs();
}

TabInfo* DressUpUI::FindTab(TabType tab) {
    for (auto& info : tabsData)
        if (info.Type == tab) return &info;
    return nullptr;
}

const TabInfo* DressUpUI::Tab(TabType tab) const {
    for (const auto& info : tabsData)
        if (info.Type == tab) return &info;
    return nullptr;
}

void DressUpUI::RefreshItems(TabType tabType, bool animate) {
    TabInfo* tab = FindTab(tabType);
    if (!tab) return;
    if (auto* t = title.Get()) t->text = tab->Title;
    if (auto* root = tab->RootContent.Get()) root->SetActive(true);
    const auto* scene = Choices();
    for (size_t i = 0; i < tab->Items.size(); ++i) {
        auto* cell = tab->Items[i].Get();
        if (!cell) continue;
        if (animate) cell->PopIn(i);
        cell->SetSelected(scene && scene->IsWearing(cell->ItemId()));
    }
    if (tutState == DressTutState::Shirt) PointAtCellOf(*tab);
    if (tutState == DressTutState::Pants && tabType == TabType::Trousers) PointAtCellOf(*tab);
    if (auto* box = emptyBox.Get()) box->SetActive(tab->Items.empty());
}

// The second cell as authored; with fewer cells the last one, and with none the tutorial moves
// on, so the hand never points at nothing and the player always has a way on.
void DressUpUI::PointAtCellOf(const TabInfo& tab) {
    auto* p = pointer.Get();
    if (!tab.Items.empty()) {
        // With five cells min(1, 4) picks index 1, with a single cell min(1, 0) picks index 0. The
        // emptiness check above is required: size() - 1 would wrap around for an empty list.
        auto* cell = tab.Items[std::min<size_t>(1, tab.Items.size() - 1)].Get();
        if (p && cell) p->ShowOver(cell->gameObject(), PointerDelay);
        return;
    }
    if (tutState == DressTutState::Shirt) {
        tutState = DressTutState::Pants;
        if (p) p->Hide();
        StartRoutine(TutorialToPants());
    } else if (tutState == DressTutState::Pants) {
        TutorialComplete();
    }
}

// Compares with currentTab, so it has to run after SetTab has stored the new tab.
void DressUpUI::RefreshTabs() {
    for (auto& info : tabsData)
        if (auto* t = info.Tab.Get()) t->SetSelected(t->CurrentTab() == currentTab);
}

void DressUpUI::EnableTab(size_t index) {
    if (index >= tabsData.size()) return;
    if (auto* t = tabsData[index].Tab.Get()) t->SetEnable(true);
}

void DressUpUI::TutorialComplete() {
    tutState = DressTutState::Complete;
    auto* b = back.Get();
    if (b) b->interactable = true;
    if (auto* p = pointer.Get()) {
        p->Show();
        if (b) p->MoveTo(b->gameObject());
    }
}

void DressUpUI::OnItemClick(ItemClick click) {
    if (tutState == DressTutState::Shirt && currentTab == TabType::Shirts) {
        tutState = DressTutState::Pants;
        if (auto* p = pointer.Get()) p->Hide();
        StartRoutine(TutorialToPants());
    }
    // The step above needs the Shirts tab and this one Trousers, so one click cannot pass both.
    // Completing before the refresh below also keeps the hand on the back button instead of
    // sending it to a trousers cell again.
    if (tutState == DressTutState::Pants && currentTab == TabType::Trousers) TutorialComplete();
    // The pick goes to the scene first, so the refresh marks the look as it is after the click.
    if (auto* scene = Choices()) scene->SelectItem(click.Id);
    RefreshItems(currentTab, false);
}

engine::Routine DressUpUI::TutorialToPants() {
    co_await engine::Seconds(1);
    EnableTab(TrousersTab);
    if (TrousersTab >= tabsData.size()) co_return;
    auto* p = pointer.Get();
    auto* t = tabsData[TrousersTab].Tab.Get();
    if (p && t) {
        p->MoveTo(t->gameObject());
        p->Show();
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
