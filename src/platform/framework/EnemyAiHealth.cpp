#include "platform/framework/EnemyAiHealth.h"

namespace ft {

void EnemyAiHealth::ApplyDamage(float damage) {}
void EnemyAiHealth::Die() {}

}  // namespace ft
