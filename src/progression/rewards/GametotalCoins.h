// GametotalCoins: counts the coin total up from its value before the level bonus, through the
// TextCounter on the same object.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class GametotalCoins : public Component {
    FT_COMPONENT(GametotalCoins)
public:
    float startcount = 1.0f;

    void OnEnable() override;
    void StartTotalCoinsCount();
};

}  // namespace ft
