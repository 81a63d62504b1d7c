// EnemyAiHealth: the health of the tactical-AI soldiers. Dies once when its hit points reach 0
// and reports the kill: in missions the objective hook, the kill reward and 100 coins; in every
// scene the lifetime kill total. It does not advance the level's enemy counter.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class EnemyAiHealth : public Component {
    FT_COMPONENT(EnemyAiHealth)
public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool dead = false;
    float destroyDelay = 5.0f;  // seconds the body lies before it is removed
    std::vector<std::function<void(EnemyAiHealth&)>> onDeath;

    void ApplyDamage(float damage);
    void Die();  // idempotent; reports the kill the first time

private:
    void ReportKill();
};

}  // namespace ft
