/*
 * Turns input callbacks and a per-frame poll into click and key events. PressTap records whether
 * the pointer is held and whether the press began at a position that read zero; Update uses both
 * flags to send drags, or the click-down that was held back. Clicks go to the GameInstance, while
 * the back and debug keys go to the service's own context. StartService must run first, because
 * without the action each position reads as zero.
 */
#include "game/core/services/InputSystem.h"

#include "engine/core/GameObject.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"

#include <cstdio>

namespace Tessarin::Corvantine::Core::Services {

using System::ClickType;
using System::GameInstance;

void InputSystem::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    playerInput = gameObject().GetComponent<engine::PlayerInput>();
    tapPositionAction = playerInput ? playerInput->FindAction("TapPosition") : nullptr;
    SetReady();
}

void InputSystem::EndService() {
    playerInput.Reset();
    tapPositionAction = nullptr;
}

engine::Vec2 InputSystem::ReadPosition() const {
    return (playerInput && tapPositionAction) ? tapPositionAction->ReadValue() : engine::Vec2{};
}

// Without a GameInstance the click is dropped silently. The application is looked up on each call,
// so no pointer to it is kept.
void InputSystem::ProcessInput(int index, engine::Vec2 position, ClickType clickType) {
    if (auto* app = GameInstance::Instance()) app->Trigger(System::InputClick(position, clickType, index));
}

void InputSystem::PressTap(const engine::CallbackContext& callback) {
    const engine::Vec2 position = ReadPosition();
    if (callback.started()) {
        // The press is not announced at zero, since listeners would take the click as made at the
        // origin. The flag hands the click-down over to Update.
        if (ReadsZero(position)) {
            DBG::Warning("Tap position is zero!");
            zeroPos = true;
        } else {
            ProcessInput(0, position, ClickType::ClickDown);
            zeroPos = false;
        }
        pressing = true;
    } else if (callback.canceled()) {
        ProcessInput(0, position, ClickType::ClickUp);
        pressing = false;
    }
}

void InputSystem::PressBack(const engine::CallbackContext& callback) {
    if (!callback.started()) return;
    if (auto* ctx = Context()) ctx->Trigger(System::InputKey(System::KeyType::Back));
}

void InputSystem::ToggleDebug(const engine::CallbackContext& callback) {
    if (!callback.started()) return;
    if (auto* ctx = Context()) ctx->Trigger(System::InputKey(System::KeyType::ToggleDebug));
}

void InputSystem::Update() {
    if (pressing) {
        const engine::Vec2 position = ReadPosition();
        // The first non-zero reading becomes the missing click-down, so this frame sends no drag;
        // drags follow from the next frame.
        if (zeroPos && !ReadsZero(position)) {
            zeroPos = false;
            DBG::Log("Recovered from zero position!");
            ProcessInput(0, position, ClickType::ClickDown);
        } else {
            ProcessInput(0, position, ClickType::Drag);
        }
    }
    if (DBG::HasOverlay()) {
        const engine::Vec2 p = ReadPosition();
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
        DBG::Stat("Position", text);
    }
}

}  // namespace Tessarin::Corvantine::Core::Services
