#pragma once
// Read first: routines are C++20 coroutines owned by a component.
//   engine::Routine Blink() { co_await engine::Seconds(0.5f); ... }
//   StartRoutine(Blink());
// A routine runs synchronously up to its first wait. `co_await otherRoutine()` runs the other
// routine inline and resumes when it ends (its exceptions propagate). A routine ends for good
// when its component's object is deactivated or destroyed, or when stopped by handle; the frame
// it is in is then destroyed at its next suspension, never while it runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineRunner;
struct RoutineTask;
struct FrameClock;

// What a suspended routine waits for; the runner tests it once per frame at its phase.
struct WaitCondition {
    enum class Kind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Predicate };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds / RealSeconds: clock value to reach
    uint64_t frame = 0;               // NextFrame: the frame it was issued in
    std::function<bool()> predicate;  // Predicate: resume once true
};

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> parent;  // the routine awaiting this one inline, if any
        RoutineTask* task = nullptr;     // the running task this frame belongs to

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Anything with a MakeWait(x) found by lookup (tweens, scene loads) can be awaited.
        template <class T>
        decltype(auto) await_transform(T&& awaitable) {
            if constexpr (requires { MakeWait(awaitable); }) return MakeWait(awaitable);
            else return std::forward<T>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Inline await: the child starts now and the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle.promise().parent = parent;
        handle.promise().task = parent.promise().task;
        return handle;
    }
    void await_resume() {
        if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
    }

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a running routine for StopRoutine and for waiting on it from elsewhere.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Base of the waits: stores the condition in the task and parks the routine.
struct WaitAwaiter {
    WaitCondition condition;
    // A condition that already holds does not cost a frame.
    bool await_ready() const { return condition.kind == WaitCondition::Kind::Predicate && condition.predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Seconds(float seconds);      // scaled time
WaitAwaiter RealSeconds(float seconds);  // unscaled time
// Resume once the predicate holds (Until) or stops holding (While), tested once a frame.
//
// g++ 12 destroys a temporary made inside a co_await operand twice: `co_await Until([r] {
// return !r; })` with a Ref, shared_ptr or string capture ends with a broken reference count or
// a double free. So a predicate with anything to destroy is passed as a named object:
//     auto shown = [panel] { return panel->IsShown(); };
//     co_await Until(shown);
// or as an object and one of its const member functions:
//     co_await Until(this, &Panel::IsShown);
// A temporary that has nothing to destroy (captures only references, pointers or numbers) is
// fine. The fault cannot be written: a temporary with a destructor does not compile
// (SafeInCoAwait).
WaitAwaiter UntilHolds(std::function<bool()> predicate);

// What Until and While take without a named object (see above).
template <class F>
concept SafeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
requires SafeInCoAwait<F> WaitAwaiter Until(F&& predicate) {
    return UntilHolds(std::function<bool()>(std::forward<F>(predicate)));
}
template <class T>
WaitAwaiter Until(const T* owner, bool (T::*test)() const) {
    return UntilHolds([owner, test] { return (owner->*test)(); });
}
template <class F>
requires SafeInCoAwait<F> WaitAwaiter While(F&& predicate) {
    std::function<bool()> holds(std::forward<F>(predicate));
    return UntilHolds([holds = std::move(holds)] { return !holds(); });
}

}  // namespace engine
