/*
 * Finds the spawn-point colliders within radius and keeps their objects in one list, filled on
 * Start and again on each call. The returned reference is to that list, so copy it to keep a
 * result past the next call.
 */
#include "match/spawning/EnemySpawningPointDetector.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"

namespace ft {

void EnemySpawningPointDetector::Start() { GetEnemiesSpawningPoints(); }

const std::vector<Ref<GameObject>>& EnemySpawningPointDetector::GetEnemiesSpawningPoints() {
    surroundingEnemies.clear();
    for (Collider* c : Physics::OverlapSphere(world(), transform().position(), radius, layers::Bit(kSpawnPointLayer)))
        surroundingEnemies.emplace_back(&c->gameObject());
    return surroundingEnemies;
}

}  // namespace ft
