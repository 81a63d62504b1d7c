/*
 * Gives the team-deathmatch ending and respawn calls empty bodies; the two routines end without a
 * wait.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::TDMWin() {}
void GameManager::TDMLose() {}
Routine GameManager::FadeOn() { co_return; }
void GameManager::onEndDance() {}
Routine GameManager::TimerVictoryBand() { co_return; }
void GameManager::TDMLosePanelOn() {}
void GameManager::ResetAllWeaponsTDM() {}
void GameManager::RespawnSound() {}

}  // namespace ft
