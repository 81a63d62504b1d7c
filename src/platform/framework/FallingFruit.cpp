#include "platform/framework/FallingFruit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"

namespace ft {

void FallingFruit::ApplyDamage(float damage) {
    if (fallen) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) Fall();
}

void FallingFruit::Fall() {
    if (fallen) return;
    fallen = true;
    auto* body = GetComponent<Rigidbody>();
    if (!body) body = &gameObject().AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    // Off the branch: it no longer moves with the tree.
    gameObject().SetParent(nullptr);
}

}  // namespace ft
