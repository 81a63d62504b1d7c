// DemoCalls: the test buttons for the ad service.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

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
