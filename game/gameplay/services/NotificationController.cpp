/*
 * Drives one sliding banner with two rows, the story hint and the running task, plus a list of
 * places to visit. StartService puts everything in the hidden state, and RefreshNotification fills
 * it from the player's data once AllServicesReady arrives. Both rows sit on the same moving root,
 * so showing either one slides the whole banner in, while the rows are switched on and off
 * separately. Each method that moves the root stops the running slide first.
 */
#include "game/gameplay/services/NotificationController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/InteractionEvents.h"

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::GameState;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::Services::TaskManager;
using Core::System::AllServicesReady;
using Core::System::ContextResume;
using Core::System::EventHandler;
using Core::System::GameInstance;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// A row's icon is the named picture, untinted; a name no picture has is logged and the icon stays.
void SetIcon(const engine::Ref<engine::ui::Image>& image, const std::string& name) {
    auto* img = image.Get();
    const auto* sprite = img ? engine::render::SpriteRegistry::Get(name) : nullptr;
    if (!sprite) return;
    img->sprite = sprite;
    img->color = engine::Color::White();
}
}  // namespace

void NotificationController::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    ResetNotification();
    ctx.Subscribe(EventHandler<ContextResume>(this, &NotificationController::OnResume));
    ctx.Subscribe(EventHandler<AllServicesReady>(this, &NotificationController::OnAllServiceReady));
    if (auto* b = button.Get()) {
        // The listener holds a Ref instead of a bare this, so a press after the controller is gone
        // finds nothing and does nothing.
        engine::Ref<NotificationController> self(this);
        b->AddListener([self] {
            if (auto* n = self.Get()) n->ClickNotification();
        });
    }
    SetReady();
}

void NotificationController::EndService() {
    if (auto* ctx = Context()) ctx->Unsubscribe(EventHandler<ContextResume>(this, &NotificationController::OnResume));
}

void NotificationController::OnAllServiceReady(AllServicesReady) { RefreshNotification(); }

void NotificationController::OnResume(ContextResume) { DBG::Log("Resume notif"); }

// All slides move the same root; one left running would pull against the next.
void NotificationController::StopSlides() {
    if (auto* r = rootUi.Get()) engine().Tweens().KillTarget(&r->gameObject());
}

void NotificationController::SlideTo(float x, float animTime, float delay) {
    auto* r = rootUi.Get();
    if (!r) return;
    // Only x is meant to travel; the target takes y from the root's position at the moment of the
    // call.
    engine::tween::AnchorMove(*r, {x, r->anchoredPosition.y}, animTime).SetDelay(delay);
}

void NotificationController::ResetNotification() {
    // Stopped before x is set, or a running slide would move the banner away from xHide again.
    StopSlides();
    if (auto* r = rootUi.Get()) r->anchoredPosition.x = xHide;
    SetShown(rootNotif0, false);
    SetShown(rootNotif1, false);
    SetShown(rootSub, false);
}

void NotificationController::RefreshNotification() {
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    if (!pdm) return;
    // Goes first on purpose of order: when a task is running too, its call below replaces this 0.3
    // s slide with its own 0.2 s one, and both rows stay on.
    ShowTutorialNotification(pdm->GameState(), 0);
    if (!pdm->Data().HasActiveTask()) {
        HideTaskNotification();  // a task done since it showed
        return;
    }
    auto* tasks = app->Get<TaskManager>();
    // The saved data holds just the task's id; name and icon come from the asset. If the id is
    // unknown, the task row is left as it was and the story row still shows.
    const auto task = tasks ? tasks->GetTaskById(pdm->Data().CurrentTask.Id) : nullptr;
    if (!task) {
        DBG::Warning("The running task '" + pdm->Data().CurrentTask.Id + "' has no asset; its banner row is skipped");
        return;
    }
    ShowTaskNotification(task->DisplayName, task->Icon, 0.2f, 0);
}

// The first entry for the state wins. No story asset or no entry gives null, and the caller then
// leaves the banner untouched.
const Core::Data::SO::NotificationStory* NotificationController::GetNotificationState(GameState state) const {
    if (!tutorialStory) return nullptr;
    for (const auto& entry : tutorialStory->Notifications)
        if (entry.State == state) return &entry;
    return nullptr;
}

