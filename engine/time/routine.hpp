#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace brindle {

class RoutineScheduler;

/// What a suspended routine waits for. Kept by the outermost routine of a chain.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    /// Seconds to wait (GameSeconds, RealSeconds) and seconds counted so far.
    double seconds = 0.0;
    double elapsed = 0.0;
    /// Frame in which the wait began: time passes for it only in later frames.
    uint64_t frame = 0;
    /// End-of-frame pass in which the wait began: it resumes in a later pass.
    uint64_t endOfFramePass = 0;
    std::function<bool()> condition;
};

/// A timed routine: a C++20 coroutine returning Routine, started with Component::StartRoutine, which owns it.
/// Inside, `co_await` one of the waits below or another Routine (which then runs to its end before the awaiting
/// routine goes on). A Routine that is never started is dropped without running. Move-only.
///
///     Routine Blink(SpriteRenderer& s) {
///         for (int i = 0; i < 3; ++i) { s.SetVisible(false); co_await WaitSeconds(0.2f); s.SetVisible(true); }
///     }
///
/// Main thread only. A routine never resumes once its owner is destroyed or its owner's object is deactivated.
/// Write routines as member or free functions with parameters taken by value: a coroutine lambda keeps only a
/// pointer to its closure, so its captures die with the lambda object, usually long before the routine ends.
class Routine {
public:
    struct promise_type {
        /// The outermost promise of this chain (itself for a started routine).
        promise_type* root = this;
        /// Root only: the innermost routine of the chain, the one to resume.
        std::coroutine_handle<promise_type> leaf;
        /// The routine that awaits this one (none for the root).
        std::coroutine_handle<promise_type> continuation;
        /// Root only.
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        bool finished = false;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    /// True when this holds a coroutine.
    bool Valid() const { return static_cast<bool>(handle); }
    /// True when the coroutine has run to its end.
    bool Done() const { return !handle || handle.promise().finished; }

    /// Awaiting a routine runs it inside the awaiting one: its first step at once, the rest as its waits allow.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle}; }

    /// For the scheduler.
    Handle GetHandle() const { return handle; }

private:
    explicit Routine(Handle h) : handle(h) {}
    void destroy() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    Handle handle;
};

/// Identifies a started routine, for StopRoutine. The default value names no routine.
struct RoutineHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
/// Shared part of the waits: records the wait on the chain's root and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

/// Waits until seconds of game time have passed (counted from the next frame on; no progress while the time
/// scale is 0). A wait of 0 or less still waits for the next frame.
routine_detail::WaitAwaiter WaitSeconds(float seconds);
/// Waits until seconds of real time have passed, whatever the time scale.
routine_detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Resumes in the next frame, after the components' per-frame calls.
routine_detail::WaitAwaiter WaitNextFrame();
/// Resumes at the end of this frame, after rendering (at the end of the next frame when already there).
routine_detail::WaitAwaiter WaitEndOfFrame();

/// Waits until condition() is true: tested at once (no wait when it already holds), then once per frame after
/// the per-frame calls. The condition must not outlive what it reads; a routine ends with its owner.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

}  // namespace brindle
