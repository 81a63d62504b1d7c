// DestroyThis: knocks its body back and removes it after a while, each time it is enabled.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Rigidbody.h"

namespace ft {

class DestroyThis : public Component {
    FT_COMPONENT(DestroyThis)
public:
    float duration = 0.0f;
    float force = 1.0f;
    ForceMode fm = ForceMode::Impulse;

    void OnEnable() override;
};

}  // namespace ft
