#pragma once
// Read first: the HUD of the district map and every place. It shows the player's cash, gems,
// followers, level and experience, carries the phone and the flying currency, and, hearing every
// stat change on the application bus, raises the two story steps that follow the follower count
// (24 -> 25 at 10000 followers, 25 -> 26 once the rival's followers are matched, both at once
// when one change passes both), saving each.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/Rival.h"
#include "game/core/data/so/Rules.h"
#include "game/core/services/StatChanged.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/ServiceEvents.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/components/CurrencyTargets.h"
#include "game/gameplay/components/PhoneMenu.h"

#include <functional>
#include <memory>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Services {

class PlayerInfo : public Core::System::BaseService, public Components::CurrencyTargets {
public:
    static constexpr int32_t FollowerGoal = 10000;

    // Authored.
    engine::Ref<engine::ui::Text> labelMoney, labelGem, labelFollower, labelLevel;
    engine::Ref<Components::PhoneMenu> rootPhone;
    engine::Ref<engine::ui::Image> progress;
    engine::Ref<engine::ui::RectTransform> rootStatus;
    engine::Ref<engine::ui::RectTransform> backButton, phoneButton;
    engine::Ref<engine::ui::RectTransform> targetCash, targetGem, targetFollower, targetProfile;
    float hiddentRootPos = 500;
    engine::Ref<Components::CurrencyAnimation> currencyAnimation;
    std::shared_ptr<const Core::Data::SO::Rules> rules;
    engine::Ref<engine::GameObject> notification;
    std::shared_ptr<const Core::Data::SO::Rival> rei;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void RefreshInfo();
    void ShowUI(bool show);
    void ShowPhoneMenu(bool show);
    void OpenProfileStats();
    void PressBack();
    void PlayCurrencyAnimation(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                               int32_t amount, Core::Data::Attribute attribute,
                               Components::CurrencyAnimation::FinishEvent onFinishEvent);
    engine::ui::RectTransform* GetLabelCurrencyTransform(Core::Data::Attribute attribute) const;
    Components::CurrencyAnimation* Flights() const override { return currencyAnimation.Get(); }
    engine::ui::RectTransform* LabelOf(Core::Data::Attribute type) const override {
        return GetLabelCurrencyTransform(type);
    }

    // The experience bar's fill: a requirement of 0 or less reads as a full bar.
    static float ExpFill(int32_t exp, int32_t requirement);

protected:
    void Awake() override;

private:
    engine::Routine WaitForPlayerData();
    void OnStatChanged(Core::Services::StatChanged e);
    void OnResumeContext(Core::System::ContextResume e);

    float originalRootPos = 0;
    engine::Ref<Core::Services::PlayerDataManager> playerDataManager;
    bool listening = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
