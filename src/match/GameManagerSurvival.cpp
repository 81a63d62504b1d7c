/*
 * Gives the survival voice, advert and button calls empty bodies, so calling them has no effect.
 */
#include "match/GameManager.h"

namespace ft {

void GameManager::PlaySurvivalVoices() {}
void GameManager::PlayVoiceCall() {}
void GameManager::ShowAds() {}
void GameManager::ShowAds1() {}
void GameManager::ButtonsAnim() {}
void GameManager::OnSpeach() {}

}  // namespace ft
