#pragma once
// An arrow at the screen's left or right edge pointing toward the nearest off-screen target the
// story wants found; hidden as soon as a target is on screen. It is re-aimed every frame, as the
// camera glides and the targets move without a pointer event. Our transforms turn in the screen plane only, so pointing
// left mirrors the arrow by a negative x scale.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class PointerHandler : public Core::System::BaseService {
public:
    engine::Ref<engine::ui::RectTransform> pointer;  // authored; its first child is the moving head

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void PointAt(std::vector<engine::Ref<engine::GameObject>> newTargets);
    void PointAt(engine::GameObject& target);
    void HidePointer();
    void OnInputClick(Core::System::InputClick click);
    void Update() override;

    bool PointsLeft() const;
    bool Shown() const;

private:
    // Shows or hides the arrow and turns it toward the nearest target off screen; the index of
    // that target, -1 for none.
    int Aim();

    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::Ref<engine::render::Camera> activeCamera;
    float originalXPointer = 0;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
