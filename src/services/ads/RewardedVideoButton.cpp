#include "services/ads/RewardedVideoButton.h"

#include <string>

#include "match/GameManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/GunSelectionManager.h"
#include "services/ads/AdsManager.h"

namespace ft {

int RewardedVideoButton::CoinVideoMinutesLeft() const {
    const std::string at = profile().GetString(keys::CoinVideoAt);
    if (at.empty()) return 0;
    const std::optional<DateTime> last = DateTime::TryParse(at);
    if (!last) return 0;  // an unreadable time owes the player nothing more than a video now
    const int64_t since = SecondsBetween(clock().Now(), *last);
    const int64_t wait = int64_t{economy::kVideoCoinsWaitMinutes} * 60;
    if (since < 0 || since >= wait) return 0;  // a clock set back does not lock the button for good
    return static_cast<int>((wait - since + 59) / 60);
}

void RewardedVideoButton::ShowRewardedVideo() {
    if (Index == 5) {
        if (const int left = CoinVideoMinutesLeft()) {
            // No video for nothing: say when the coins come again.
            SetText(waitText, "Free coins again in " + std::to_string(left) + (left == 1 ? " minute" : " minutes"));
            return;
        }
        SetText(waitText, "Free coins: " + std::to_string(economy::kVideoCoins) + " for a video watched to its end, every " +
                              std::to_string(economy::kVideoCoinsWaitMinutes) + " minutes");
    }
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
            if (CoinVideoMinutesLeft() > 0) return;  // a second video that was already playing
            p.SetString(keys::CoinVideoAt, clock().Now().ToString());
            p.AddInt(keys::Coins, economy::kVideoCoins);
            SetText(coinsText, p.GetInt(keys::Coins));
            break;
        }
        default: Log("RewardAfterAd: no reward for index " + std::to_string(Index)); return;
    }
    if (onRewardGranted) onRewardGranted();
}

}  // namespace ft
