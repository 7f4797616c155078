/*
 * Implements the suspension points of a chain of nested routines that the scheduler sees as one.
 * The outermost promise, the root, holds the shared state: which routine to resume next and what
 * it waits for. Awaiting a child moves the root's leaf inwards, finishing one moves it back out,
 * and a wait begun inside the chain is stored on the root, where the scheduler polls it.
 */
#include "engine/time/routine.hpp"

#include "engine/core/log.hpp"
#include "engine/time/routine_scheduler.hpp"

#include <exception>
#include <string>

namespace brindle {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.finished = true;
    if (p.continuation && p.root != &p) {
        promise_type* root = p.root;
        root->leaf = p.continuation;
        // A chain that failed or was stopped does not go on in the awaiting routine.
        if (!root->failed) return p.continuation;
    }
    // Control returns to whoever called resume(); the finished frame stays suspended until its
    // Routine destroys it.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    root->failed = true;
    try {
        // Rethrows the exception being handled to reach its message; the scheduler learns of the
        // failure from the failed flag.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Timed routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Timed routine stopped by an exception");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    // The root is copied down, so when A awaits B and B awaits C, C also points at A; the leaf
    // goes A, B, C, then back to B and A.
    p.root = parent.promise().root;
    p.continuation = parent;
    p.root->leaf = child;
    return child;
}

namespace routine_detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    Routine::promise_type* root = h.promise().root;
    root->wait = std::move(wait);
    if (root->scheduler) {
        // These stamps keep the wait from ending in the frame or pass that began it.
        root->wait.frame = root->scheduler->CurrentFrame();
        root->wait.endOfFramePass = root->scheduler->CurrentEndOfFramePass();
    }
}

}  // namespace routine_detail

namespace {
routine_detail::WaitAwaiter makeWait(RoutineWait::Kind kind, double seconds) {
    routine_detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    return a;
}
}  // namespace

routine_detail::WaitAwaiter WaitSeconds(float seconds) { return makeWait(RoutineWait::Kind::GameSeconds, seconds); }
routine_detail::WaitAwaiter WaitRealSeconds(float seconds) { return makeWait(RoutineWait::Kind::RealSeconds, seconds); }
routine_detail::WaitAwaiter WaitNextFrame() { return makeWait(RoutineWait::Kind::NextFrame, 0.0); }
routine_detail::WaitAwaiter WaitEndOfFrame() { return makeWait(RoutineWait::Kind::EndOfFrame, 0.0); }

void WaitUntil::await_suspend(Routine::Handle h) {
    routine_detail::WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Until;
    a.wait.condition = std::move(condition);
    a.await_suspend(h);
}

}  // namespace brindle
