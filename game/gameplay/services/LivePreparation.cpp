/*
 * Swaps the stage screen for the preparation panel and back, and fills three stat labels from
 * PlayerDataManager. Start-up subscribes to ContextResume, then a routine waits for the player
 * data before it fills the labels, closes the panel and reports ready. Each resume fills and
 * closes again.
 */
#include "game/gameplay/services/LivePreparation.h"

#include "engine/core/GameObject.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Core::System::ContextResume;
using Core::System::EventHandler;
using Core::System::GameInstance;

void LivePreparation::StartService(Core::System::BaseContext& ctx) {
    context = &ctx;
    ctx.Subscribe(EventHandler<ContextResume>(this, &LivePreparation::OnContextResume));
    StartRoutine(SetupPreparation());
}

void LivePreparation::EndService() {
    if (auto* ctx = Context()) ctx->Unsubscribe(EventHandler<ContextResume>(this, &LivePreparation::OnContextResume));
}

engine::Routine LivePreparation::SetupPreparation() {
    // Holds back SetReady until the stats can be read; with no GameInstance the wait is skipped
    // and the labels keep their text.
    if (auto* app = GameInstance::Instance()) co_await app->WaitForService<PlayerDataManager>();
    RefreshStats();
    ClosePreparation();
    SetReady();
}

void LivePreparation::RefreshStats() {
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    if (!pdm) return;
    const std::pair<engine::Ref<engine::ui::Text>*, Attribute> rows[] = {
        {&charm, Attribute::Charm}, {&beauty, Attribute::Beauty}, {&talent, Attribute::Talent}};
    for (const auto& [label, type] : rows)
        if (auto* text = label->Get()) text->text = std::to_string(pdm->GetStat(type, false));
}

// Shows the labels as last filled. Call RefreshStats first if a stat may have changed since
// start-up or the last resume.
void LivePreparation::OpenPreparation() {
    if (auto* g = rootGameplay.Get()) g->gameObject().SetActive(false);
    if (auto* p = rootPrep.Get()) p->gameObject().SetActive(true);
}

void LivePreparation::ClosePreparation() {
    if (auto* g = rootGameplay.Get()) g->gameObject().SetActive(true);
    if (auto* p = rootPrep.Get()) p->gameObject().SetActive(false);
}

// A panel that is not set counts as closed.
bool LivePreparation::IsOpen() const {
    const auto* p = rootPrep.Get();
    return p && p->gameObject().activeSelf();
}

void LivePreparation::OnContextResume(ContextResume) {
    RefreshStats();
    ClosePreparation();
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
