// wind_rot: a slow constant turn for windmill blades and the like.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class wind_rot : public Component {
    FT_COMPONENT(wind_rot)
public:
    void Update() override;
};

}  // namespace ft