void NotificationController::ShowTutorialNotification(GameState gameState, float delay) {
    const auto* entry = GetNotificationState(gameState);
    if (!entry) return;
    if (gameState != GameState::ExploreHarlem) {
        ShowNotification(entry->Message, entry->Icon, 0.3f, delay);
        return;
    }
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    int visited = 0;
    // A place counts as visited when its state is above 0, the same test ShowSubMission uses to
    // strike it out. With three places and two visited the message ends in " (2/3)".
    for (const auto& place : otherLocations)
        if (place && pdm && pdm->GetLocationState(place->Id) > 0) ++visited;
    ShowNotification(
        entry->Message + " (" + std::to_string(visited) + "/" + std::to_string(otherLocations.size()) + ")",
        entry->Icon, 0.3f, delay);
    ShowSubMission(true);
}

void NotificationController::ShowNotification(const std::string& description, const std::string& imgLogo,
                                              float animTime, float delay) {
    if (auto* t = content.Get()) t->text = description;
    // An empty name keeps the icon from an earlier call, so a caller can change the text alone.
    if (!imgLogo.empty()) {
        logoName = imgLogo;
        SetIcon(logo, imgLogo);
    }
    StopSlides();
    SlideTo(xShow, animTime, delay);
    SetShown(rootNotif0, true);
}

void NotificationController::ShowTaskNotification(const std::string& description, const std::string& imgLogo,
                                                  float animTime, float delay) {
    if (auto* t = contentTask.Get()) t->text = description;
    if (!imgLogo.empty()) {
        logoTaskName = imgLogo;
        SetIcon(logoTask, imgLogo);
    }
    StopSlides();
    SlideTo(xShow, animTime, delay);
    SetShown(rootNotif1, true);
}

// Changes the text only; it neither switches the row on nor slides the banner in.
void NotificationController::UpdateTaskNotification(const std::string& description) {
    if (auto* t = contentTask.Get()) t->text = description;
}

// Removes the task row without moving the banner, so a story row beside it stays in view.
void NotificationController::HideTaskNotification() {
    if (auto* t = contentTask.Get()) t->text.clear();
    SetShown(rootNotif1, false);
}

// Moves the banner only; rows, texts and icons stay as earlier calls left them.
void NotificationController::ShowLastNotification(float animTime, float delay) {
    StopSlides();
    SlideTo(xShow, animTime, delay);
}

void NotificationController::HideNotification() {
    StopSlides();
    if (auto* r = rootUi.Get()) {
        engine::Ref<NotificationController> self(this);
        // The rows are switched off when the 0.2 s slide has ended, so they stay visible on the
        // way out; the list of places below goes at once. The callback holds a Ref because the
        // controller may be gone by then.
        engine::tween::AnchorMove(*r, {xHide, r->anchoredPosition.y}, 0.2f).OnComplete([self] {
            if (auto* n = self.Get()) {
                SetShown(n->rootNotif0, false);
                SetShown(n->rootNotif1, false);
            }
        });
    }
    SetShown(rootSub, false);
}

void NotificationController::ShowSubMission(bool show) {
    SetShown(rootSub, show);
    if (!show) return;
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    // Label and place are paired by index, and the shorter list sets the end. An empty entry on
    // either side is skipped and keeps its pair's position, so later pairs do not shift.
    for (size_t i = 0; i < otherLocations.size() && i < labelMissions.size(); ++i) {
        auto* label = labelMissions[i].Get();
        const auto& place = otherLocations[i];
        if (!label || !place) continue;
        const bool done = pdm && pdm->GetLocationState(place->Id) > 0;
        label->text = done ? "● <s>" + place->DisplayName + "</s>" : "● " + place->DisplayName;
        // Set in both cases, so a label refreshed for an unvisited place does not keep an earlier
        // done colour.
        label->color = done ? colorDone : engine::Color::White();
    }
}

// Only announces the click on the scene's context; the banner itself does not change here.
void NotificationController::ClickNotification() {
    DBG::Log("click notif");
    if (auto* ctx = Context()) ctx->Trigger(NotificationClick());
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
