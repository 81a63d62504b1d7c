// Runner: accelerates to its cruising step and runs along the world forward axis.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class Runner : public Component {
    FT_COMPONENT(Runner)
public:
    float speed = 0.01f;
    float acceleration = 1.0f;

    void Update() override;
};

}  // namespace ft
