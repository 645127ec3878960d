/*
 * Turns raw pointer input into camera movement and object taps. Press starts a gesture, Drag moves
 * the camera and records each shift, and Release turns the recorded shifts into a glide that
 * Update plays out while it slows down. A short press may also become an ObjectClick on whatever
 * lies under the pointer. Input passes only while the scene is active and the pointer is off the
 * UI, and the panning methods clamp the view to cameraBounds after moving it.
 */
#include "game/gameplay/services/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/core/data/Layers.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"
#include "game/core/utilities/RectUtils.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <cfloat>
#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::System::ClickType;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;
using Core::System::SceneState;
using Core::Utilities::RectUtils;

void CameraController::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    sceneContext = dynamic_cast<Core::System::SceneContext*>(&ctx);
    if (auto* cam = kamera.Get()) {
        const engine::Vec2 screen = cam->ScreenSize();
        const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
        // The view's full size in world units, as orthographicSize is half its height. A size of 5
        // on a 1920 by 1080 screen gives about 17.8 by 10. ClampedLocation relies on this value.
        cameraSize = {2 * cam->orthographicSize * aspect, 2 * cam->orthographicSize};
    }
    if (auto* app = GameInstance::Instance())
        app->Subscribe(EventHandler<InputClick>(this, &CameraController::OnInputClick));
    SetReady();
}

void CameraController::EndService() {
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<InputClick>(this, &CameraController::OnInputClick));
}

// Suspending needs no more than dropping the input subscription; ResumeService adds it again.
void CameraController::SuspendService() { EndService(); }

void CameraController::ResumeService() {
    if (auto* app = GameInstance::Instance())
        app->Subscribe(EventHandler<InputClick>(this, &CameraController::OnInputClick));
    ClampToBounds();
}

void CameraController::Update() {
    // The last step can take the speed below zero, which fails this test and ends the glide, so no
    // exact zero is needed.
    if (currentSpeed > FLT_MIN) {
        const float dt = engine().Clock().deltaTime;
        MoveCamera(lastDirection * (currentSpeed * dt));
        currentSpeed -= deceleration * dt;
        ClampToBounds();
    }
    // Refreshed each frame for the drags and releases that follow; a press looks it up again at
    // its own position.
    isHoveringUI = engine().UIEvents().IsPointerOverUI();
}

// If the context is not a SceneContext the pointer is null and all input is refused.
bool CameraController::Accepts() const {
    const auto* scene = sceneContext.Get();
    return !isHoveringUI && scene && scene->SceneState() == SceneState::Active;
}

void CameraController::OnInputClick(InputClick click) {
    // A press is judged where it lands: the pointer may have jumped there this frame (a touch, or
    // a tap on the world right after one on the HUD), after the last frame's look at the UI.
    if (click.ClickType == ClickType::ClickDown) isHoveringUI = engine().UIEvents().IsPointerOverUI(click.Position);
    if (!Accepts()) {
        // A gesture that loses the gates ends: its later drags must not move the camera.
        if (click.ClickType != ClickType::Drag) gestureTaken = false;
        return;
    }
    switch (click.ClickType) {
        case ClickType::ClickDown: Press(click.Position); break;
        case ClickType::Drag:
            if (gestureTaken) Drag(click.Position);
            break;
        case ClickType::ClickUp:
            if (gestureTaken) Release(click.Position);
            gestureTaken = false;
            break;
    }
}

void CameraController::Press(engine::Vec2 position) {
    lastTapPos = position;
    // Touching the screen catches a view that is still gliding.
    currentSpeed = 0;
    lastDirection = {};
    lastClickTime = engine().Clock().time;
    // Each gesture measures its own flick; older drags would throw a tap after them.
    lastSpeeds.fill({});
    speedIndex = 0;
    gestureTaken = true;
}

void CameraController::Drag(engine::Vec2 position) {
    const engine::Vec2 delta = position - lastTapPos;
    const float length = delta.Magnitude();
    const float worldLength = RectUtils::GetDistanceInWorldSpace(engine(), length);
    const engine::Vec2 unit = length > 0.00001f ? delta / length : engine::Vec2{};
    // Screen y runs down, world y up: the world follows the finger.
    MoveCamera({-unit.x * worldLength, unit.y * worldLength});
    lastTapPos = position;
    lastSpeeds[static_cast<size_t>(speedIndex)] = delta;
    // The samples form a ring: once it is full, the newest shift replaces the oldest, so only the
    // end of a long drag shapes the flick.
    speedIndex = (speedIndex + 1) % SPEED_SAMPLES;
    ClampToBounds();
}

