/*
 * Accepts the voice-over triggers and panel routines without playing or showing anything, and
 * without a wait in the routines.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::TriggerAtStartVO() {}
void GameManager::TriggerAtGrenadeVO() {}
void GameManager::TriggerAtSwordVO() {}
void GameManager::TriggerAtArrowVO() {}
void GameManager::TriggerAtSurpriceVo() {}
void GameManager::TriggerAtReloadVo() {}
void GameManager::TriggerAtEnemyDieVo() {}
void GameManager::VoiceOvers() {}
Routine GameManager::InGamePanel() { co_return; }
Routine GameManager::InGamePanelGold() { co_return; }
Routine GameManager::InGamePanelArrow() { co_return; }
Routine GameManager::InGamePanelSword() { co_return; }
Routine GameManager::InGamePanelNewEnemy() { co_return; }
Routine GameManager::InGamePanelDeathSparrow() { co_return; }
// The string is taken by value because a coroutine can outlive its caller's argument, which would
// leave a reference dangling.
Routine GameManager::Typer(std::string instruction) { co_return; }

}  // namespace ft
