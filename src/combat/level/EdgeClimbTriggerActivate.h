// EdgeClimbTriggerActivate: reaching one trigger switches on another (a climb that only opens
// once the player has come this far).
#pragma once
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"

namespace ft {

class EdgeClimbTriggerActivate : public Component {
    FT_COMPONENT(EdgeClimbTriggerActivate)
public:
    Ref<BoxCollider> triggerToActivate;

    void OnTriggerEnter(Collider& other) override {
        if (triggerToActivate) triggerToActivate->SetEnabled(true);
    }
};

}  // namespace ft
