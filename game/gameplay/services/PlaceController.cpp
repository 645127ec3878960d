/*
 * Shows place markers while they are inside the camera's view and passes taps on to task spots.
 * SetupPlaces waits for the CameraController, gathers the markers and spots of its own scene,
 * prepares the spots and sets setUp last; until then Update does nothing. Taps arrive as
 * ObjectClick events on the context.
 */
#include "game/gameplay/services/PlaceController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/services/CameraController.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Services {

using Components::ClickIndicator;
using Components::ClickTaskTarget;
using Core::Services::DBG;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneState;

void PlaceController::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    scene = dynamic_cast<Core::System::SceneContext*>(&ctx);
    StartRoutine(SetupPlaces());
}

void PlaceController::EndService() {}

engine::Routine PlaceController::SetupPlaces() {
    auto* ctx = Context();
    if (!ctx) co_return;
    // Checked before the wait, so a scene without the service still reports ready. setUp stays
    // false on this path and ObjectClick is not subscribed.
    if (!ctx->Get<CameraController>()) {
        DBG::Warning("PlaceController: the scene has no CameraController; markers stay hidden");
        SetReady();
        co_return;
    }
    co_await ctx->WaitForService<CameraController>();
    kamera = ctx->Get<CameraController>();
    // Keeps out markers and spots that belong to other loaded scenes.
    const engine::Scene* own = &gameObject().scene();
    for (auto* marker : engine().FindObjectsOfType<ClickIndicator>())
        if (&marker->gameObject().scene() == own) placeIndicators.emplace_back(marker);
    for (auto* spot : engine().FindObjectsOfType<ClickTaskTarget>())
        if (&spot->gameObject().scene() == own) tasks.emplace_back(spot);
    // Yesterday's completions go first, or their spots would stay done today.
    if (auto* app = GameInstance::Instance())
        if (auto* pdm = app->Get<Core::Services::PlayerDataManager>()) pdm->CheckDailyCompletedShortTask();
    ctx->Subscribe(EventHandler<ObjectClick>(this, &PlaceController::OnObjectClick));
    for (auto& spot : tasks)
        if (auto* s = spot.Get()) s->Setup(*ctx);
    setUp = true;
    SetReady();
}

void PlaceController::OnObjectClick(ObjectClick click) {
    // Gives null for a target of another kind, and that tap is ignored here.
    auto* spot = dynamic_cast<ClickTaskTarget*>(click.Target);
    if (!spot) return;
    // A spot switched on after set-up learns its state before it acts.
    if (!spot->IsSetUp())
        if (auto* ctx = Context()) spot->Setup(*ctx);
    spot->ClickTask();
    DBG::Log("click task");
}

bool PlaceController::IsDisabled(const ClickIndicator& indicator) const {
    // Compares addresses; an entry whose object is gone yields null and matches no marker.
    return std::any_of(disabledIndicators.begin(), disabledIndicators.end(),
                       [&](const auto& d) { return d.Get() == &indicator; });
}

void PlaceController::Update() {
    const auto* sc = scene.Get();
    const auto* cam = kamera.Get();
    if (!setUp || !sc || !cam || sc->SceneState() != SceneState::Active || !showing) return;
    for (auto& ref : placeIndicators) {
        auto* marker = ref.Get();
        // Skipped markers keep the display they last had.
        if (!marker || !marker->gameObject().activeInHierarchy() || IsDisabled(*marker)) continue;
        marker->ShowIndicator(cam->IsInsideCameraBounds(marker->transform().Position()));
    }
}

void PlaceController::SetAllVisibilityPlaces(bool show) {
    // Hiding has to switch the markers off here, because Update stops touching them once showing
    // is false. Showing turns on even those outside the view, until the next active Update
    // corrects them.
    if (show != showing) {
        for (auto& ref : placeIndicators) {
            auto* marker = ref.Get();
            if (marker && marker->gameObject().activeInHierarchy() && !IsDisabled(*marker)) marker->ShowIndicator(show);
        }
    }
    showing = show;
}

// Does not hide the marker: it stays as it is now, and both loops pass over it from then on.
void PlaceController::AddDisabled(ClickIndicator& indicator) { disabledIndicators.emplace_back(&indicator); }

}  // namespace Tessarin::Corvantine::Gameplay::Services
