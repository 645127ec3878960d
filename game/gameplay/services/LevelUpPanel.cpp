/*
 * Fills, animates and pays out the level-up popup. ShowPanel(true) recomputes the labels, arms the
 * payment and starts Intro; PressOK pays the amount FillLabels stored in cashReward, so the sum
 * paid is the sum on the label. StartService ends with the popup hidden and nothing armed.
 */
#include "game/gameplay/services/LevelUpPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Core::System::GameInstance;
namespace tw = engine::tween;

engine::GameObject& LevelUpPanel::Panel() const {
    auto* p = panel.Get();
    return p ? *p : gameObject();
}

bool LevelUpPanel::IsShown() const { return Panel().activeSelf(); }

void LevelUpPanel::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    if (auto* app = GameInstance::Instance()) playerDataManager = app->Get<PlayerDataManager>();
    FillLabels();
    if (auto* r = unlocked.Get()) r->gameObject().SetActive(false);
    if (auto* r = reward.Get()) r->gameObject().SetActive(false);
    ShowPanel(false);
    SetReady();
}

void LevelUpPanel::FillLabels() {
    auto* pdm = playerDataManager.Get();
    if (!pdm) return;
    // The popup announces the level after the stored one: a stored 4 shows 5, and the reward is
    // looked up for 5 as well. Without a rule the reward is 0.
    const int32_t newLevel = pdm->GetCurrencyAmount(Attribute::Level) + 1;
    if (auto* l = level.Get()) l->text = std::to_string(newLevel);
    if (auto* l = skillPoint.Get()) l->text = "+" + std::to_string(pdm->GetCurrencyAmount(Attribute::SkillPoint));
    cashReward = rule ? rule->GetRewardLevelUp(newLevel) : 0;
    if (auto* l = cash.Get()) l->text = "+" + std::to_string(cashReward);
}

void LevelUpPanel::ShowPanel(bool show) {
    Panel().SetActive(show);
    if (!show) return;
    FillLabels();
    rewardPending = true;
    StartRoutine(Intro());
}

engine::Routine LevelUpPanel::Intro() {
    for (const auto* part : {&logo, &up, &shine, &ok})
        if (auto* r = part->Get()) r->gameObject().transform().SetLocalScale({0, 0, 1});
    // The spin and pulse below loop without end, so those of an earlier showing must stop before
    // the shine is popped in again.
    if (auto* s = shine.Get()) engine().Tweens().KillTarget(&s->gameObject());
    if (auto* r = reward.Get()) r->gameObject().SetActive(false);
    if (auto* r = unlocked.Get()) r->gameObject().SetActive(false);
    const auto pop = [](engine::GameObject& o) { return tw::Scale(o, 1.0f, 0.3f).SetEase(tw::Ease::OutBack); };
    // Each pop is awaited, so the parts appear one after another: with all set, about 0.9 s for
    // these three, then OK, then the reward.
    for (const auto* part : {&logo, &up, &shine})
        if (auto* r = part->Get()) co_await pop(r->gameObject());
    // Started only after the shine's own pop, which drives the same scale. One turn takes 8 s; the
    // size swings from 1 to 1.3 and back in 10 s.
    if (auto* s = shine.Get()) {
        tw::Rotate(s->gameObject(), -360, 8)
            .SetEase(tw::Ease::Linear)
            .SetRelative()
            .SetLoops(-1, tw::LoopType::Restart);
        tw::Scale(s->gameObject(), 1.3f, 5).SetEase(tw::Ease::OutQuad).SetLoops(-1, tw::LoopType::Yoyo);
    }
    if (auto* r = ok.Get()) co_await pop(r->gameObject());
    if (auto* r = reward.Get()) {
        // Shrunk before it is activated, so it does not flash at full size.
        r->gameObject().transform().SetLocalScale({0, 0, 1});
        r->gameObject().SetActive(true);
        co_await pop(r->gameObject());
    }
}

void LevelUpPanel::PressOK() {
    // A second press before the popup has gone pays nothing more.
    if (!rewardPending) return;
    rewardPending = false;
    if (auto* pdm = playerDataManager.Get()) {
        pdm->AddStat(Attribute::Cash, cashReward);
        pdm->SaveData();
    }
    ShowPanel(false);
    if (auto* ctx = Context()) ctx->Trigger(LevelUpExit{});
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
