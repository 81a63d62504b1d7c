/*
 * Polls the ad service every late frame and mirrors its state onto the card, keeping nothing
 * between frames; Close only asks the service, and the card hides once the service reports nothing
 * showing.
 */
#include "services/ads/AdvertCard.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/sdk/AdsSdk.h"

namespace ft {

void AdvertCard::LateUpdate() {
    AdsSdk* ads = world().ads();
    const bool up = ads && ads->showing();
    if (card && card->activeSelf() != up) card->SetActive(up);
    if (!up) return;
    const bool rewarded = ads->showingRewarded();
    // Rounded up, so 4.2 s left reads 5.
    const int left = static_cast<int>(std::ceil(ads->showSecondsLeft()));
    SetText(heading, rewarded ? "Video advert" : "Advert");
    SetText(countdown, (rewarded ? "Your reward in " : "Closes in ") + std::to_string(left) + " s");
    if (closeButton && closeButton->activeSelf() == rewarded) closeButton->SetActive(!rewarded);
}

void AdvertCard::Close() {
    if (AdsSdk* ads = world().ads(); ads && !ads->showingRewarded()) ads->CloseShown();
}

}  // namespace ft
