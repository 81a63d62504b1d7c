// World: named schedules and timed routines.
#include "platform/engine/World.h"

#include <algorithm>

namespace ft {

// --- schedules ---------------------------------------------------------------------------------

void World::AddSchedule(Component& owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    // The shared state sits both in the heap, which decides when it fires, and in the owner's
    // list, which lets it be found and cancelled. The life handle tells later whether the owner
    // still exists; the raw pointer serves as the map key.
    auto s = std::make_shared<Schedule>();
    s->owner = owner.life();
    s->ownerPtr = &owner;
    s->name = name;
    // A negative delay counts as 0, yet even that fires next frame at the earliest, because
    // RunSchedules sets aside anything created in the current one.
    s->due = time_.time + std::max(0.0f, delay);
    s->rate = rate;
    s->fn = std::move(fn);
    s->createdFrame = time_.frameCount;
    s->order = nextOrder_++;
    schedulesByOwner_[&owner].push_back(s);
    ++liveSchedules_;
    PushSchedule(std::move(s));
}

// The heap keeps the earliest due (then the oldest) on top; cancelled entries are dropped
// when they surface, or all at once when they outnumber the live ones.
bool World::LaterDue(const ScheduleEntry& a, const ScheduleEntry& b) {
    // The standard heap puts the greatest element on top, so the comparison is reversed: of dues
    // 2.0 and 1.5 the first ranks lower, and 1.5 surfaces.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void World::PushSchedule(std::shared_ptr<Schedule> s) {
    // A braced list is evaluated left to right, so due and order are read before s is moved from.
    scheduleHeap_.push_back({s->due, s->order, std::move(s)});
    std::push_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
}

// Only the owner's list is edited; the heap entry stays, marked cancelled. The caller must hold
// its own reference, since the list's one goes here. Repeated calls are harmless and lower the
// live count once.
void World::DropSchedule(Schedule& s) {
    if (s.cancelled) return;
    s.cancelled = true;
    --liveSchedules_;
    auto it = schedulesByOwner_.find(s.ownerPtr);
    if (it == schedulesByOwner_.end()) return;
    std::erase_if(it->second, [&](const std::shared_ptr<Schedule>& x) { return x.get() == &s; });
    if (it->second.empty()) schedulesByOwner_.erase(it);
}

// A null name cancels everything the owner has scheduled.
void World::CancelSchedules(Component& owner, const std::string* name) {
    auto it = schedulesByOwner_.find(&owner);
    if (it == schedulesByOwner_.end()) return;
    // Dropping edits the owner's list: walk a copy, in a buffer the world keeps (nothing here
    // runs game code, so one serves every call, and a soldier's end allocates nothing for it).
    std::vector<std::shared_ptr<Schedule>>& list = cancelling_;
    list.assign(it->second.begin(), it->second.end());
    for (auto& s : list)
        if (!name || s->name == *name) DropSchedule(*s);
    list.clear();
}

// A one-shot is dropped before its function runs, so from inside that call this already answers
// false for it; a repeating one still answers true.
bool World::HasSchedule(const Component& owner, const std::string& name) const {
    auto it = schedulesByOwner_.find(&owner);
    if (it == schedulesByOwner_.end()) return false;
    for (auto& s : it->second)
        if (!s->cancelled && s->name == name) return true;
    return false;
}

size_t World::scheduleCount() const { return liveSchedules_; }

void World::RunSchedules() {
    // Everything due this frame fires now, earliest first; firing may add or cancel others.
    // Schedules made this frame (even by one firing now) wait for the next frame.
    std::vector<std::shared_ptr<Schedule>>& madeThisFrame = madeThisFrame_;
    madeThisFrame.clear();
    while (!scheduleHeap_.empty() && scheduleHeap_.front().due <= time_.time + 1e-9) {
        std::pop_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
        std::shared_ptr<Schedule> s = std::move(scheduleHeap_.back().schedule);
        scheduleHeap_.pop_back();
        if (s->cancelled) continue;
        auto life = s->owner.lock();
        if (!life || !life->ptr) {
            DropSchedule(*s);
            continue;
        }
        // Set aside rather than pushed back: it is already due, so the loop would pop it again
        // without end.
        if (s->createdFrame >= time_.frameCount) {
            madeThisFrame.push_back(std::move(s));
            continue;
        }
        // s is held here, so its operation lives through the call even if it cancels itself.
        if (s->rate < 0) {
            // A negative rate means one shot. Dropping it before the call lets the function
            // schedule the same name afresh.
            DropSchedule(*s);
        } else {
            // Counting from the old due time avoids drift: due 10.0 at rate 0.5, fired at 10.02,
            // comes next at 10.5. Fired as late as 12.0, it skips the missed turns and comes at
            // 12.5. The lower bounds keep a rate of 0 moving forward.
            s->due += std::max(s->rate, time_.fixedDeltaTime * 0.5f);
            if (s->due <= time_.time) s->due = time_.time + std::max(s->rate, 1e-4f);  // no catch-up storm
            s->createdFrame = time_.frameCount;  // at most once per frame
            PushSchedule(s);
        }
        if (s->fn) s->fn();
    }
    for (auto& s : madeThisFrame)
        if (!s->cancelled) PushSchedule(std::move(s));
    madeThisFrame.clear();
    // With 100 entries and 40 live the heap is rebuilt; up to 64 it is left alone. Erasing breaks
    // the heap order, hence make_heap.
    if (scheduleHeap_.size() > 64 && scheduleHeap_.size() > 2 * liveSchedules_) {
        std::erase_if(scheduleHeap_, [](const ScheduleEntry& e) { return e.schedule->cancelled; });
        std::make_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
    }
}

// --- routines ----------------------------------------------------------------------------------

RoutineHandle World::StartRoutineOn(Component& host, Routine routine, const std::string& name) {
    if (!routine.valid()) return {};
    if (host.destroyed_ || !host.owner_->activeInHierarchy()) {
        log().LogWarning("Routine " + (name.empty() ? std::string("(unnamed)") : name) + " couldn't be started because \"" +
                         host.owner_->name + "\" is inactive");
        return {};
    }
    // From release on, the state owns the coroutine frame and ends it through DestroyFrame. The
    // promise must point back to the state before Resume, which runs the body at once up to its
    // first wait, so the routine may be finished when the handle is returned.
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    s->world = this;
    s->host = host.life();
    s->hostPtr = &host;
    s->name = name;
    s->order = nextOrder_++;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    Resume(*s);
    return RoutineHandle{s};
}

// The child shares its parent's host, so it ends with the same object, and it too runs at once.
// The returned state is what a Child wait watches.
std::shared_ptr<RoutineState> World::StartChildRoutine(RoutineState& parent, Routine::Handle child) {
    auto s = std::make_shared<RoutineState>();
    s->handle = child;
    s->world = this;
    s->host = parent.host;
    s->hostPtr = parent.hostPtr;
    s->name = parent.name + "/child";
    s->order = nextOrder_++;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    Resume(*s);
    return s;
}

void World::StopRoutinesOf(Component& host) {
    // Walking by index with a held copy stays valid if the list grows. Stopped entries remain
    // until RunRoutines sweeps them.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->hostPtr == &host) s->Stop();
    }
}

