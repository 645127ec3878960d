#pragma once
// The wardrobe screen: a tab of cells per category, the tapped item onto the avatar, and the
// first-wardrobe tutorial at the story step ChangeWardrobe (shirt, trousers, back).
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/TabType.h"
#include "game/core/system/BaseService.h"
#include "game/gameplay/components/ItemEvents.h"
#include "game/gameplay/components/TutorialPointer.h"
#include "game/gameplay/services/DressTutState.h"
#include "game/gameplay/services/TabChange.h"
#include "game/gameplay/services/TabInfo.h"
#include "game/gameplay/services/WardrobeChoices.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class DressUpUI : public Core::System::BaseService {
public:
    // Authored.
    Contexts::TabType currentTab = Contexts::TabType::Dresses;
    engine::Ref<engine::ui::Text> title;
    // The order matters: the tutorial takes index 1 as the shirts and 2 as the trousers, while
    // other lookups go by Type.
    std::vector<TabInfo> tabsData;
    engine::Ref<engine::ui::Button> back;
    engine::Ref<engine::GameObject> emptyBox;
    engine::Ref<Components::TutorialPointer> pointer;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void SetTab(Contexts::TabType tab);
    Contexts::TabType CurrentTab() const { return currentTab; }
    DressTutState TutState() const { return tutState; }
    // Null when no tab has this type; otherwise it points into tabsData and is valid only while
    // that list is unchanged.
    const TabInfo* Tab(Contexts::TabType tab) const;

private:
    engine::Routine SetupUI();
    engine::Routine TutorialToPants();
    void SetupAllContent();
    void RefreshItems(Contexts::TabType tab, bool animate);
    void RefreshTabs();
    void OnItemClick(Components::ItemClick click);
    void PointAtCellOf(const TabInfo& tab);
    void EnableTab(size_t index);
    void TutorialComplete();
    TabInfo* FindTab(Contexts::TabType tab);

    // The scene that answers the screen's questions, while it lives.
    WardrobeChoices* Choices() const { return choices.Get(); }
    engine::InterfaceRef<WardrobeChoices> choices;
    DressTutState tutState = DressTutState::NonTutorial;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
