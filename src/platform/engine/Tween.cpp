/*
 * Animates object transforms and plain floats over time, with easing, delays, loops and completion
 * callbacks. Start stores a record and returns a handle that finds it again by id, so calls on a
 * handle whose tween has ended do nothing. Update spends each frame's time on the delay first,
 * lets Begin settle the end points, then writes eased values cycle by cycle through Apply and
 * Write. Ended records are only marked dead, and Sweep removes them when no Update is walking the
 * list, which lets callbacks start and kill tweens freely.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ft {

// --- ease curves ----------------------------------------------------------------------------------

namespace {

// Four parabolas that meet at height 1. Since d * d equals n, the first reaches 1 at t = 1 / d;
// there the second gives 0.25 + 0.75, also 1. The added constants are the low points of the
// bounces.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// The result may leave the range 0 to 1 between the ends: InBack at 0.5 gives about -0.088.
// Callers must therefore not clamp it.
float EaseValue(Ease ease, float t) {
    using Mathf::PI;
    // Besides bounding the curve, this keeps the square roots of the circular eases from going
    // negative.
    t = Mathf::Clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    const float c4 = 2 * PI / 3, c5 = 2 * PI / 4.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
        // The bare power would start at 2^-10, about 0.001, so the end is returned exactly. The
        // other exponential and elastic cases pin their ends for the same reason.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a bounce at double speed and half height: t = 0.25 takes OutBounce(0.5) =
        // 0.765625 and gives about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Accepts a single letter in either case; on false, axis is left as it was.
bool ParseAxis(const std::string& name, Axis& axis) {
    if (name.size() != 1) return false;
    // tolower is undefined for negative char values, hence the cast.
    switch (std::tolower(static_cast<unsigned char>(name[0]))) {
        case 'x': axis = Axis::X; return true;
        case 'y': axis = Axis::Y; return true;
        case 'z': axis = Axis::Z; return true;
        default: return false;
    }
}

// --- handle ---------------------------------------------------------------------------------------

namespace {
float& AxisOf(Vector3& v, Axis a) { return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z); }
}  // namespace

// Returns from the calling setter when the handle is empty or its tween has ended, so a chain of
// calls goes on without effect. The record is looked up anew each time because it may have been
// swept since.
#define FT_TWEEN_RECORD(r)                                  \
    auto* r = system_ ? system_->FindRecord(id_) : nullptr; \
    if (!r) return *this

Tween& Tween::SetEase(Ease ease) {
    FT_TWEEN_RECORD(r);
    r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    FT_TWEEN_RECORD(r);
    // Once wins over the count, so SetLoops(5, Once) plays one cycle. It is stored as Restart with
    // one loop, and any negative count becomes -1, endless.
    if (type == LoopType::Once || count == 0) count = 1;
    r->loops = count < 0 ? -1 : count;
    r->loopType = type == LoopType::Once ? LoopType::Restart : type;
    return *this;
}

// Any type but Once makes the tween endless, so calling this after SetLoops(3, Yoyo) discards the
// 3.
Tween& Tween::SetLoopType(LoopType type) { return SetLoops(type == LoopType::Once ? 1 : -1, type); }

Tween& Tween::SetDelay(float seconds) {
    FT_TWEEN_RECORD(r);
    r->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    FT_TWEEN_RECORD(r);
    r->ignoreTimeScale = ignore;
    return *this;
}

// Takes effect in Begin, where the distance is first known, and replaces the duration there.
// Setting it on a tween that has begun changes nothing, and zero or less keeps the given duration.
Tween& Tween::SetSpeed(float unitsPerSecond) {
    FT_TWEEN_RECORD(r);
    r->speed = std::isfinite(unitsPerSecond) ? unitsPerSecond : 0.0f;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    FT_TWEEN_RECORD(r);
    r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    FT_TWEEN_RECORD(r);
    r->paused = true;
    return *this;
}

Tween& Tween::Resume() {
    FT_TWEEN_RECORD(r);
    r->paused = false;
    return *this;
}

#undef FT_TWEEN_RECORD

void Tween::Kill(bool complete) {
    if (system_) system_->Kill(*this, complete);
}

bool Tween::isActive() const { return system_ && system_->FindRecord(id_); }

bool Tween::isPaused() const {
    auto* r = system_ ? system_->FindRecord(id_) : nullptr;
    return r && r->paused;
}

// --- system ---------------------------------------------------------------------------------------

Tween TweenSystem::Start(Kind kind, GameObject* target, Vector3 to, float duration) {
    // Held by pointer so that the record keeps its address when tweens_ grows.
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    r->kind = kind;
    r->target = target;
    // Tells a target that has since gone from a tween that never had one, as Value allows.
    r->hasTarget = target != nullptr;
    r->to = to;
    if (!std::isfinite(duration) || duration < 0) {
        world_->log().LogWarning("Tween: duration " + std::to_string(duration) + " is not a length of time; using 0");
        duration = 0;
    }
    r->duration = duration;
    r->createdFrame = world_->time().frameCount;
    Tween handle(this, r->id);
    tweens_.push_back(std::move(r));
    return handle;
}

Tween TweenSystem::Move(GameObject& target, Vector3 to, float duration) { return Start(Kind::Move, &target, to, duration); }
Tween TweenSystem::MoveLocal(GameObject& target, Vector3 to, float duration) {
    return Start(Kind::MoveLocal, &target, to, duration);
}
Tween TweenSystem::Rotate(GameObject& target, Vector3 toEuler, float duration) {
    return Start(Kind::Rotate, &target, toEuler, duration);
}
Tween TweenSystem::RotateLocal(GameObject& target, Vector3 toEuler, float duration) {
    return Start(Kind::RotateLocal, &target, toEuler, duration);
}

Tween TweenSystem::RotateAxis(GameObject& target, Axis axis, float toDegrees, float duration, bool local) {
    // The angle travels in x whatever the axis. For Axis::Y and 90 degrees on an object at (10,
    // 20, 30), Begin turns (90, 0, 0) into (10, 90, 30).
    Tween t = Start(Kind::RotateAxis, &target, {toDegrees, 0, 0}, duration);
    Record* r = FindRecord(t.id());
    r->axis = axis;
    r->local = local;
    return t;
}

Tween TweenSystem::Scale(GameObject& target, Vector3 to, float duration) { return Start(Kind::Scale, &target, to, duration); }

Tween TweenSystem::ScaleFrom(GameObject& target, Vector3 from, float duration) {
    // The present scale becomes the end value, so it must be read before the start scale is
    // written below.
    Tween t = Start(Kind::Scale, &target, target.transform().localScale(), duration);
    Record* r = FindRecord(t.id());
    r->from = from;
    // Stops Begin from reading the start value off the transform again.
    r->fromFixed = true;
    target.transform().SetLocalScale(from);  // shows the start value from now on, delay or not
    return t;
}

Tween TweenSystem::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    // Floats are carried in x, so they share the vector arithmetic of the other kinds. Without an
    // owner the tween is not bound to any object's life.
    Tween t = Start(Kind::Value, owner, {to, 0, 0}, duration);
    Record* r = FindRecord(t.id());
    r->from = {from, 0, 0};
    r->fromFixed = true;
    r->onValue = std::move(onValue);
    return t;
}

// Skipping dead records makes a handle inactive as soon as its tween ends, even inside its own
// completion callback and before Sweep has run.
TweenSystem::Record* TweenSystem::FindRecord(uint64_t id) {
    for (auto& r : tweens_)
        if (r->id == id && !r->dead) return r.get();
    return nullptr;
}

const TweenSystem::Record* TweenSystem::FindRecord(uint64_t id) const {
    for (auto& r : tweens_)
        if (r->id == id && !r->dead) return r.get();
    return nullptr;
}

bool TweenSystem::TargetGone(const Record& r) const { return r.hasTarget && !r.target; }

bool TweenSystem::Kill(const Tween& tween, bool complete) {
    Record* r = FindRecord(tween.id());
    // The id alone is not enough: a handle of another system may carry the same number.
    if (!r || tween.system_ != this) return false;
    Finish(*r, complete);
    Sweep();
    return true;
}

int TweenSystem::Kill(const GameObject& target, bool complete) {
    int n = 0;
    // By id, since a completion callback may start new tweens on the same object.
    std::vector<uint64_t> ids;
    for (auto& r : tweens_)
        if (!r->dead && r->target.get() == &target) ids.push_back(r->id);
    // Looking each id up again passes over tweens that an earlier callback has already ended, so n
    // counts only those finished here. Tweens the callbacks start are not in the list and live on.
    for (uint64_t id : ids)
        if (Record* r = FindRecord(id)) {
            Finish(*r, complete);
            ++n;
        }
    Sweep();
    return n;
}

// Ends everything where it stands: no final value is written and no completion callback runs.
void TweenSystem::KillAll() {
    for (auto& r : tweens_) r->dead = true;
    Sweep();
}

bool TweenSystem::IsTweening(const GameObject& target) const { return CountOf(target) > 0; }

// Paused and delayed tweens count too.
int TweenSystem::CountOf(const GameObject& target) const {
    int n = 0;
    for (auto& r : tweens_) n += !r->dead && r->target.get() == &target;
    return n;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (auto& r : tweens_) n += !r->dead && !TargetGone(*r);
    return n;
}

// Needs a live target. Value tweens do not get this far, because their start is fixed when they
// are created.
Vector3 TweenSystem::Read(const Record& r) const {
    Transform& t = r.target->transform();
    switch (r.kind) {
        case Kind::Move: return t.position();
        case Kind::MoveLocal: return t.localPosition();
        case Kind::Rotate: return t.eulerAngles();
        case Kind::RotateLocal: return t.localEulerAngles();
        case Kind::RotateAxis: return r.local ? t.localEulerAngles() : t.eulerAngles();
        case Kind::Scale: return t.localScale();
        case Kind::Value: break;
    }
    return {};
}

// Runs once, after the delay, so a tween starts from where its target is then and not from where
// it was at creation.
void TweenSystem::Begin(Record& r) {
    r.started = true;
    if (r.kind == Kind::RotateAxis) {
        r.from = Read(r);
        Vector3 to = r.from;
        AxisOf(to, r.axis) = r.to.x;
        r.to = to;
    } else if (!(r.fromFixed && (r.kind == Kind::Scale || r.kind == Kind::Value))) {
        r.from = Read(r);
    }
    if (r.speed > 0) {
        Vector3 d = r.to - r.from;
        // Moving from (0, 0, 0) to (3, 4, 0) at speed 2 covers 5 units and takes 2.5 s. Rotations
        // go by the axis that changes most, so a change of (0, 90, 30) at 45 degrees per second
        // takes 2 s.
        float distance = (r.kind == Kind::Rotate || r.kind == Kind::RotateLocal || r.kind == Kind::RotateAxis)
                             ? std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)})
                             : d.magnitude();
        r.duration = distance / r.speed;
    }
}

void TweenSystem::Write(Record& r, Vector3 v) {
    if (r.kind == Kind::Value) {
        if (r.onValue) r.onValue(v.x);
        return;
    }
    Transform& t = r.target->transform();
    switch (r.kind) {
        case Kind::Move: t.SetPosition(v); break;
        case Kind::MoveLocal: t.SetLocalPosition(v); break;
        case Kind::Rotate: t.SetEulerAngles(v); break;
        case Kind::RotateLocal: t.SetLocalEulerAngles(v); break;
        case Kind::RotateAxis:
            if (r.local)
                t.SetLocalEulerAngles(v);
            else
                t.SetEulerAngles(v);
            break;
        case Kind::Scale: t.SetLocalScale(v); break;
        case Kind::Value: break;
    }
}

void TweenSystem::Apply(Record& r, float eased) {
    if (eased == 1.0f) {
        Write(r, r.to);  // land exactly, free of rounding
        return;
    }
    // Unclamped so that back and elastic curves can overshoot. Rotations are blended as plain
    // angles, so going from 10 to 370 degrees makes a full turn.
    Write(r, Vector3::LerpUnclamped(r.from, r.to, eased));
}

void TweenSystem::Finish(Record& r, bool fireComplete) {
    if (r.dead) return;
    if (fireComplete && !TargetGone(r)) {
        // A tween killed during its delay has no start value yet, and a RotateAxis one no full end
        // value.
        if (!r.started) Begin(r);
        // Where the last cycle ends: the start again for an even number of yoyo cycles.
        bool backwards = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
        // An endless yoyo has no last cycle and lands on its end value.
        Write(r, backwards ? r.from : r.to);
    }
    // Set before the callback, so killing the same tween from inside it finds no record and cannot
    // fire it twice.
    r.dead = true;
    // The target is checked again because writing a Value runs caller code, which may have
    // destroyed it.
    if (fireComplete && !TargetGone(r) && r.onComplete) {
        // Moved to a local because the callback may kill other tweens, and the Sweep that follows
        // can free this record while the callback is still running.
        auto fn = std::move(r.onComplete);
        fn();
    }
}

void TweenSystem::Sweep() {
    // Erasing during an update would shift the indices of its walk and free the record it is
    // working on. The update sweeps when it is finished.
    if (updating_ > 0) return;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Record>& r) { return r->dead; }),
                  tweens_.end());
}

void TweenSystem::Update(float dt, float unscaledDt) {
    ++updating_;
    const int frame = world_->time().frameCount;
    // Tweens started by callbacks during this walk wait for the next frame (createdFrame).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The walk goes by index because callbacks may append to tweens_ and move its storage; the
        // record itself stays put.
        Record& r = *tweens_[i];
        if (r.dead) continue;
        if (TargetGone(r)) {
            r.dead = true;  // its object is gone: end without a word
            continue;
        }
        // The frame that creates a tween adds no time to it, whether or not a callback made it.
        if (r.paused || r.createdFrame == frame) continue;
        double step = r.ignoreTimeScale ? unscaledDt : dt;
        // At time scale 0 a scaled tween stops here, before its delay advances or its start is
        // read. The negated test also catches NaN.
        if (!(step > 0)) continue;

        if (r.delayed < r.delay) {
            r.delayed += step;
            if (r.delayed < r.delay) continue;
            // With a delay of 0.5, 0.49 already waited and a step of 0.02, the tween receives
            // 0.01.
            step = r.delayed - r.delay;  // what is left of this frame goes to the tween
        }
        if (!r.started) Begin(r);

        // For an endless tween of 0.1 s, a step of 0.25 finishes two cycles and leaves 0.05, so
        // the third is drawn at t = 0.5.
        r.elapsed += step;
        // Loop until the frame's time is used: a short tween can finish several cycles per frame.
        while (!r.dead) {
            const double kLand = 1e-5;  // frames of 1/60 s add up to a hair under the duration
            bool cycleDone = r.duration <= 0 || r.elapsed >= r.duration - kLand;
            // Odd yoyo cycles run the same curve backwards: InQuad a quarter of the way back is
            // taken at 0.75 and gives 0.5625.
            bool reverse = r.loopType == LoopType::Yoyo && (r.cycle % 2 == 1);
            if (!cycleDone) {
                float t = static_cast<float>(r.elapsed / r.duration);
                float e = EaseValue(r.ease, reverse ? 1.0f - t : t);
                Apply(r, e);
                break;
            }
            Apply(r, reverse ? 0.0f : 1.0f);
            // A Value callback may have destroyed the owner; the tween then ends without its
            // completion callback.
            if (TargetGone(r)) {
                r.dead = true;
                break;
            }
            ++r.cycle;
            // Endless tweens hold -1 and skip this test.
            if (r.loops >= 0 && r.cycle >= r.loops) {
                r.dead = true;
                if (r.onComplete) {
                    auto fn = std::move(r.onComplete);
                    fn();  // may start or kill tweens: r stays valid (records are heap-held)
                }
                break;
            }
            // A cycle may count as done slightly early because of kLand, which would leave a
            // negative rest.
            double over = r.duration <= 0 ? 0.0 : std::max(0.0, r.elapsed - r.duration);
            r.elapsed = over;
            // Each cycle goes on from the last: 0 to 10 is followed by 10 to 20.
            if (r.loopType == LoopType::Incremental) {
                Vector3 change = r.to - r.from;
                r.from = r.to;
                r.to = r.to + change;
            }
            // With no duration each pass would count as done and use no time, so an endless loop
            // would never leave the while. Counted loops of zero length also take one frame per
            // cycle.
            if (r.duration <= 0) break;  // an instant endless loop advances one cycle a frame
        }
    }
    // Lowered before Sweep, which does nothing while the count is above zero.
    --updating_;
    Sweep();
}

TweenSystem& Tweens(World& world) { return world.System<TweenSystem>(); }

}  // namespace ft
