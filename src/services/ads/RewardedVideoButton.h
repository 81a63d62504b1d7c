// RewardedVideoButton: sits on every button that offers a reward for a watched video. Its Index
// picks the reward; the ad service calls RewardAfterAd once the video (or the rewarded
// interstitial standing in for it) has been watched to the end.
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class GunSelectionManager;

class RewardedVideoButton : public Component {
    FT_COMPONENT(RewardedVideoButton)
public:
    int32_t Index = 0;  // 0 gun 17, 1 gun trial, 2 gun 19, 3 gun 20, 4 heal, 5 1000 coins
    Ref<Text> coinsText;
    Ref<GameObject> tryGunButton;  // not read
    Ref<GunSelectionManager> gunScript;
    // What else the scene binds to a granted reward (the revive offer closes on it).
    std::function<void()> onRewardGranted;
    // The coin video (5) pays once a wait: where to say how long is left (may be absent).
    Ref<Text> waitText;

    void ShowRewardedVideo();  // bound to the button
    void RewardAfterAd();
    // Minutes until the coin video pays again; 0 when it pays now.
    int CoinVideoMinutesLeft() const;
};

}  // namespace ft
