// AdsManager: the ad service the game talks to. Callers never get a result back: an ad that is
// not ready is simply not shown. This version only logs the requests.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AdsManager : public Component {
    FT_COMPONENT(AdsManager)
public:
    static inline Ref<AdsManager> Instance;

    int interstitialsRequested = 0;
    int rewardedRequested = 0;
    bool bannerShown = false;

    void Awake() override;
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedVideo(int index);
};

}  // namespace ft
