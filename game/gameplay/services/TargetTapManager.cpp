/*
 * Keeps a pool of tap targets, so a show reuses hidden objects instead of building new ones.
 * SpawnTarget takes the longest-waiting hidden target or builds one, places it and shows it;
 * DespawnTarget hides it and returns it to the queue.
 */
#include "game/gameplay/services/TargetTapManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/DBG.h"

#include <cstdio>

using namespace engine;
using Tessarin::Corvantine::Core::Services::DBG;

void TargetTapManager::StartService(Tessarin::Corvantine::Core::System::BaseContext& ctx) {
    context = &ctx;
    SetReady();
}

GameObject& TargetTapManager::SpawnTarget(Vec3 position) {
    GameObject* target = nullptr;
    // Entries whose object is already gone yield null and are dropped, so the loop ends at the
    // first live target or an empty pool.
    while (!activeTargets.empty() && !target) {
        target = activeTargets.front().Get();
        activeTargets.erase(activeTargets.begin());
    }
    if (!target) {
        target = &prefabTarget.Build(gameObject().scene());
        target->SetParent(&gameObject());
        target->transform().SetLocalRotation(0);
        ++made;
    }
    // Placed while still hidden, so a reused target never appears at its old spot.
    Place(*target, position);
    target->SetActive(true);
    char text[80];
    std::snprintf(text, sizeof text, "spawned target at (%.2f, %.2f, %.2f)", position.x, position.y, position.z);
    DBG::Log(text);
    return *target;
}

// Call once per spawn: a second call would queue the same object twice.
void TargetTapManager::DespawnTarget(GameObject& target) {
    target.SetActive(false);
    activeTargets.emplace_back(&target);
}

void TargetTapManager::Place(GameObject& target, Vec3 position) {
    target.transform().SetPosition(position);
    // The picture follows the world point through the main camera onto this layer's canvas.
    auto* rect = target.GetComponent<ui::RectTransform>();
    auto* canvas = gameObject().GetComponentInParent<ui::Canvas>(true);
    auto* cam = render::Camera::Main(engine());
    if (!rect || !canvas || !cam) return;
    // Both anchors on the corner make anchoredPosition an offset from it.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = canvas->ScreenToCanvas(cam->WorldToScreen(position));
}
