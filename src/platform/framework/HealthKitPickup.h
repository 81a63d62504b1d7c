// HealthKitPickup: a health kit. Picking it up heals the player's body by its amount, up to the
// body's maximum; a dead body is not brought back.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class GameObject;

class HealthKitPickup : public Component {
    FT_COMPONENT(HealthKitPickup)
public:
    float healthToAdd = 500.0f;

    // Heals the PlayerBody on `who` or above it; false when there is none.
    bool PickUpHealth(GameObject& who);
};

}  // namespace ft
