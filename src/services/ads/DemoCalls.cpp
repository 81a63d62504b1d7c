/*
 * Button handlers that pass straight to the ad manager, doing nothing while it has no instance, or
 * load a scene by fixed index, whichever scene is current.
 */
#include "services/ads/DemoCalls.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/ads/AdsManager.h"

namespace ft {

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
