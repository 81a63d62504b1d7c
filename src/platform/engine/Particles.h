// ParticleSystem: an emitter that really emits and ages its particles, so a play, a burst or a
// stop can be checked by counting. Headless nothing is drawn; each particle is only its age.
//
//   Play(withChildren)           start (or resume from a pause); restarts a stopped system
//   Stop(withChildren, clear)    stop emitting; live particles die out unless clear
//   Pause(withChildren)          freeze emission and ageing
//   Clear(withChildren)          remove every live particle
//   Emit(count)                  add count particles at once (playing or not)
//   Simulate(t, withChildren, restart)  advance by t seconds now and leave the system paused,
//                                so a caller that drives it by hand (real time) is not doubled;
//                                it starts a system that has not played yet, carries on one that
//                                is playing, and leaves a finished one finished unless restart
//   isPlaying / isPaused / isStopped / isEmitting / particleCount / IsAlive(withChildren)
//
// "Children" are the particle systems on the objects below this one, inactive ones included.
// A playing system advances by the frame's scaled time (real time with useUnscaledTime) times
// simulationSpeed. A playing system that does not loop stops emitting after duration and
// stops playing once its last particle dies. playOnAwake plays each time the object is enabled;
// deactivating the object stops the system and clears its particles.
#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace ft {

class ParticleSystem : public Component {
    FT_COMPONENT(ParticleSystem)
public:
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second while emitting
    };

    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;  // seconds before the first particle of a play
    float startLifetime = 5.0f;  // seconds each particle lives
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    Emission emission;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Simulate(float t, bool withChildren = true, bool restart = false);

    [[nodiscard]] bool isPlaying() const { return s_.playing && !s_.paused; }
    [[nodiscard]] bool isPaused() const { return s_.paused; }
    [[nodiscard]] bool isStopped() const { return !s_.playing && !s_.paused && s_.ages.empty(); }
    [[nodiscard]] bool isEmitting() const { return s_.playing && s_.emitting && !s_.paused; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(s_.ages.size()); }
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    [[nodiscard]] float playbackTime() const { return s_.playbackTime; }  // into the current cycle
    [[nodiscard]] int totalEmitted() const { return s_.totalEmitted; }  // since construction

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Advance(float dt);
    void Step(float dt);
    void Spawn(int count);

    // Play state; a copy (Instantiate) starts fresh, with no particles of the original's.
    struct State {
        std::vector<float> ages;
        bool playing = false;
        bool paused = false;
        bool emitting = false;
        float playbackTime = 0;  // includes the start delay on the first cycle
        bool pastDelay = false;
        bool played = false;  // a play began since the object was last enabled
        double carry = 0;  // fraction of a particle owed by the emission rate
        int totalEmitted = 0;
        State() = default;
        State(const State&) {}
        // Reused storage (see Component::AssignFrom) starts afresh too, keeping its room for ages.
        State& operator=(const State&) {
            ages.clear();
            playing = paused = emitting = pastDelay = played = false;
            playbackTime = 0;
            carry = 0;
            totalEmitted = 0;
            return *this;
        }
    };
    State s_;
};

}  // namespace ft
