// DisableObject: an object that hides itself. Plain, it hides `TIme` seconds after each showing.
// With a countdown text it is the advert countdown: it counts down from `counter`, asks the ad
// service for an interstitial at zero, hides itself and is ready for the next showing.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class DisableObject : public Component {
    FT_COMPONENT(DisableObject)
public:
    int TIme = 0;  // seconds before a plain object hides itself
    Ref<Text> countDown;  // present: the advert countdown
    int counter = 5;
    float starttime = 2.0f;  // seconds before the first tick of the countdown
    float repeatTime = 1.0f;  // seconds between ticks

    void OnEnable() override;
    void CountDownSurvivor();
    void DisableThis();
};

}  // namespace ft
