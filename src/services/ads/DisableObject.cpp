#include "services/ads/DisableObject.h"

#include "platform/engine/GameObject.h"
#include "services/ads/AdsManager.h"

namespace ft {

void DisableObject::OnEnable() {
    // A showing restarts its own schedule: one left from a showing cut short would otherwise
    // tick on beside the new one and ask for a second advert.
    if (countDown) {
        CancelInvoke("CountDownSurvivor");
        InvokeRepeating("CountDownSurvivor", starttime, repeatTime, [this] { CountDownSurvivor(); });
    } else {
        CancelInvoke("DisableThis");
        Invoke("DisableThis", static_cast<float>(TIme), [this] { DisableThis(); });
    }
}

void DisableObject::CountDownSurvivor() {
    --counter;
    SetText(countDown, counter);
    if (counter > 0) return;  // a scene counter of 0 or less still ends the countdown
    CancelInvoke("CountDownSurvivor");
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
    gameObject().SetActive(false);
    counter = 5;
    SetText(countDown, counter);
}

void DisableObject::DisableThis() { gameObject().SetActive(false); }

}  // namespace ft
