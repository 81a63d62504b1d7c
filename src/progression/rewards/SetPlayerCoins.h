// SetPlayerCoins: a label that shows the coin balance each time it is shown.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class SetPlayerCoins : public Component {
    FT_COMPONENT(SetPlayerCoins)
public:
    void OnEnable() override;
};

}  // namespace ft
