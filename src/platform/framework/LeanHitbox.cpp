/*
 * Forwards damage unchanged to the linked PlayerBody, which Awake seeks if unset; with no link,
 * damage is dropped.
 */
#include "platform/framework/LeanHitbox.h"

#include "platform/framework/PlayerBody.h"

namespace ft {

void LeanHitbox::Awake() {
    if (!PlayerBodyComponent) PlayerBodyComponent = gameObject().GetComponentInParent<PlayerBody>();
}

void LeanHitbox::ApplyDamage(float damage) {
    if (PlayerBodyComponent) PlayerBodyComponent->ApplyDamage(damage);
}

}  // namespace ft
