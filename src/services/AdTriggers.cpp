/*
 * Passes scene events and button presses on to the shared AdsManager, and skips the ad call when
 * there is none. showAds works on a delay, ShowAdAfter checks once at start, and DemoCalls
 * forwards directly.
 */
#include "services/AdTriggers.h"

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"

namespace ft {

void showAds::OnEnable() {
    Invoke("adsComing", 3.0f, [this] { adsComing(); });
}

void showAds::adsComing() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
    // Hiding the notice and restoring normal speed do not depend on an ad having been shown.
    gameObject().SetActive(false);
    time().timeScale = 1.0f;
}

void ShowAdAfter::Start() {
    if (!GameManager::instance || GameManager::instance->totalKilledEnemies != 10) return;
    log().LogError("ShowingAds");
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

void DemoCalls::ShowBanner() {
    if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
}
void DemoCalls::HideBanner() {
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}
void DemoCalls::ShowInterstitial() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}
void DemoCalls::LoadNextScene() { LoadScene(1); }
void DemoCalls::LoadPrevScene() { LoadScene(0); }

}  // namespace ft
