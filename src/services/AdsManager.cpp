#include "services/AdsManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

void AdsManager::Awake() {
    // The first service lives for the whole run; a second one (a reloaded start-up scene) steps aside.
    if (Instance && Instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdsManager::ShowInterstitial() {
    ++interstitialsRequested;
    Log("Ads: interstitial requested");
}

void AdsManager::ShowBanner() {
    bannerShown = true;
    Log("Ads: banner shown");
}

void AdsManager::HideBanner() {
    bannerShown = false;
    Log("Ads: banner hidden");
}

void AdsManager::ShowRewardedVideo(int index) {
    ++rewardedRequested;
    Log("Ads: rewarded video " + std::to_string(index) + " requested");
}

}  // namespace ft
