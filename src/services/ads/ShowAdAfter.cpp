/*
 * Tests the kill total once, in Start: a total of 9 or 11 asks for nothing, and a tenth kill made
 * later goes unnoticed.
 */
#include "services/ads/ShowAdAfter.h"

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/ads/AdsManager.h"

namespace ft {

void ShowAdAfter::Start() {
    if (!GameManager::instance || GameManager::instance->totalKilledEnemies != 10) return;
    log().LogError("ShowingAds");
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

}  // namespace ft
