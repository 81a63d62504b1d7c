// Small components that ask the ad service for an interstitial from a gameplay scene, and the
// test buttons for the ad service.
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

// On its first frame, an interstitial if exactly 10 enemies have been killed.
class ShowAdAfter : public Component {
    FT_COMPONENT(ShowAdAfter)
public:
    void Start() override;
};

class DemoCalls : public Component {
    FT_COMPONENT(DemoCalls)
public:
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void LoadNextScene();
    void LoadPrevScene();
};

}  // namespace ft
