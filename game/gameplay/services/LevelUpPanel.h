#pragma once
// The level-up popup of the home apartment: the new level, the skill points and the cash reward,
// paid once when the player presses OK, then LevelUpExit on its context.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/so/Rules.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/IEvent.h"

#include <cstdint>
#include <memory>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Services {

struct LevelUpExit : Core::System::IEvent {};

class LevelUpPanel : public Core::System::BaseService {
public:
    // Authored.
    engine::Ref<engine::ui::Text> level, cash, skillPoint;
    std::shared_ptr<const Core::Data::SO::Rules> rule;
    engine::Ref<engine::ui::RectTransform> logo, up, shine, ok, unlocked, reward;
    engine::Ref<engine::GameObject> panel;  // the popup's object; this object when not set

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override {}
    void ShowPanel(bool show);
    void PressOK();
    bool IsShown() const;
    int32_t CashReward() const { return cashReward; }

private:
    engine::GameObject& Panel() const;
    void FillLabels();
    engine::Routine Intro();

    engine::Ref<Core::Services::PlayerDataManager> playerDataManager;
    int32_t cashReward = 0;
    bool rewardPending = false;  // shown and not yet paid
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
