#pragma once
// Runs the routines of every component. Lists may change while they are walked: a routine
// started during a pass is first tested in the next pass.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct FrameClock;

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;  // valid while ownerLife is alive
    LifeToken ownerLife;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    const FrameClock* clock = nullptr;
    WaitCondition wait;
    bool running = false;  // inside resume right now
    bool stopped = false;
    bool finished = false;
};

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameClock& clock) : clock(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resume every routine whose wait is met; endOfFrame selects the EndOfFrame waits.
    void Tick(bool endOfFrame);
    size_t Count() const { return tasks.size(); }
    // Drop finished and stopped tasks (end of frame).
    void Collect();

private:
    void Resume(RoutineTask& task);
    bool Ready(const RoutineTask& task, bool endOfFrame) const;
    void Finish(RoutineTask& task);
    template <class Match>
    void StopWhere(Match&& match);

    const FrameClock& clock;
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    uint64_t nextId = 0;
};

}  // namespace engine
