/*
 * Carries coroutine frames from creation to their end and turns each co_await into a WaitSpec in
 * the waiting coroutine's promise. A frame belongs to its Routine until release() hands it on, and
 * a RoutineState destroys the frame it holds. Stopping runs from a parent down through the child
 * it waits for.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/World.h"

namespace ft {

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if something does, the routine ends and the frame goes on.
    if (state && state->world) state->world->log().LogError("A timed routine ended with an exception: " + state->name);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Moving onto itself would destroy the frame and keep a dead handle.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

// Returning false resumes the parent at once; true leaves it suspended.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* ps = parent.promise().state;
    // With no world to start it on, the child's frame has no other owner left, so it is destroyed
    // here.
    if (!ps || !ps->world) {
        child.destroy();
        return false;
    }
    started = ps->world->StartChildRoutine(*ps, child);
    child = {};
    if (!started || started->done || started->stopped) return false;  // finished at once: go on
    auto& w = parent.promise().wait;
    // A fresh spec drops the predicate or operation of an earlier wait.
    w = WaitSpec{};
    w.kind = WaitSpec::Kind::Child;
    w.child = started;
    ps->suspendedFrame = ps->world->time().frameCount;
    return true;
}

bool RoutineHandle::running() const {
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

void RoutineState::Stop() {
    if (stopped || done) return;
    stopped = true;
    if (handle) {
        auto& w = handle.promise().wait;
        // The wait lives inside the frame, so the child must be stopped before DestroyFrame.
        if (w.kind == WaitSpec::Kind::Child && w.child) w.child->Stop();
    }
    // Destroying a coroutine that is not suspended is undefined, so a running one is only flagged
    // here.
    if (!executing) DestroyFrame();
}

void RoutineState::DestroyFrame() {
    if (handle) {
        Routine::Handle h = handle;
        // Cleared first: destructors of the frame's locals may call back into Stop.
        handle = {};
        h.destroy();
    }
}

RoutineState::~RoutineState() { DestroyFrame(); }

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    RoutineState* s = p.state;
    WaitSpec w = std::move(spec);
    if (s && s->world) {
        const Time& t = s->world->time();
        // The length becomes a moment here: Wait(0.5f) awaited at time 12 gives 12.5.
        if (w.kind == WaitSpec::Kind::Scaled) w.until += t.time;
        if (w.kind == WaitSpec::Kind::Realtime) w.until += t.realtimeSinceStartup;
        s->suspendedFrame = t.frameCount;
    }
    p.wait = std::move(w);
}

WaitAwaiter Wait(float seconds) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Scaled;
    w.until = seconds;
    return {std::move(w)};
}

WaitAwaiter WaitRealtime(float seconds) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Realtime;
    w.until = seconds;
    return {std::move(w)};
}

WaitAwaiter NextFrame() {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Frame;
    return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Operation;
    w.operation = std::move(operation);
    return {std::move(w)};
}

}  // namespace ft
