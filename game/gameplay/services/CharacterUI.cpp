/*
 * Builds the character-creation cells from what the scene offers and keeps highlights, tabs and a
 * step-by-step tutorial in line with the avatar. A tap arrives over the scene's bus, goes on to
 * the scene through CharacterChoices, and then the visible cells are redrawn from Human; the
 * screen keeps no copy of the picks itself. currentTab decides which cells show, state how far the
 * tutorial has come. StartService finds the scene first, then SetupUI waits for Human before it
 * makes a cell, because highlights and face icons are read from it.
 */
#include "game/gameplay/services/CharacterUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/system/EventHandler.h"
#include "game/core/utilities/ColorUtils.h"
#include "game/gameplay/services/Human.h"

#include <algorithm>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {

using Components::ColorClick;
using Components::ItemClick;
using Core::System::EventHandler;

namespace {
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
// Cells of several tabs share one root, so the refreshers hide everything here first and then show
// the current tab's cells again. Switching tabs thus reuses cells instead of making new ones.
void HideChildren(engine::GameObject* root) {
    if (!root) return;
    for (engine::GameObject* child : root->Children()) child->SetActive(false);
}
template <class Cell>
void ShowCell(Cell& cell, bool animate, size_t i, bool selected) {
    cell.gameObject().SetActive(true);
    cell.SetSelected(selected);
    if (animate) cell.PopIn(i);
    else cell.StopPopIn(true);
}
}  // namespace

// Any tab other than Hair and Eyes yields the face cells, so there is always a list to return. It
// is the member itself, which SetupAllContent empties and refills.
const std::vector<engine::Ref<Components::ItemWardrobe>>& CharacterUI::Cells(CharTabType tab) const {
    switch (tab) {
        case CharTabType::Hair: return itemHairs;
        case CharTabType::Eyes: return itemEyes;
        default: return itemFaceShapes;
    }
}

void CharacterUI::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    ctx.Subscribe(EventHandler<ItemClick>(this, &CharacterUI::OnItemClick));
    ctx.Subscribe(EventHandler<ColorClick>(this, &CharacterUI::OnColorClick));
    // The scene's context itself answers the screen. If it does not implement CharacterChoices
    // this stays empty, and each use tests for that.
    introduction = dynamic_cast<CharacterChoices*>(&ctx);
    SetShown(pointer, false);
    SetShown(startPanel, false);
    SetShown(warningPanel, false);
    SetShown(block, false);
    // Human may not be running yet, so the rest happens in a routine; the service reports ready at
    // the end of that routine, not here.
    StartRoutine(SetupUI());
}

void CharacterUI::EndService() {
    // Human is still empty if the service ends while SetupUI is waiting for it; then there is
    // nothing to save.
    if (Human* h = human.Get()) h->SaveSetup();
    if (auto* ctx = Context()) {
        ctx->Unsubscribe(EventHandler<ItemClick>(this, &CharacterUI::OnItemClick));
        ctx->Unsubscribe(EventHandler<ColorClick>(this, &CharacterUI::OnColorClick));
    }
}

engine::Routine CharacterUI::SetupUI() {
    auto* ctx = Context();
    if (!ctx) co_return;
    co_await ctx->WaitForService<Human>();
    human = ctx->Get<Human>();
    SetupAllContent();
    SetTab(currentTab);
    // The save button stays active but has no size until OnItemClick scales it up after the eyes
    // step.
    if (engine::GameObject* save = saveButton.Get()) save->transform().SetLocalScale({0, 0, 1});
    // Only the first tab starts enabled. TutorialTo enables the second and third as the player
    // gets on, so the order of the tabs list matters.
    for (auto& tab : tabs)
        if (auto* t = tab.Get()) t->SetEnable(false);
    if (!tabs.empty() && tabs[0]) tabs[0]->SetEnable(true);
    SetReady();
}

