/*
 * Steers one arrow from a list of targets that PointAt stores. While the list is not empty, Update
 * runs Aim every frame, and Aim alone decides whether the arrow shows and which side it takes. Aim
 * needs the camera and the resting x that StartService records; without an arrow or a camera it
 * returns -1 and changes nothing. HidePointer ends the aiming by emptying the list.
 */
#include "game/gameplay/services/PointerHandler.h"

#include "engine/core/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/DBG.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Services::DBG;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;

void PointerHandler::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    if (auto* arrow = pointer.Get()) {
        arrow->gameObject().SetActive(false);
        // The authored x is the arrow's place on the right; Aim negates it for the left.
        originalXPointer = arrow->anchoredPosition.x;
        const auto& children = arrow->gameObject().Children();
        // The head swings between its authored x and -60, half a second each way, without end.
        // EndService therefore has to stop it.
        if (!children.empty())
            if (auto* head = children.front()->GetComponent<engine::ui::RectTransform>())
                engine::tween::AnchorMove(*head, {-60, head->anchoredPosition.y}, 0.5f)
                    .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    if (auto* scene = dynamic_cast<Core::System::SceneContext*>(&ctx)) activeCamera = scene->Kamera();
    if (auto* app = GameInstance::Instance())
        app->Subscribe(EventHandler<InputClick>(this, &PointerHandler::OnInputClick));
    SetReady();
}

void PointerHandler::EndService() {
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<InputClick>(this, &PointerHandler::OnInputClick));
    if (auto* arrow = pointer.Get()) {
        engine().Tweens().KillTarget(&arrow->gameObject());
        for (auto* child : arrow->gameObject().Children()) engine().Tweens().KillTarget(child);
    }
}

void PointerHandler::PointAt(std::vector<engine::Ref<engine::GameObject>> newTargets) {
    if (auto* arrow = pointer.Get()) arrow->gameObject().SetActive(true);
    targets = std::move(newTargets);
}

void PointerHandler::PointAt(engine::GameObject& target) {
    PointAt(std::vector<engine::Ref<engine::GameObject>>{&target});
}

void PointerHandler::HidePointer() {
    if (auto* arrow = pointer.Get()) arrow->gameObject().SetActive(false);
    // Hiding alone would not last: with targets left, the next Update could switch the arrow on
    // again.
    targets.clear();
}

bool PointerHandler::Shown() const {
    const auto* arrow = pointer.Get();
    return arrow && arrow->gameObject().activeSelf();
}

bool PointerHandler::PointsLeft() const {
    const auto* arrow = pointer.Get();
    return arrow && arrow->transform().LocalScale().x < 0;
}

void PointerHandler::OnInputClick(InputClick) {
    if (targets.empty()) return;
    // A click aims at once instead of waiting for the next frame; the index is used only for the
    // debug overlay.
    const int best = Aim();
    if (DBG::HasOverlay()) DBG::Stat("shortest", std::to_string(best));
}

void PointerHandler::Update() {
    if (!targets.empty()) Aim();
}

int PointerHandler::Aim() {
    auto* arrow = pointer.Get();
    auto* cam = activeCamera.Get();
    if (targets.empty() || !arrow || !cam) return -1;
    int best = -1;
    float bestDistance = FLT_MAX;
    float bestX = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        auto* target = targets[i].Get();
        // Destroyed or inactive targets neither attract the arrow nor hide it.
        if (!target || !target->activeInHierarchy()) continue;
        const engine::Vec2 v = cam->WorldToViewport(target->transform().Position());
        // Viewport coordinates run from 0 to 1 across the screen. One target in view is enough to
        // hide the arrow; resetting best drops any candidate found earlier, and the break keeps a
        // later off-screen target from showing the arrow again.
        if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) {
            arrow->gameObject().SetActive(false);
            best = -1;
            break;
        }
        arrow->gameObject().SetActive(true);
        // Only the horizontal distance from the centre counts. Targets at x -0.3 and 1.2 are 0.8
        // and 0.7 away, so the second wins and the arrow stays on the right.
        const float distance = std::fabs(0.5f - v.x);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
            bestX = v.x;
        }
    }
    if (best < 0) return best;
    const engine::Vec3 s = arrow->transform().LocalScale();
    const bool left = bestX < 0;
    arrow->anchoredPosition.x = left ? -originalXPointer : originalXPointer;
    // The sign is set from the absolute value rather than flipped, so aiming left on many frames
    // in a row does not turn the arrow back and forth.
    arrow->transform().SetLocalScale({left ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    return best;
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
