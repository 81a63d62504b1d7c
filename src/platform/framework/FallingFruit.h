// FallingFruit: a fruit or hanging prop that drops when shot: its kinematic body is let go.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class FallingFruit : public Component {
    FT_COMPONENT(FallingFruit)
public:
    float hitPoints = 1.0f;
    bool fallen = false;

    void ApplyDamage(float damage);
    void Fall();
};

}  // namespace ft
