/*
 * Heals the PlayerBody on the given object or above it; true says only that one was found.
 */
#include "platform/framework/HealthKitPickup.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/PlayerBody.h"

namespace ft {

bool HealthKitPickup::PickUpHealth(GameObject& who) {
    PlayerBody* body = who.GetComponentInParent<PlayerBody>();
    if (!body) return false;
    body->HealPlayer(healthToAdd);
    return true;
}

}  // namespace ft
