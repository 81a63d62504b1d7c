// Routine: a timed routine, written as a C++20 coroutine.
//
//   Routine Blink(Ref<GameObject> o) { o->SetActive(false); co_await Wait(0.5f); o->SetActive(true); }
//   StartRoutine(Blink(obj));
//
// Calling the function only creates the routine; StartRoutine on a component runs it at once up
// to its first wait. Awaitables: Wait (scaled seconds), WaitRealtime, NextFrame, WaitUntil,
// another Routine (started on the same host, awaited to its end) and a scene-load operation.
// A routine belongs to its host component: deactivating or destroying the host's object stops
// it; disabling only the component does not.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace ft {

class World;
class Component;
struct Life;
class AsyncOperation;
struct RoutineState;

struct WaitSpec {
    enum class Kind { None, Scaled, Realtime, Frame, Until, Child, Operation };
    Kind kind = Kind::None;
    double until = 0;  // Scaled / Realtime: resume at or after this time
    std::function<bool()> predicate;  // Until
    std::shared_ptr<RoutineState> child;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set when started
        WaitSpec wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from inside another starts it on the same host and waits for its end.
    struct ChildAwaiter {
        Handle child;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release(), nullptr}; }

private:
    Handle handle_{};
};

// Handle to a running routine, for StopRoutine. Stale handles are harmless.
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool running() const;
};

struct RoutineState {
    Routine::Handle handle{};
    World* world = nullptr;
    std::weak_ptr<Life> host;  // the host component
    Component* hostPtr = nullptr;  // valid while host is alive
    std::string name;  // for diagnostics
    int suspendedFrame = 0;
    bool done = false;
    bool stopped = false;
    bool executing = false;
    uint64_t order = 0;

    void Stop();  // safe from inside the routine itself
    void DestroyFrame();
    ~RoutineState();
};

// --- awaitables -------------------------------------------------------------------------------
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);  // scaled game time; stands still at time scale 0
WaitAwaiter WaitRealtime(float seconds);  // real time; runs on while play is frozen
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);  // a background scene load

}  // namespace ft
