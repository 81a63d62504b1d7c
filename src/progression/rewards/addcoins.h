// addcoins: a testing aid placed in a scene to fill the wallet.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class addcoins : public Component {
    FT_COMPONENT(addcoins)
public:
    void Start() override;
};

}  // namespace ft
