#include "platform/engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace ft {

namespace {
// Long advances (Simulate of several seconds) are cut into steps this long, so particles born
// early in the advance age and die within it.
constexpr float kMaxStep = 0.02f;
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
    s_.played = false;
}

void ParticleSystem::Update() {
    if (!s_.playing && s_.ages.empty()) return;
    if (s_.paused) return;
    float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
    Advance(dt * simulationSpeed);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    std::vector<ParticleSystem*> out;
    if (withChildren)
        gameObject().GetComponentsInChildren<ParticleSystem>(out, true);
    else
        out.push_back(const_cast<ParticleSystem*>(this));
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* ps : Family(withChildren)) {
        if (ps->s_.paused) {
            ps->s_.paused = false;  // resume where it was
            continue;
        }
        if (ps->s_.playing) continue;
        ps->s_.playing = true;
        ps->s_.played = true;
        ps->s_.emitting = true;
        ps->s_.playbackTime = 0;
        ps->s_.pastDelay = false;
        ps->s_.carry = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (auto* ps : Family(withChildren)) {
        ps->s_.playing = false;
        ps->s_.paused = false;
        ps->s_.emitting = false;
        ps->s_.playbackTime = 0;
        ps->s_.pastDelay = false;
        if (clear) ps->s_.ages.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->s_.paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->s_.ages.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (auto* ps : Family(withChildren)) {
        if (restart) {
            ps->s_.ages.clear();
            ps->s_.playing = false;
            ps->s_.paused = false;
            ps->s_.played = false;
        }
        // One that has not played yet starts, as it would have when played; a finished one
        // stays finished, so driving a one-shot by hand does not replay it for ever.
        if (!ps->s_.playing && !ps->s_.paused && !ps->s_.played) ps->Play(false);
        ps->s_.paused = false;
        if (t > 0) ps->Advance(t * ps->simulationSpeed);
        ps->s_.paused = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* ps : Family(withChildren))
        if (ps->s_.playing || !ps->s_.ages.empty()) return true;
    return false;
}

void ParticleSystem::Advance(float dt) {
    if (!(dt > 0)) return;  // also rejects NaN
    while (dt > 0) {
        float h = std::min(dt, kMaxStep);
        Step(h);
        dt -= h;
    }
}

void ParticleSystem::Step(float dt) {
    float life = std::max(startLifetime, 0.0f);
    for (auto& a : s_.ages) a += dt;
    s_.ages.erase(std::remove_if(s_.ages.begin(), s_.ages.end(), [life](float a) { return a >= life; }), s_.ages.end());

    // Emission, cycle by cycle: a step that crosses the end of a looping cycle emits the rest
    // of its time into the next one, so no particle is lost at the seam.
    float cycle = std::max(duration, 0.001f);
    float remaining = dt;
    while (remaining > 0 && s_.playing && s_.emitting) {
        float windowStart = s_.pastDelay ? 0.0f : std::max(startDelay, 0.0f);  // delay: first cycle only
        float windowEnd = windowStart + cycle;
        float before = s_.playbackTime;
        float after = std::min(before + remaining, windowEnd);
        float active = after - std::max(before, windowStart);
        if (active > 0 && emission.enabled && emission.rateOverTime > 0) {
            s_.carry += static_cast<double>(emission.rateOverTime) * active;
            int n = static_cast<int>(std::floor(s_.carry + 1e-6));
            s_.carry = std::max(0.0, s_.carry - n);
            Spawn(n);
        }
        remaining -= after - before;
        s_.playbackTime = after;
        if (after < windowEnd) break;
        if (loop) {
            s_.playbackTime = 0;
            s_.pastDelay = true;
        } else {
            s_.emitting = false;
        }
    }
    // A finished play ends once its last particle has died.
    if (s_.playing && !s_.emitting && s_.ages.empty()) {
        s_.playing = false;
        s_.playbackTime = 0;
        s_.pastDelay = false;
    }
}

void ParticleSystem::Spawn(int count) {
    int room = std::max(maxParticles, 0) - static_cast<int>(s_.ages.size());
    int n = std::min(count, room);
    if (n <= 0) return;
    s_.ages.insert(s_.ages.end(), static_cast<size_t>(n), 0.0f);
    s_.totalEmitted += n;
}

}  // namespace ft
