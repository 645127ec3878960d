#pragma once
// Read first: the scene's camera under the player's finger.
//  - Drags pan the camera against the finger; a release glides on with the mean of the last ten
//    drag deltas of this gesture and brakes to a stop in timeToStop seconds.
//  - A release sooner than 0.2 s after the press and nearer than 3 px to the last pointer
//    position is a tap: the clickable collider under it, when it or an object above it carries
//    a ClickTarget, is announced as ObjectClick on the scene bus.
//  - Input counts only while the scene is Active and the pointer is not over the UI; drags and
//    the release belong to a gesture only when its press was taken.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"

#include <array>

namespace Tessarin::Corvantine::Core::System {
class SceneContext;
}

namespace Tessarin::Corvantine::Gameplay::Services {

// An axis-aligned box: centre and half-extents, world units.
struct CameraBounds {
    engine::Vec3 center{0, 0, 0};
    engine::Vec3 extents{25, 25, 25};
};

class CameraController : public Core::System::BaseService {
public:
    static constexpr float TAP_TIME_THRESHOLD = 0.2f;
    static constexpr float DRAG_DISTANCE_THRESHOLD = 3.0f;
    static constexpr int SPEED_SAMPLES = 10;

    // Authored.
    engine::Ref<engine::render::Camera> kamera;
    CameraBounds cameraBounds;
    float timeToStop = 0.2f;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;
    void SuspendService() override;
    void ResumeService() override;

    void OnInputClick(Core::System::InputClick click);
    void ClickObjects(engine::Vec2 screenPoint);
    void ClampToBounds();
    engine::Vec3 ClampedLocation(engine::Vec3 position) const;
    // The world position lies in the view (viewport 0..1 on both axes, edges included).
    bool IsInsideCameraBounds(engine::Vec3 worldPosition) const;

    float CurrentSpeed() const { return currentSpeed; }
    engine::Vec2 CameraSize() const { return cameraSize; }

protected:
    // Every frame: the glide, then whether the pointer is over the UI.
    void Update() override;

private:
    bool Accepts() const;
    void Press(engine::Vec2 position);
    void Drag(engine::Vec2 position);
    void Release(engine::Vec2 position);
    void MoveCamera(engine::Vec2 worldDelta);
    static float ClampAxis(float value, float center, float extent, float half);

    engine::Vec2 lastTapPos;
    engine::Vec2 cameraSize;
    double lastClickTime = 0;  // the clock's own precision: a hold of exactly 0.2 s is no tap
    std::array<engine::Vec2, SPEED_SAMPLES> lastSpeeds{};
    int speedIndex = 0;
    engine::Vec2 lastDirection;
    float currentSpeed = 0;
    float deceleration = 2;
    bool isHoveringUI = false;
    bool gestureTaken = false;  // the press of the running gesture passed the gates
    engine::Ref<Core::System::SceneContext> sceneContext;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
