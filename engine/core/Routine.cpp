/*
 * Runs coroutines as tasks that belong to a component. Start runs a routine up to its first wait,
 * where await_suspend stores the wait condition and the suspended frame in the task. Tick then
 * tests each condition and resumes those that hold, once for the normal pass and once for the end
 * of the frame. Ended tasks have their frame destroyed at once but keep their place in the list
 * until Collect removes them.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

#include <algorithm>

namespace engine {

namespace {
WaitAwaiter Make(WaitCondition::Kind kind) {
    WaitAwaiter w;
    w.condition.kind = kind;
    return w;
}
}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* task = h.promise().task;
    // The frame that waits is the one to resume, and it need not be the task's root.
    task->leaf = h;
    task->wait = std::move(condition);
    const FrameClock& clock = *task->clock;
    switch (task->wait.kind) {
        // Until now `until` held a duration; adding the clock makes it a deadline. Seconds(2)
        // awaited at time 10 is due at 12.
        case WaitCondition::Kind::Seconds: task->wait.until += clock.time; break;
        case WaitCondition::Kind::RealSeconds: task->wait.until += clock.unscaledTime; break;
        case WaitCondition::Kind::NextFrame: task->wait.frame = clock.frameCount; break;
        default: break;
    }
}

WaitAwaiter NextFrame() { return Make(WaitCondition::Kind::NextFrame); }
WaitAwaiter EndOfFrame() { return Make(WaitCondition::Kind::EndOfFrame); }
WaitAwaiter Seconds(float seconds) {
    auto w = Make(WaitCondition::Kind::Seconds);
    w.condition.until = seconds;
    return w;
}
WaitAwaiter RealSeconds(float seconds) {
    auto w = Make(WaitCondition::Kind::RealSeconds);
    w.condition.until = seconds;
    return w;
}
WaitAwaiter UntilHolds(std::function<bool()> predicate) {
    auto w = Make(WaitCondition::Kind::Predicate);
    w.condition.predicate = std::move(predicate);
    return w;
}

RoutineRunner::~RoutineRunner() {
    // Taken out first: a frame's destructors may start routines, which land in `tasks`.
    auto all = std::move(tasks);
    for (auto& t : all)
        if (t->root) t->root.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++nextId;
    task->owner = &owner;
    task->ownerLife = owner.Life();
    task->clock = &clock;
    task->root = routine.Release();
    // Must precede the first resume, because await_suspend finds the task through the promise.
    task->root.promise().task = task.get();
    task->leaf = task->root;
    RoutineTask& ref = *task;
    // Listed before it runs, so the routine can be stopped from within its own first step. The
    // reference stays good when the vector grows, since the task itself lives on the heap.
    tasks.push_back(std::move(task));
    Resume(ref);
    return {ref.id};
}

// Runs the routine to its next wait or its end. An exception that escaped it is logged here and
// goes no further, so one failing routine does not stop the others.
void RoutineRunner::Resume(RoutineTask& task) {
    task.wait = {};
    // While this is set, StopWhere only marks the task and Tick skips it: a frame must not be
    // destroyed or resumed while it is executing.
    task.running = true;
    auto leaf = std::exchange(task.leaf, {});
    leaf.resume();
    task.running = false;
    if (task.root.done()) {
        if (auto err = task.root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error("routine of " + DescribeComponent(task.owner, task.ownerLife) + " threw: " + e.what());
            } catch (...) {
                Log::Error("routine of " + DescribeComponent(task.owner, task.ownerLife) +
                           " threw an unknown exception");
            }
        }
        Finish(task);
    } else if (task.stopped) {
        Finish(task);
    }
}

void RoutineRunner::Finish(RoutineTask& task) {
    // Set before the frame is destroyed, as its locals' destructors may call back into the runner,
    // and StopWhere must then pass this task by. The wait is left alone because the stop may come
    // from inside its predicate, which is still executing.
    task.finished = true;
    if (task.root) {
        task.root.destroy();
        task.root = {};
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    StopWhere([&](const RoutineTask& t) { return t.id == handle.id; });
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    StopWhere([&](const RoutineTask& t) { return t.owner == owner; });
}

// By index over the tasks there are now: destroying a frame runs its locals' destructors,
// which may start routines (pushed past `count`, so the vector may grow meanwhile).
template <class Match>
void RoutineRunner::StopWhere(Match&& match) {
    const size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks[i];
        if (t.finished || !match(t)) continue;
        t.stopped = true;
        if (!t.running) Finish(t);
    }
}

// A handle whose task was already collected is not found and reads as not running.
bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& t : tasks)
        if (t->id == handle.id) return !t->finished;
    return false;
}

bool RoutineRunner::Ready(const RoutineTask& task, bool endOfFrame) const {
    using K = WaitCondition::Kind;
    const auto& w = task.wait;
    // The two passes never overlap: this one wakes EndOfFrame waits alone, and the normal pass
    // below leaves them asleep.
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::None: return true;
        // Strictly greater, so a wait begun in frame 7 cannot be met before frame 8, even if its
        // task is reached later in the same pass.
        case K::NextFrame: return clock.frameCount > w.frame;
        case K::EndOfFrame: return false;
        case K::Seconds: return clock.time >= w.until;
        case K::RealSeconds: return clock.unscaledTime >= w.until;
        case K::Predicate: return w.predicate();
    }
    return false;
}

void RoutineRunner::Tick(bool endOfFrame) {
    const size_t count = tasks.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.finished || task.running) continue;
        // Checked before the wait is tested, so neither a predicate nor the routine runs on behalf
        // of a destroyed owner.
        if (!task.ownerLife->alive) {
            Finish(task);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(task, endOfFrame);
        } catch (const std::exception& e) {
            Log::Error("routine wait of " + DescribeComponent(task.owner, task.ownerLife) + " threw: " + e.what());
            // A wait that threw ends its routine; left in the list it would be tested again on
            // each pass.
            Finish(task);
            continue;
        } catch (...) {
            Log::Error("routine wait of " + DescribeComponent(task.owner, task.ownerLife) +
                       " threw an unknown exception");
            Finish(task);
            continue;
        }
        // The test itself may have ended the routine (deactivated or destroyed its owner,
        // stopped it): its frame is gone.
        if (ready && !task.finished) Resume(task);
    }
}

// Shrinks the list, so it must not run inside Tick or StopWhere, whose loops count on indexes up
// to their saved size staying valid.
void RoutineRunner::Collect() {
    std::erase_if(tasks, [](const auto& t) { return t->finished && !t->running; });
}

}  // namespace engine
