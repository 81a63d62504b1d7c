/*
 * Refills one power's saved count, copies it to the match's counter text when a GameManager
 * exists, then requests the advert and hides its own object. An unknown index refills nothing but
 * still goes through those last two steps.
 */
#include "combat/powers/PowerDummyButtons.h"

#include <string>

#include "match/GameManager.h"
#include "platform/engine/Ui.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

void PowerDummyButtons::DummyPower(int i) {
    GameManager* gm = GameManager::instance.get();
    if (i == 1) {
        // Sets the count instead of adding to it, so 2 arrows left also become 3, not 5.
        profile().SetInt(keys::ArrowNo, 3);
        if (gm) SetText(gm->arrowLeftText, std::to_string(profile().GetInt(keys::ArrowNo)));
    } else if (i == 0) {
        profile().SetInt(keys::SwordNo, 3);
        if (gm) SetText(gm->swordLeftText, std::to_string(profile().GetInt(keys::SwordNo)));
    } else {
        LogWarning("PowerDummyButtons: no power " + std::to_string(i) + " to recharge (0 sword, 1 arrow)");
    }
    // The recharge is paid for with an advert.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
    gameObject().SetActive(false);
}

}  // namespace ft
