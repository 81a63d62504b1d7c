// Tween: moves, turns and scales objects over time with ease curves, delays and loops, as a
// world system that advances once per frame after the components' Update.
//
// Usage (chained settings on the handle a start call returns):
//   auto& tweens = world.System<TweenSystem>();
//   tweens.MoveLocal(panel, {0, 40, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
//   tweens.ScaleFrom(badge, Vector3::zero(), 0.3f).SetIgnoreTimeScale(true).OnComplete([]{ ... });
//   tweens.Kill(panel);                     // every tween of the object, no OnComplete
//
// Starting a tween
//   Move(obj, to, s) / MoveLocal(obj, to, s)        position to a target (world / local space)
//   Rotate(obj, euler, s) / RotateLocal(obj, euler, s)  Euler angles to a target
//   RotateAxis(obj, axis, degrees, s, local)        one Euler angle to a target, others kept
//   Scale(obj, to, s)                               local scale to a target
//   ScaleFrom(obj, from, s)                         jumps to `from` at once, animates back to
//                                                   the scale the object had
//   Value(owner, from, to, s, fn)                   calls fn(value) every frame; ends with owner
// Settings on the returned Tween (each returns the Tween for chaining)
//   SetEase(Ease)                 curve (Linear when not set)
//   SetLoops(count, LoopType)     cycles in all (-1 forever, 0 or 1 once); Restart jumps back,
//                                 Yoyo runs back and forth, Incremental adds the change each cycle
//   SetLoopType(LoopType)         a scene loop kind: Once plays once, any other repeats forever
//   SetDelay(seconds)             wait before starting, in the tween's own time
//   SetIgnoreTimeScale(bool)      run in real time, so it plays while the game is paused
//   SetSpeed(unitsPerSecond)      take the duration from the distance (degrees for rotations)
//   OnComplete(fn)                once, when the last cycle ends (never for endless loops)
//   Pause() / Resume() / Kill(complete) / Complete() / isActive()
// Stopping
//   Kill(tween[, complete]), Kill(obj[, complete]), KillAll(), IsTweening(obj), CountOf(obj)
//
// Rules
//   - A tween starts advancing in the frame after it was created; start values (except for
//     ScaleFrom) are read when its delay has run out, so a tween queued behind another one
//     on the same object continues from where the first left it.
//   - The last frame of each cycle lands exactly on the target.
//   - Rotations interpolate the Euler numbers themselves, so a turn "to 360" spins a full turn.
//   - A tween whose object is destroyed ends silently: no further writes, no OnComplete.
//   - Tweens keep running on inactive objects; a scene change ends those of destroyed objects.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class World;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Once: no repeat. Restart: each cycle starts from the start value again. Yoyo: every other
// cycle runs backwards. Incremental: each cycle continues from where the last ended.
enum class LoopType { Once, Restart, Yoyo, Incremental };

enum class Axis { X, Y, Z };

// The ease curve at t in 0..1 (0 at 0, 1 at 1; Back and Elastic overshoot in between).
float EaseValue(Ease ease, float t);
// "x", "Y", "z" ... (case-insensitive); false for anything else.
bool ParseAxis(const std::string& name, Axis& axis);

class TweenSystem;

// A handle to a running tween. Cheap to copy; every call on a finished or killed tween does
// nothing, so a stored handle is always safe to use.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetLoopType(LoopType type);
    Tween& SetDelay(float seconds);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetSpeed(float unitsPerSecond);  // <= 0 keeps the given duration
    Tween& OnComplete(std::function<void()> fn);
    Tween& Pause();
    Tween& Resume();

    void Kill(bool complete = false);  // complete: jump to the end and fire OnComplete
    void Complete() { Kill(true); }
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isPaused() const;
    [[nodiscard]] uint64_t id() const { return id_; }
    explicit operator bool() const { return isActive(); }

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world) : world_(&world) {}

    // --- starting -----------------------------------------------------------------------------
    Tween Move(GameObject& target, Vector3 to, float duration);
    Tween MoveLocal(GameObject& target, Vector3 to, float duration);
    Tween Rotate(GameObject& target, Vector3 toEuler, float duration);
    Tween RotateLocal(GameObject& target, Vector3 toEuler, float duration);
    Tween RotateAxis(GameObject& target, Axis axis, float toDegrees, float duration, bool local = false);
    Tween Scale(GameObject& target, Vector3 to, float duration);
    Tween ScaleFrom(GameObject& target, Vector3 from, float duration);
    Tween Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue);

    // --- stopping -----------------------------------------------------------------------------
    bool Kill(const Tween& tween, bool complete = false);
    int Kill(const GameObject& target, bool complete = false);  // returns how many ended
    void KillAll();
    [[nodiscard]] bool IsTweening(const GameObject& target) const;
    [[nodiscard]] int CountOf(const GameObject& target) const;
    [[nodiscard]] size_t activeCount() const;

    // --- frame hook ---------------------------------------------------------------------------
    void Update(float dt, float unscaledDt) override;

private:
    friend class Tween;
    enum class Kind { Move, MoveLocal, Rotate, RotateLocal, RotateAxis, Scale, Value };
    struct Record {
        uint64_t id = 0;
        Kind kind = Kind::Move;
        Ref<GameObject> target;
        bool hasTarget = false;  // a Value tween may have no owner
        Axis axis = Axis::X;
        bool local = false;  // RotateAxis: in local Euler angles
        Vector3 from, to;  // start and end of the current run (x only for Value/RotateAxis)
        bool fromFixed = false;  // ScaleFrom: the start is given, not read
        bool started = false;
        float duration = 0;
        float speed = 0;
        float delay = 0;
        double elapsed = 0;  // into the current cycle
        double delayed = 0;
        int loops = 1;  // cycles in all; -1 forever
        int cycle = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Linear;
        bool ignoreTimeScale = false;
        bool paused = false;
        bool dead = false;
        int createdFrame = 0;
        std::function<void()> onComplete;
        std::function<void(float)> onValue;
    };

    Tween Start(Kind kind, GameObject* target, Vector3 to, float duration);
    Record* FindRecord(uint64_t id);
    const Record* FindRecord(uint64_t id) const;
    bool TargetGone(const Record& r) const;
    Vector3 Read(const Record& r) const;
    void Write(Record& r, Vector3 value);
    void Begin(Record& r);
    void Apply(Record& r, float eased);
    void Finish(Record& r, bool fireComplete);
    void Sweep();

    World* world_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Record>> tweens_;  // stable addresses while callbacks add more
    int updating_ = 0;  // callbacks may start or kill tweens while the list is walked
};

// Shorthand for the world's tween system.
TweenSystem& Tweens(World& world);

}  // namespace ft