void CharacterUI::SetupAllContent() {
    CharacterChoices* intro = introduction.Get();
    if (!intro) return;
    if (engine::GameObject* root = rootColor.Get()) {
        // Skin and hair colour cells share this root, so whatever it held goes before either kind
        // is made.
        for (engine::GameObject* child : root->Children()) engine().Destroy(*child);
    }
    skinColors.clear();
    colorHairs.clear();
    const auto& colors = intro->Colors();
    if (colors && rootColor && prefabSkinColor) {
        for (size_t n = 0; n < colors->SkinColors.size(); ++n) {
            const auto& skin = colors->SkinColors[n];
            auto& cell = prefabSkinColor(*rootColor, "Color_" + std::to_string(n));
            cell.Setup(Context(), skin.Color, engine::render::SpriteRegistry::Find(skin.Icon));
            skinColors.emplace_back(&cell);
        }
    }
    if (colors && rootColor && prefabHairColor) {
        // The scene may offer fewer hair colours than the palette has: with 12 colours and a
        // number of 8, eight cells are made. A negative number counts as 0; cast unclamped it
        // would become huge and let the whole palette through.
        const size_t count = std::min(colors->Hairs.size(), static_cast<size_t>(std::max(intro->HairColorNum(), 0)));
        for (size_t n = 0; n < count; ++n) {
            const auto& hair = colors->Hairs[n];
            auto& cell = prefabHairColor(*rootColor, "Color_" + std::to_string(n));
            cell.Setup(Context(), hair.HairColor, engine::render::SpriteRegistry::Find(hair.Icon));
            colorHairs.emplace_back(&cell);
        }
    }
    RefreshColors(true);
    itemFaceShapes.clear();
    itemHairs.clear();
    itemEyes.clear();
    const auto fill = [&](const auto& items, std::vector<engine::Ref<Components::ItemWardrobe>>& cells) {
        // One template serves faces, hair and eyewear alike, all under the same root.
        if (!rootItems || !prefabFace) return;
        for (const auto& item : items) {
            // Empty entries make no cell, so a cell's index can differ from its item's index;
            // match the two by id, as ShowSkinOnFaces does.
            if (!item) continue;
            auto& cell = prefabFace(*rootItems, item->Id);
            cell.Setup(Context(), item->Id, engine::render::SpriteRegistry::Find(item->Icon), false);
            cells.emplace_back(&cell);
        }
    };
    fill(intro->Faces(), itemFaceShapes);
    fill(intro->Hairs(), itemHairs);
    fill(intro->Eyes(), itemEyes);
    RefreshItems(true);
}

void CharacterUI::StartCustomization() {
    gameObject().SetActive(true);
    SetShown(startPanel, true);
    if (engine::GameObject* panel = startPanel.Get()) PopIn(*panel, 0.3f);
    SetShown(block, true);
}

void CharacterUI::CloseStartPanel() {
    SetShown(block, false);
    SetShown(startPanel, false);
}

void CharacterUI::ShowSaveWarning() {
    SetShown(warningPanel, true);
    if (engine::GameObject* panel = warningPanel.Get()) PopIn(*panel, 0.3f);
    SetShown(block, true);
}

void CharacterUI::CloseWarningPanel(bool confirm) {
    if (confirm) {
        // On a yes the panel and the block stay up while the scene takes over; only a no brings
        // the player back to the screen.
        if (auto* intro = introduction.Get()) intro->SubmitChar();
        return;
    }
    SetShown(block, false);
    SetShown(warningPanel, false);
}

void CharacterUI::PopIn(engine::GameObject& panel, float duration) {
    // Starting from no width and height, OutBack shoots a little past full size before it settles
    // at 1.
    panel.transform().SetLocalScale({0, 0, 1});
    engine::tween::Scale(panel, engine::Vec3{1, 1, 1}, duration).SetEase(engine::tween::Ease::OutBack);
}

void CharacterUI::SetTab(CharTabType tab) {
    engine::Log::Info("set tab = " + std::string(CharTabName(tab)));
    const CharTabType previous = currentTab;
    currentTab = tab;
    // The hand goes away once the player opens the tab it points at: hair after the first pick,
    // eyes after the hair pick. Opening another tab leaves it in place.
    if ((tab == CharTabType::Hair && state == IntroState::face) ||
        (tab == CharTabType::Eyes && state == IntroState::hair))
        SetShown(pointer, false);
    if (auto* intro = introduction.Get()) intro->ChangeTab(static_cast<int>(currentTab));
    RefreshTabs();
    // Cells pop in only on a real change of tab; choosing the current tab again, as SetupUI does,
    // redraws without the animation.
    RefreshColors(tab != previous);
    RefreshItems(tab != previous);
}

void CharacterUI::RefreshTabs() {
    for (auto& ref : tabs) {
        Components::CharacterTab* tab = ref.Get();
        if (!tab) continue;
        const bool current = tab->CurrentTab() == currentTab;
        tab->SetSelected(current);
        if (!current) continue;
        // An empty colour label marks a tab without colours, and then the whole colour row is
        // hidden with its label.
        const bool hasColors = !tab->LabelColor().empty();
        if (auto* label = labelColor.Get()) {
            label->text = tab->LabelColor();
            label->gameObject().SetActive(hasColors);
        }
        SetShown(rootColor, hasColors);
        if (auto* label = labelItems.Get()) label->text = tab->LabelItems();
    }
}

