#include "services/ads/RewardedVideoButton.h"

#include <string>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/GunSelectionManager.h"
#include "services/ads/AdsManager.h"

namespace ft {

void RewardedVideoButton::ShowRewardedVideo() {
    // The first button component on the object asks, whichever one was pressed.
    RewardedVideoButton* first = gameObject().GetComponent<RewardedVideoButton>();
    if (AdsManager::Instance) AdsManager::Instance->ShowRewardedVideo(first ? first : this);
}

void RewardedVideoButton::RewardAfterAd() {
    ProfileStore& p = profile();
    switch (Index) {
        case 0: p.SetInt(keys::Gun(17), 1); break;
        case 1:
            if (gunScript) gunScript->unlockGunForSpecific();
            break;
        case 2: p.SetInt(keys::Gun(19), 1); break;
        case 3: p.SetInt(keys::Gun(20), 1); break;
        case 4:
            if (GameManager::instance) GameManager::instance->ClickHealthHeal();
            break;
        case 5: {
            p.AddInt(keys::Coins, economy::kVideoCoins);
            SetText(coinsText, p.GetInt(keys::Coins));
            break;
        }
        default: Log("RewardAfterAd: no reward for index " + std::to_string(Index)); return;
    }
    if (onRewardGranted) onRewardGranted();
}

}  // namespace ft
