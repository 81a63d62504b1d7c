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

void ParticleSystem::Update() {
    if (!playing_ && ages_.empty()) return;
    if (paused_) return;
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
        if (ps->paused_) {
            ps->paused_ = false;  // resume where it was
            continue;
        }
        if (ps->playing_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->playbackTime_ = 0;
        ps->pastDelay_ = false;
        ps->carry_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (auto* ps : Family(withChildren)) {
        ps->playing_ = false;
        ps->paused_ = false;
        ps->emitting_ = false;
        ps->playbackTime_ = 0;
        ps->pastDelay_ = false;
        if (clear) ps->ages_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->ages_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (auto* ps : Family(withChildren)) {
        if (restart) {
            ps->ages_.clear();
            ps->playing_ = false;
            ps->paused_ = false;
        }
        // A stopped system simulated from scratch plays first, as it would have when played.
        if (!ps->playing_ && !ps->paused_) {
            ps->Play(false);
        }
        ps->paused_ = false;
        if (t > 0) ps->Advance(t * ps->simulationSpeed);
        ps->paused_ = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* ps : Family(withChildren))
        if (ps->playing_ || !ps->ages_.empty()) return true;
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
    for (auto& a : ages_) a += dt;
    ages_.erase(std::remove_if(ages_.begin(), ages_.end(), [life](float a) { return a >= life; }), ages_.end());

    if (playing_ && emitting_) {
        float cycle = std::max(duration, 0.001f);
        float before = playbackTime_;
        playbackTime_ += dt;
        // The part of this step inside the emitting window: after the delay, before the end.
        float windowStart = pastDelay_ ? 0.0f : std::max(startDelay, 0.0f);
        float windowEnd = windowStart + cycle;
        float active = std::min(playbackTime_, windowEnd) - std::max(before, windowStart);
        if (active > 0 && emission.enabled && emission.rateOverTime > 0) {
            carry_ += static_cast<double>(emission.rateOverTime) * active;
            int n = static_cast<int>(std::floor(carry_ + 1e-9));
            carry_ -= n;
            Spawn(n);
        }
        if (playbackTime_ >= windowEnd) {
            if (loop) {
                playbackTime_ -= windowEnd;  // the delay only holds the first cycle back
                pastDelay_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // A finished play ends once its last particle has died.
    if (playing_ && !emitting_ && ages_.empty()) {
        playing_ = false;
        playbackTime_ = 0;
        pastDelay_ = false;
    }
}

void ParticleSystem::Spawn(int count) {
    int room = std::max(maxParticles, 0) - static_cast<int>(ages_.size());
    int n = std::min(count, room);
    if (n <= 0) return;
    ages_.insert(ages_.end(), static_cast<size_t>(n), 0.0f);
    totalEmitted_ += n;
}

}  // namespace ft
