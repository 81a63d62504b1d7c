/*
 * Accepts the calls for kills, points, headshots and rewards without acting on them, so no score,
 * streak or coin total changes and CheckTDMScore ends no match.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::AddKillStreak() {}
void GameManager::AddPlayerKill() {}
void GameManager::AddPlayerPoints() {}
void GameManager::AddEnemyPoints() {}
void GameManager::PlayerDeathAddEnemyPoints() {}
void GameManager::CheckTDMScore() {}
void GameManager::AddHeadshots() {}
void GameManager::AddHeadshotsLevelBased() {}
void GameManager::DisableHeadShotEffect() {}
void GameManager::FinalHeadShot() {}
void GameManager::AddKillToProfileStore() {}
void GameManager::AddHeadshotsToProfileStore() {}
void GameManager::EnemyKilledReward() {}
void GameManager::BossKilledReward() {}
void GameManager::ShowRank() {}
void GameManager::AddKillCoins() {}

}  // namespace ft
