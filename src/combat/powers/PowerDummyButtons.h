// PowerDummyButtons: the recharge offer shown when the sword or arrow runs out. Pressing it
// restores three uses, shows an interstitial and hides the offer.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class PowerDummyButtons : public Component {
    FT_COMPONENT(PowerDummyButtons)
public:
    void DummyPower(int i);  // 0 sword, 1 arrow
};

}  // namespace ft
