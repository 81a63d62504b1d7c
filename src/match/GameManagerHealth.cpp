/*
 * Gives the health, injection and ammunition calls empty bodies: damage, healing and spending
 * change nothing, and GetInjection reports 0 whatever SetInjection was given.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::ReducePlayerHealth(float damage) {}
void GameManager::WarningOff() {}
void GameManager::ClickHealthHeal() {}
void GameManager::RefillPlayerHealth() {}
void GameManager::SetInjection(int injectionAmount) {}
int GameManager::GetInjection() { return 0; }
void GameManager::DeductInjection(int injectionAmount) {}
void GameManager::playInjectionSound() {}
void GameManager::UpdateGrenadeAmmo() {}
void GameManager::UpdateSwordAmmo() {}
void GameManager::UpdateArrowAmmo() {}

}  // namespace ft
