// ItemRotationScript: spins a pickup about the world vertical axis, in physics steps.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class ItemRotationScript : public Component {
    FT_COMPONENT(ItemRotationScript)
public:
    float speed = 50.0f;

    void FixedUpdate() override;
};

}  // namespace ft
