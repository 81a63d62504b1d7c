// healthpick: a health kit lying in the level. Walking into it heals the player through the
// framework's kit and fills the health bar by the same share.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Collider;

class healthpick : public Component {
    FT_COMPONENT(healthpick)
public:
    Ref<GameObject> pickupObject;
    Ref<GameObject> healthKit;  // carries the HealthKitPickup

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
