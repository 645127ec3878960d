/*
 * Keeps the HUD's labels, experience bar and skill badge in step with the saved player data, and
 * moves the bar, phone and back button on request. StartService hooks up the signals at once, but
 * the player data arrives later through a routine, so a refresh before then returns without
 * touching a label. After that, RefreshInfo redraws everything from the data on a stat change, on
 * a context resume and when the flying currency changes what it holds back. It computes all values
 * afresh, so an extra call does no harm.
 */
#include "game/gameplay/services/PlayerInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"
#include "game/core/system/SceneEvents.h"
#include "game/core/utilities/NumberUtils.h"

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Attribute;
using Core::Data::GameState;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::Services::StatChanged;
using Core::System::ContextResume;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneContext;
using Core::Utilities::NumberUtils;
namespace tw = engine::tween;

void PlayerInfo::Awake() {
    // Remembers the authored height that ShowUI(true) slides back to. It has to be read before the
    // first slide, or a hidden or half-way position would become the shown one.
    if (auto* bar = rootStatus.Get()) originalRootPos = bar->anchoredPosition.y;
}

void PlayerInfo::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    if (auto* app = GameInstance::Instance()) {
        app->Subscribe(EventHandler<StatChanged>(this, &PlayerInfo::OnStatChanged));
        // Lets EndService skip the unsubscribe when no application was there to subscribe to, or
        // when it has already run.
        listening = true;
    }
    ctx.Subscribe(EventHandler<ContextResume>(this, &PlayerInfo::OnResumeContext));
    if (auto* flights = currencyAnimation.Get()) {
        // The callback captures a checked Ref instead of a bare this, so a call that comes after
        // the HUD is gone does nothing.
        engine::Ref<PlayerInfo> self(this);
        flights->onShownChange = [self] {
            if (auto* hud = self.Get()) hud->RefreshInfo();
        };
    }
    // An authored phone wins; the search is a fallback and takes the first one found.
    if (!rootPhone) {
        const auto phones = engine().FindObjectsOfType<Components::PhoneMenu>(true);
        if (!phones.empty()) rootPhone = phones.front();
    }
    if (auto* phone = rootPhone.Get())
        if (auto* scene = dynamic_cast<SceneContext*>(&ctx)) phone->SetupMenu(*scene);
    StartRoutine(WaitForPlayerData());
}

engine::Routine PlayerInfo::WaitForPlayerData() {
    GameInstance* app = GameInstance::Instance();
    if (!app) co_return;
    co_await app->WaitForService<PlayerDataManager>();
    // The instance is looked up again because the application may have gone during the wait; the
    // pointer taken before it is not reused.
    playerDataManager = GameInstance::Instance() ? GameInstance::Instance()->Get<PlayerDataManager>() : nullptr;
    // The labels are filled before the service reports ready, so whoever waits for it finds
    // current numbers.
    RefreshInfo();
    SetReady();
}

void PlayerInfo::EndService() {
    if (!listening) return;
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<StatChanged>(this, &PlayerInfo::OnStatChanged));
    listening = false;
}

float PlayerInfo::ExpFill(int32_t exp, int32_t requirement) {
    // Guards the division. Otherwise 50 of 200 gives 0.25, and the result is not clamped: 300 of
    // 200 gives 1.5.
    if (requirement <= 0) return 1;
    return static_cast<float>(exp) / static_cast<float>(requirement);
}

void PlayerInfo::RefreshInfo() {
    PlayerDataManager* pdm = playerDataManager.Get();
    if (!pdm) return;
    const auto show = [](const engine::Ref<engine::ui::Text>& label, const std::string& text) {
        if (auto* l = label.Get()) l->text = text;
    };
    // Currency already saved but still flying is shown as its icons land.
    const auto* flights = currencyAnimation.Get();
    // With 500 cash saved and 120 of it still in flight the label reads 380, then climbs to 500 as
    // the icons land. Without an animation the saved amount is shown as it is.
    const auto shown = [pdm, flights](Attribute a) {
        const int32_t amount = pdm->GetCurrencyAmount(a);
        return flights ? amount - flights->Unlanded(a) : amount;
    };
    show(labelMoney, NumberUtils::FormatAmount(shown(Attribute::Cash), 4));
    show(labelGem, NumberUtils::FormatAmount(shown(Attribute::Gems), 4));
    show(labelFollower, NumberUtils::FormatAmount(shown(Attribute::Followers), 4));
    const int32_t level = pdm->GetCurrencyAmount(Attribute::Level);
    // Levels are stored from 0 and shown from 1, so a stored 4 reads as 5. The rules below are
    // asked with the stored number.
    show(labelLevel, NumberUtils::FormatNumber(level + 1, 2));
    if (auto* bar = progress.Get()) {
        // Without rules the requirement is 0, which ExpFill turns into a full bar.
        const int32_t requirement = rules ? rules->GetRequirementExp(level) : 0;
        bar->fillAmount = ExpFill(pdm->GetCurrencyAmount(Attribute::Exp), requirement);
    }
    if (auto* badge = notification.Get()) badge->SetActive(pdm->GetCurrencyAmount(Attribute::SkillPoint) > 0);
}

