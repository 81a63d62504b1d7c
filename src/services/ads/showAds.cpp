/*
 * Each enabling schedules one delayed call, which hides the notice and sets normal time scale even
 * when there is no ad manager to ask.
 */
#include "services/ads/showAds.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/ads/AdsManager.h"

namespace ft {

void showAds::OnEnable() {
    Invoke("adsComing", 3.0f, [this] { adsComing(); });
}

void showAds::adsComing() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
    gameObject().SetActive(false);
    time().timeScale = 1.0f;
}

}  // namespace ft
