#include "platform/framework/EnemyAiHealth.h"

#include "platform/framework/GameHooks.h"
#include "platform/store/ProfileStore.h"

namespace ft {

void EnemyAiHealth::ApplyDamage(float damage) {
    if (dead) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) Die();
}

void EnemyAiHealth::Die() {
    if (dead) return;
    dead = true;
    for (auto& handler : onDeath)
        if (handler) handler(*this);
    ReportKill();
    Destroy(&gameObject(), destroyDelay);
}

// These soldiers are not part of the level's roster: the match leaves its enemy counter alone.
void EnemyAiHealth::ReportKill() {
    if (KillHooks* match = Hooks(world()).kills()) match->RosterlessSoldierKilled();
}

}  // namespace ft
