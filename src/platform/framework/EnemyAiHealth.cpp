#include "platform/framework/EnemyAiHealth.h"

#include "match/GameManager.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/ProfileKeys.h"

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
    world().Destroy(&gameObject(), destroyDelay);
}

// These soldiers are not part of the level's roster, so the enemy counter is left alone.
void EnemyAiHealth::ReportKill() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (gm->isLevelBased) {
        gm->UpdateObjective();
        gm->EnemyKilledReward();
        profile().AddInt(keys::Coins, 100);
    }
    gm->AddKillToProfileStore();
}

}  // namespace ft
