#pragma once

#include "engine/scene/ref.hpp"
#include "engine/time/routine.hpp"

#include <cstdint>
#include <vector>

namespace brindle {

class Component;
class Time;

/// Runs the timed routines of one scene. A routine belongs to a component and ends with it (and with its object's
/// activity), or to the scene itself: a scene routine goes on whatever objects are hidden or destroyed, until it
/// ends, is stopped by its handle or the scene goes (a screen's retry timer that must run while the screen is
/// hidden; its starter keeps the handle and stops it when it goes itself). Resumption points
/// in a frame: ResumeFrame (after the components' per-frame calls: seconds, next frame, conditions) and
/// ResumeEndOfFrame (after rendering). Routines resume in the order they were started.
/// Used through Component::StartRoutine / StopRoutine; the scene drives the resumption points. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes routine over for owner and runs its first step now. Gives an empty handle (and drops the routine
    /// without running it) for an empty routine or a destroyed owner.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Takes routine over for the scene (no owner) and runs its first step now. Empty handle for an empty routine.
    RoutineHandle Start(Routine routine);
    /// Stops a scene routine; unknown or finished handles and component routines are ignored. Safe inside a routine.
    void Stop(RoutineHandle handle);
    /// Stops one routine of owner; unknown or finished handles are ignored. Safe inside a routine (also its own):
    /// a stopped routine never resumes, its frame is freed at the next safe point.
    void Stop(const Component& owner, RoutineHandle handle);
    /// Stops every routine of owner.
    void StopAll(const Component& owner);
    /// True while the routine is started, not finished and not stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Routines not yet finished or stopped.
    size_t Count() const;

    /// Resumes routines whose seconds, next frame or condition have come.
    void ResumeFrame();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Frees finished and stopped routines (not while a routine runs).
    void Sweep();
    /// Stops and frees everything (scene teardown).
    void Clear();

    /// For the waits: the frame and end-of-frame pass now running.
    uint64_t CurrentFrame() const;
    uint64_t CurrentEndOfFramePass() const { return endOfFramePass; }

private:
    struct Entry {
        uint64_t id;
        // None for a scene routine.
        const Component* owner;
        Ref<Component> ownerRef;
        Routine routine;
        bool stopped = false;
    };
    RoutineHandle start(Component* owner, Routine routine);
    bool ready(Entry& entry, bool endOfFrame);
    void resume(size_t index);

    const Time& time;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t endOfFramePass = 0;
    int running = 0;
};

}  // namespace brindle