size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

void World::Resume(RoutineState& s) {
    if (!s.handle || s.done || s.stopped) return;
    // The previous wait is cleared first, so the body's next suspension starts from a blank one.
    s.handle.promise().wait = WaitSpec{};
    s.executing = true;
    s.handle.resume();
    s.executing = false;
    if (s.handle && s.handle.done()) {
        s.done = true;
        s.DestroyFrame();
        // A parent waiting on this routine goes on in the same frame.
        for (size_t i = 0; i < routines_.size(); ++i) {
            auto p = routines_[i];
            // Resuming a coroutine that is already running is undefined, so an executing parent is
            // passed over; RunRoutines picks it up later, as its child is done.
            if (p.get() == &s || p->done || p->stopped || !p->handle || p->executing) continue;
            auto& w = p->handle.promise().wait;
            if (w.kind == WaitSpec::Kind::Child && w.child.get() == &s) {
                // This recurses: if C ends while B waits on it and A on B, both can finish in this
                // one call.
                Resume(*p);
                break;
            }
        }
    } else if (s.stopped) {
        // A routine stopped during its own run loses its frame here, once resume has returned.
        s.DestroyFrame();
    }
}

bool World::WaitOver(const RoutineState& s) const {
    const WaitSpec& w = s.handle.promise().wait;
    // Tested before the frame check, so a finished or stopped child never costs its parent an
    // extra frame.
    if (w.kind == WaitSpec::Kind::Child) return !w.child || w.child->done || w.child->stopped;
    // Other waits last at least one frame: a zero-second wait begun in frame 100 ends in 101 at
    // the earliest. A missing predicate or operation below counts as over, so the routine cannot
    // hang on it.
    if (time_.frameCount <= s.suspendedFrame) return false;
    switch (w.kind) {
        case WaitSpec::Kind::None:
        case WaitSpec::Kind::Frame: return true;
        case WaitSpec::Kind::Scaled: return time_.time + 1e-9 >= w.until;
        case WaitSpec::Kind::Realtime: return time_.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitSpec::Kind::Until: return !w.predicate || w.predicate();
        case WaitSpec::Kind::Operation: return !w.operation || w.operation->isDone;
        case WaitSpec::Kind::Child: break;
    }
    return true;
}

void World::RunRoutines() {
    // The count is fixed up front: routines started during this pass have had their first run
    // already and wait for the next pass.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || !s->handle || s->executing) continue;
        auto host = s->host.lock();
        // Only the host's existence is tested here, not whether it is active.
        if (!host || !host->ptr) {
            s->Stop();
            continue;
        }
        if (WaitOver(*s)) Resume(*s);
    }
    // Executing entries stay, since a Resume further up the stack still uses their state.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return (s->done || s->stopped) && !s->executing; });
}

}  // namespace ft