// Each story step is raised only from the exact state before it, so later stat changes do not
// raise it again. Followers earned early count too: reaching 10000 before the story asks for them
// does nothing then, and the first stat change in the right state raises the step.
void PlayerInfo::OnStatChanged(StatChanged) {
    RefreshInfo();
    PlayerDataManager* pdm = playerDataManager.Get();
    if (!pdm) return;
    const int32_t followers = pdm->GetCurrencyAmount(Attribute::Followers);
    if (pdm->GameState() == GameState::Get10000Followers && followers >= FollowerGoal) {
        pdm->SetGameState(GameState::DefeatRayFollowers);
        pdm->SaveData();
    }
    // Read again: one big reward can pass the rival too, and no later change may come to say so.
    if (pdm->GameState() == GameState::DefeatRayFollowers && rei && followers >= rei->GetStat(Attribute::Followers)) {
        pdm->SetGameState(GameState::MeetRay);
        pdm->SaveData();
    }
}

void PlayerInfo::OnResumeContext(ContextResume) { RefreshInfo(); }

// The bar keeps its x and slides only in y, between the height remembered in Awake and
// hiddentRootPos. The two buttons have no hidden position; they shrink to zero scale instead.
void PlayerInfo::ShowUI(bool show) {
    if (auto* bar = rootStatus.Get()) {
        engine::Vec2 to = bar->anchoredPosition;
        to.y = show ? originalRootPos : hiddentRootPos;
        tw::AnchorMove(*bar, to, 1).SetEase(tw::Ease::OutBack);
    }
    for (const auto* button : {&backButton, &phoneButton})
        if (auto* r = button->Get()) tw::Scale(r->gameObject(), show ? 1.0f : 0.0f, 0.5f).SetEase(tw::Ease::OutBack);
}

void PlayerInfo::ShowPhoneMenu(bool show) {
    auto* phone = rootPhone.Get();
    if (!phone) {
        DBG::Warning("rootphone = null");
        return;
    }
    phone->ShowPhoneMenu(show);
}

void PlayerInfo::OpenProfileStats() {
    PlayerDataManager* pdm = playerDataManager.Get();
    // Relies on the order of GameState: every state up to and including LiveReady refuses the tap.
    if (!pdm || pdm->GameState() <= GameState::LiveReady) return;
    auto* scene = dynamic_cast<SceneContext*>(Context());
    auto* app = GameInstance::Instance();
    if (!scene || !app || !scene->CanChangeScene()) return;
    // Set after all the checks, so a refused tap leaves no request behind for a later opening of
    // the profile, and before the scene is opened, so it is already in place by then.
    app->ProfileArgs.OpenStats = true;
    scene->OpenOnTop("Profile", 0.2f);
}

void PlayerInfo::PressBack() {
    if (auto* ctx = Context()) ctx->Trigger(Core::System::BackPress(gameObject().scene().name()));
}

void PlayerInfo::PlayCurrencyAnimation(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                                       int32_t amount, Attribute attribute,
                                       Components::CurrencyAnimation::FinishEvent onFinishEvent) {
    // Without an authored animation nothing flies and onFinishEvent is not called.
    if (auto* flights = currencyAnimation.Get())
        flights->PlayAnimationCurrency(startPos, targetPos, amount, attribute, std::move(onFinishEvent));
}

// Experience has no number of its own on the HUD, so it maps to the level label. Other attributes,
// Level included, give null, as does a missing label, so callers must check the result.
engine::ui::RectTransform* PlayerInfo::GetLabelCurrencyTransform(Attribute attribute) const {
    const engine::Ref<engine::ui::Text>* label = nullptr;
    switch (attribute) {
        case Attribute::Exp: label = &labelLevel; break;
        case Attribute::Cash: label = &labelMoney; break;
        case Attribute::Followers: label = &labelFollower; break;
        case Attribute::Gems: label = &labelGem; break;
        default: return nullptr;
    }
    auto* text = label->Get();
    return text ? text->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
