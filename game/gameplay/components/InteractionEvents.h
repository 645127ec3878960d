#pragma once
// The scene-bus events of taps on the world, conversations, the banner and the task offer.
#include "game/core/system/IEvent.h"

#include <cstdint>
#include <memory>

namespace Tessarin::Corvantine::Core::Data::SO {
class Dialogue;
class Task;
}  // namespace Tessarin::Corvantine::Core::Data::SO

namespace Tessarin::Corvantine::Gameplay::Components {
class ClickTarget;
}

namespace Tessarin::Corvantine::Gameplay::Services {

using DialoguePtr = std::shared_ptr<const Core::Data::SO::Dialogue>;
using TaskAssetPtr = std::shared_ptr<const Core::Data::SO::Task>;

// A tap on a world object that carries a ClickTarget.
struct ObjectClick : Core::System::IEvent {
    explicit ObjectClick(Components::ClickTarget* target) : Target(target) {}
    Components::ClickTarget* Target;
};

struct DialogStart : Core::System::IEvent {
    explicit DialogStart(DialoguePtr dialog) : Dialog(std::move(dialog)) {}
    DialoguePtr Dialog;
};

struct DialogEnd : Core::System::IEvent {
    DialogEnd(DialoguePtr dialog, TaskAssetPtr task, bool dailyChat, DialoguePtr notMet)
        : Dialog(std::move(dialog)), DialogStatNotMet(std::move(notMet)), DailyChat(dailyChat), Task(std::move(task)) {}
    DialoguePtr Dialog;
    DialoguePtr DialogStatNotMet;  // played once the offer closes, when the task's needs were not met
    bool DailyChat;
    TaskAssetPtr Task;  // the offered task when the ended dialogue was a task offer
};

struct ResponseTrigger : Core::System::IEvent {
    ResponseTrigger(int32_t index, TaskAssetPtr task) : Index(index), Task(std::move(task)) {}
    int32_t Index;
    TaskAssetPtr Task;
};

// The banner was tapped.
struct NotificationClick : Core::System::IEvent {};

// The task offer closed (also on accept).
struct DetailClose : Core::System::IEvent {};

}  // namespace Tessarin::Corvantine::Gameplay::Services