void CharacterUI::RefreshColors(bool animate) {
    // The eyes tab matches neither branch below, so it ends with no colour cell shown. Without a
    // Human the cells still show, but none is selected.
    HideChildren(rootColor.Get());
    const Human* h = human.Get();
    if (currentTab == CharTabType::Face) {
        for (size_t i = 0; i < skinColors.size(); ++i)
            if (auto* cell = skinColors[i].Get()) ShowCell(*cell, animate, i, h && h->IsUsingSkin(cell->SkinId()));
    } else if (currentTab == CharTabType::Hair) {
        for (size_t i = 0; i < colorHairs.size(); ++i)
            if (auto* cell = colorHairs[i].Get())
                ShowCell(*cell, animate, i, h && h->IsWearingHairColor(cell->ColorChoice()));
    }
}

void CharacterUI::RefreshItems(bool animate) {
    HideChildren(rootItems.Get());
    const Human* h = human.Get();
    ShowSkinOnFaces();
    const auto& cells = Cells(currentTab);
    for (size_t i = 0; i < cells.size(); ++i)
        if (auto* cell = cells[i].Get()) ShowCell(*cell, animate, i, h && h->IsWearing(cell->ItemId()));
}

// The face shapes are drawn in the skin tone the avatar has now.
void CharacterUI::ShowSkinOnFaces() {
    const Human* h = human.Get();
    const CharacterChoices* intro = introduction.Get();
    if (!h || !intro) return;
    for (const auto& ref : itemFaceShapes) {
        auto* cell = ref.Get();
        auto* image = cell ? cell->icon.Get() : nullptr;
        if (!image) continue;
        for (const auto& face : intro->Faces())
            if (face && face->Id == cell->ItemId()) {
                // Not every face needs a sprite for every skin: when none is found for this tone,
                // the face's plain icon is used.
                const auto* toned = engine::render::SpriteRegistry::Find(face->IconInSkin(h->SkinName()));
                image->sprite = toned ? toned : engine::render::SpriteRegistry::Find(face->Icon);
            }
    }
}

void CharacterUI::OnItemClick(ItemClick click) {
    // The scene takes the pick first, so that the refreshes below read the avatar after the
    // change.
    if (auto* intro = introduction.Get()) intro->SelectItem(click.Id);
    // The first item tapped on any tab moves init to face and opens the hair tab after the delay.
    // From then on only an item on the awaited tab counts: hair opens eyes, eyes brings up the
    // save button. After that, picks no longer change state.
    if (state == IntroState::init) {
        state = IntroState::face;
        StartRoutine(TutorialTo(1));
    } else if (state == IntroState::face && currentTab == CharTabType::Hair) {
        state = IntroState::hair;
        StartRoutine(TutorialTo(2));
    } else if (state == IntroState::hair && currentTab == CharTabType::Eyes) {
        state = IntroState::eye;
        if (engine::GameObject* save = saveButton.Get())
            engine::tween::Scale(*save, engine::Vec3{1, 1, 1}, 0.2f).SetEase(engine::tween::Ease::OutBack);
    }
    RefreshColors(false);
    RefreshItems(false);
}

void CharacterUI::OnColorClick(ColorClick click) {
    if (auto* intro = introduction.Get()) intro->SelectHairColor(click.Color);
    // A colour pick refreshes the highlights but leaves the tutorial where it is; only items move
    // it on.
    RefreshColors(false);
    RefreshItems(false);
}

engine::Routine CharacterUI::TutorialTo(size_t tabIndex) {
    co_await engine::Seconds(TutorialDelay);
    // A tutorial step whose tab is not set up is skipped: it neither enables a tab nor shows the
    // hand.
    if (tabIndex >= tabs.size() || !tabs[tabIndex]) co_return;
    Components::CharacterTab& tab = *tabs[tabIndex];
    tab.SetEnable(true);
    if (engine::GameObject* hand = pointer.Get()) {
        // The hand points at the tab from just below it.
        if (auto* handRect = hand->GetComponent<engine::ui::RectTransform>())
            if (auto* tabRect = tab.gameObject().GetComponent<engine::ui::RectTransform>())
                handRect->anchoredPosition = tabRect->anchoredPosition + engine::Vec2{40, -90};
        hand->SetActive(true);
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
