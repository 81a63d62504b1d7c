// Level-based missions: the enemy counter, the level's data and the level timer.
#include "match/GameManager.h"

namespace ft {

void GameManager::SetEnemyCounter() {}
void GameManager::SetLevelData() {}
void GameManager::StartTimer() {}
void GameManager::UpdateObjective() {}

}  // namespace ft
