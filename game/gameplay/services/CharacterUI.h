#pragma once
// Character creation, the second half of a new game: skin and face, hair and hair colour, eyes,
// one tab each. A small tutorial opens the tabs one after another; the save button pops in once
// an item of every tab has been tapped, and saving asks for confirmation first.
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/CharTabType.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/CellTemplate.h"
#include "game/gameplay/components/CharacterTab.h"
#include "game/gameplay/components/ItemColor.h"
#include "game/gameplay/components/ItemEvents.h"
#include "game/gameplay/components/ItemSkin.h"
#include "game/gameplay/components/ItemWardrobe.h"
#include "game/gameplay/services/CharacterChoices.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class Human;

class CharacterUI : public Core::System::BaseService {
public:
    // Seconds between a tap that completes a step and the opening of the next tab.
    static constexpr float TutorialDelay = 2.0f;

    // Authored.
    Components::CellTemplate<Components::ItemWardrobe> prefabFace;
    Components::CellTemplate<Components::ItemColor> prefabHairColor;
    Components::CellTemplate<Components::ItemSkin> prefabSkinColor;
    // Parent of both skin and hair colour cells; hidden as a whole on a tab without a colour
    // label.
    engine::Ref<engine::GameObject> rootColor;
    engine::Ref<engine::GameObject> rootItems;
    // The order matters: TutorialTo reaches Hair as index 1 and Eyes as index 2.
    std::vector<engine::Ref<Components::CharacterTab>> tabs;  // Face, Hair, Eyes
    engine::Ref<engine::ui::Text> labelColor;
    engine::Ref<engine::ui::Text> labelItems;
    engine::Ref<engine::GameObject> saveButton;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> warningPanel;
    // Shown and hidden together with the start and warning panels.
    engine::Ref<engine::GameObject> block;
    engine::Ref<engine::GameObject> pointer;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void StartCustomization();
    void CloseStartPanel();
    void ShowSaveWarning();
    // True submits the character; false just returns to editing.
    void CloseWarningPanel(bool confirm);
    // Does not check whether the tab is enabled; that is left to the caller.
    void SetTab(CharTabType tab);

    IntroState State() const { return state; }
    CharTabType CurrentTab() const { return currentTab; }
    const std::vector<engine::Ref<Components::ItemSkin>>& SkinCells() const { return skinColors; }
    const std::vector<engine::Ref<Components::ItemColor>>& HairColorCells() const { return colorHairs; }
    // Returns the full list for any tab, not just the one on display.
    const std::vector<engine::Ref<Components::ItemWardrobe>>& Cells(CharTabType tab) const;

private:
    void OnItemClick(Components::ItemClick click);
    void OnColorClick(Components::ColorClick click);
    engine::Routine SetupUI();
    engine::Routine TutorialTo(size_t tabIndex);
    void SetupAllContent();
    void RefreshTabs();
    void RefreshColors(bool animate);
    void RefreshItems(bool animate);
    void ShowSkinOnFaces();
    void PopIn(engine::GameObject& panel, float duration);

    engine::Ref<Human> human;
    engine::InterfaceRef<CharacterChoices> introduction;  // the scene that answers the screen
    std::vector<engine::Ref<Components::ItemSkin>> skinColors;
    // All three lists live under rootItems; RefreshItems activates only the current tab's cells.
    std::vector<engine::Ref<Components::ItemWardrobe>> itemFaceShapes, itemHairs, itemEyes;
    std::vector<engine::Ref<Components::ItemColor>> colorHairs;
    // The last completed step. It only moves forward, one step per matching item tap.
    IntroState state = IntroState::init;
    CharTabType currentTab = CharTabType::Face;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
