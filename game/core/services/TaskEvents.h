/*
 * Events that tell listeners about task countdowns, completions and collected rewards; the task
 * events share ownership of a read-only task.
 */
#pragma once
#include "game/core/data/so/Task.h"
#include "game/core/system/IEvent.h"

#include <cstdint>
#include <memory>

namespace Tessarin::Corvantine::Core::Services {

using TaskPtr = std::shared_ptr<const Data::SO::Task>;

struct TaskUpdate : System::IEvent {
    TaskUpdate(TaskPtr activeTask, int32_t time) : ActiveTask(std::move(activeTask)), Time(time) {}
    TaskPtr ActiveTask;
    int32_t Time;  // whole seconds left
};

struct ShortTaskUpdate : System::IEvent {
    ShortTaskUpdate(TaskPtr activeTask, float time) : ActiveTask(std::move(activeTask)), Time(time) {}
    TaskPtr ActiveTask;
    float Time;  // seconds left
};

// A main task is still in the record while handlers run, but a short one is already removed.
// ActiveTask is null if DoneShortTask got an unknown id.
struct TaskDone : System::IEvent {
    explicit TaskDone(TaskPtr activeTask) : ActiveTask(std::move(activeTask)) {}
    TaskPtr ActiveTask;
};

struct RewardCollect : System::IEvent {};

}  // namespace Tessarin::Corvantine::Core::Services
