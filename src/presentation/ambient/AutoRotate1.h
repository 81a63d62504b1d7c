// AutoRotate1: turns steadily about its local axes.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AutoRotate1 : public Component {
    FT_COMPONENT(AutoRotate1)
public:
    Vector3 speed{0, 40, 0};  // degrees per second

    void Update() override;
};

}  // namespace ft
