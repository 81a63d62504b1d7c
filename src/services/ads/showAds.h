// showAds: the ad notice; asks the ad service for an interstitial from a gameplay scene.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

// The ad notice: 3 s after its object is shown, an interstitial; then the notice hides and play runs.
class showAds : public Component {
    FT_COMPONENT(showAds)
public:
    void OnEnable() override;
    void adsComing();
};

}  // namespace ft
