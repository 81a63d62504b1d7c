// ShowAdAfter: an interstitial on its first frame if exactly 10 enemies have been killed.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

// On its first frame, an interstitial if exactly 10 enemies have been killed.
class ShowAdAfter : public Component {
    FT_COMPONENT(ShowAdAfter)
public:
    void Start() override;
};

}  // namespace ft
