/*
 * Events for pointer input, key input and screen fades, each a plain set of values fixed by its
 * sender.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/core/system/IEvent.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core::System {

enum class ClickType { ClickUp = 0, ClickDown = 1, Drag = 2 };
enum class KeyType { Back = 0, ToggleDebug = 1, Restart = 2 };

struct InputClick : IEvent {
    InputClick(engine::Vec2 position, ClickType clickType, int32_t id = 0)
        : Position(position), ClickType(clickType), Id(id) {}
    engine::Vec2 Position;
    // Qualified with System:: because the member named ClickType hides the enum of the same name
    // inside this struct.
    System::ClickType ClickType;
    int32_t Id;
};

struct InputKey : IEvent {
    explicit InputKey(KeyType type) : Type(type) {}
    KeyType Type;
};

// SceneContext triggers this with FadeIn true to uncover its scene.
struct FadeStart : IEvent {
    FadeStart(float duration, bool fadeIn) : Duration(duration), FadeIn(fadeIn) {}
    float Duration;
    bool FadeIn;
};

struct FadeEnd : IEvent {
    explicit FadeEnd(bool fadeIn) : FadeIn(fadeIn) {}
    bool FadeIn;
};

}  // namespace Tessarin::Corvantine::Core::System