void CameraController::Release(engine::Vec2 position) {
    engine::Vec2 sum;
    for (const auto& s : lastSpeeds) sum += s;
    // Divides by the full ring even when fewer drags arrived, since the unused slots are zero. Two
    // shifts of 10 give 20 / SPEED_SAMPLES, so a very short flick glides gently and a press
    // without drags not at all.
    const engine::Vec2 mean = sum / static_cast<float>(SPEED_SAMPLES);
    const float length = mean.Magnitude();
    const float dt = engine().Clock().deltaTime;
    // Treats the mean shift as one frame's movement: 0.2 world units in a 0.02 second frame gives
    // 10 units per second. A zero frame time gives no glide instead of a division by zero.
    currentSpeed = dt > 0 ? RectUtils::GetDistanceInWorldSpace(engine(), length) / dt : 0.0f;
    lastDirection = length > 0.00001f ? engine::Vec2{-mean.x / length, mean.y / length} : engine::Vec2{};
    // Spreads the slowdown evenly over timeToStop: speed 10 with 0.5 seconds loses 20 per second
    // and glides about 2.5 units. Without a positive timeToStop the loss per second equals the
    // speed, so the glide lasts one second.
    deceleration = timeToStop > 0 ? currentSpeed / timeToStop : currentSpeed;
    const auto held = static_cast<float>(engine().Clock().time - lastClickTime);
    if (held < TAP_TIME_THRESHOLD && (position - lastTapPos).Magnitude() < DRAG_DISTANCE_THRESHOLD)
        ClickObjects(position);
}

// Does not clamp; callers must call ClampToBounds afterwards. The z position is kept.
void CameraController::MoveCamera(engine::Vec2 worldDelta) {
    auto* cam = kamera.Get();
    if (!cam) return;
    const engine::Vec3 p = cam->transform().Position();
    cam->transform().SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

void CameraController::ClickObjects(engine::Vec2 screenPoint) {
    auto* cam = kamera.Get();
    auto* ctx = Context();
    if (!cam || !ctx) return;
    const engine::Vec3 world = cam->ScreenToWorld(screenPoint);
    // Only colliders on the CLICKABLE layer count, and a tap that hits none of them raises no
    // event.
    auto* hit = engine::physics::Physics2D::OverlapPoint(engine(), {world.x, world.y}, Core::Data::Layers::CLICKABLE);
    if (!hit) return;
    // A collider of a child (a spot's hopping coin) belongs to the target above it.
    if (auto* target = hit->gameObject().GetComponentInParent<Components::ClickTarget>())
        ctx->Trigger(ObjectClick(target));
}

void CameraController::ClampToBounds() {
    if (auto* cam = kamera.Get()) cam->transform().SetPosition(ClampedLocation(cam->transform().Position()));
}

// The limits are for the middle of the view, so they lie half a view inside the bounds. With
// center 0, extent 12 and half 5 the range is -7 to 7, and 9 becomes 7. With extent 4 the limits
// cross at 1 and -1, and the result is 0.
float CameraController::ClampAxis(float value, float center, float extent, float half) {
    const float min = center - extent + half;
    const float max = center + extent - half;
    // Bounds narrower than the view: nothing fits, so the view stays centred on them.
    if (min > max) return center;
    return value < min ? min : (value > max ? max : value);
}

engine::Vec3 CameraController::ClampedLocation(engine::Vec3 position) const {
    const auto& b = cameraBounds;
    return {ClampAxis(position.x, b.center.x, b.extents.x, cameraSize.x / 2),
            ClampAxis(position.y, b.center.y, b.extents.y, cameraSize.y / 2), position.z};
}

// Viewport coordinates run from 0 to 1 across the view, and points exactly on the edge count as
// inside. Depth is not checked.
bool CameraController::IsInsideCameraBounds(engine::Vec3 worldPosition) const {
    const auto* cam = kamera.Get();
    if (!cam) return false;
    const engine::Vec2 v = cam->WorldToViewport(worldPosition);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
