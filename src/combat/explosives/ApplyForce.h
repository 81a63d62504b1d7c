// ApplyForce: gives its rigid body a forward push each time it is enabled (thrown props).
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class ApplyForce : public Component {
    FT_COMPONENT(ApplyForce)
public:
    float force = 1000.0f;  // kept for the scene; the push itself is one unit forward

    void OnEnable() override;
};

}  // namespace ft
