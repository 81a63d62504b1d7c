/*
 * Steps the particle system by hand each frame, using the real time elapsed since the previous
 * frame.
 */
#include "presentation/cutscenes/IgnoreTmeScale.h"

#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

void IgnoreTmeScale::Awake() { ps = GetComponent<ParticleSystem>(); }

// Seeds the clock: from 0, a game already up for 30 s would make the first step 30 s long.
void IgnoreTmeScale::Start() { lastTime = static_cast<float>(time().realtimeSinceStartup); }

void IgnoreTmeScale::Update() {
    const float now = static_cast<float>(time().realtimeSinceStartup);
    // Frames at 12.00 s and 12.02 s advance the effect by 0.02 s.
    if (ps) ps->Simulate(now - lastTime, true, false);
    lastTime = now;
}

}  // namespace ft
