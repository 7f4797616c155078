/*
 * Keeps started routines in a list and polls each one's root wait at two points of the frame,
 * resuming the innermost routine of the chain when the wait is over. Stopping only marks an entry;
 * Sweep later removes marked entries and destroys their coroutine frames. The running counter
 * links the two: while it is above zero Sweep does nothing, so it neither shifts indices nor
 * destroys a routine that is executing.
 */
#include "engine/time/routine_scheduler.hpp"

#include "engine/scene/component.hpp"
#include "engine/time/time.hpp"

#include <algorithm>

namespace brindle {

namespace {
// Seconds waits compare with a little slack so that a wait of 0.3 s over frames of 0.02 s ends after exactly
// 15 frames, whatever the rounding of the float frame times.
constexpr double WAIT_SLACK = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

uint64_t RoutineScheduler::CurrentFrame() const { return time.FrameCount(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (owner.IsDestroyed()) return {};
    return start(&owner, std::move(routine));
}

RoutineHandle RoutineScheduler::Start(Routine routine) { return start(nullptr, std::move(routine)); }

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    Routine::promise_type& p = routine.GetHandle().promise();
    // The promise lives in the coroutine frame, so these pointers stay right when the Routine
    // moves into the list or the list reallocates.
    p.root = &p;
    p.leaf = routine.GetHandle();
    p.scheduler = this;
    const uint64_t id = nextId++;
    entries.push_back(Entry{id, owner, Ref<Component>(owner), std::move(routine)});
    resume(entries.size() - 1);
    // A routine that ended in its first step is freed here unless another one is running; its
    // handle is still valid, but IsRunning gives false for it.
    Sweep();
    return RoutineHandle{id};
}

void RoutineScheduler::resume(size_t index) {
    Routine::Handle leaf;
    {
        Entry& e = entries[index];
        Routine::promise_type& root = e.routine.GetHandle().promise();
        // A kind of None never becomes ready, so a step that records no new wait is not resumed
        // again by the old one.
        root.wait = RoutineWait{};
        leaf = root.leaf;
    }
    // A counter rather than a flag, because a step can start another routine and nest this call.
    ++running;
    leaf.resume();
    --running;
    // The step may have started routines (the vector may have moved): look the entry up again by index.
    Entry& e = entries[index];
    Routine::promise_type& root = e.routine.GetHandle().promise();
    if (root.finished || root.failed) e.stopped = true;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (Entry& e : entries) {
        if (e.id == handle.id && e.owner == &owner) e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (Entry& e : entries) {
        if (e.id == handle.id && !e.owner) e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (Entry& e : entries) {
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            any = true;
        }
    }
    if (any) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.Valid()) return false;
    for (const Entry& e : entries) {
        if (e.id == handle.id) return !e.stopped;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::ready(Entry& e, bool endOfFrame) {
    if (e.stopped) return false;
    // The raw owner pointer is only compared, never dereferenced; ownerRef tells whether the
    // component still lives.
    if (e.owner && !e.ownerRef.IsAlive()) {
        e.stopped = true;
        return false;
    }
    RoutineWait& w = e.routine.GetHandle().promise().wait;
    const uint64_t frame = time.FrameCount();
    // Passes are counted apart from frames: a wait begun during pass 7 has stamp 7 and is first
    // ready in pass 8, while one begun earlier in the same frame has stamp 6 and resumes in pass
    // 7.
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame && w.endOfFramePass < endOfFramePass;
    if (w.frame >= frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::GameSeconds:
            w.elapsed += time.DeltaTime();
            // A 0.5 s wait begun in frame 10 with 0.2 s frames counts 0.2, 0.4, 0.6 and resumes in
            // frame 13.
            return w.elapsed + WAIT_SLACK >= w.seconds;
        case RoutineWait::Kind::RealSeconds:
            w.elapsed += time.UnscaledDeltaTime();
            return w.elapsed + WAIT_SLACK >= w.seconds;
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Until:
            return !w.condition || w.condition();
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during this pass wait at least until the next frame, so the growing list is safe to walk.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (ready(entries[i], false)) resume(i);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFramePass;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (ready(entries[i], true)) resume(i);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (running > 0) return;
    // Frames are destroyed after the entry leaves the list: a routine's locals may stop other routines.
    std::vector<Routine> dead;
    auto keep = entries.begin();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->stopped) {
            dead.push_back(std::move(it->routine));
        } else {
            // Survivors move down in place, which keeps the start order; the check avoids moving
            // an entry onto itself.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    entries.erase(keep, entries.end());
    // Held above zero so that a Stop called from a local's destructor only marks its entry and
    // leaves the freeing to a later Sweep.
    ++running;
    dead.clear();
    --running;
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries) e.stopped = true;
    Sweep();
    entries.clear();
}

}  // namespace brindle
