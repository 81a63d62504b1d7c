/*
 * When enabled, gives the object's rigid body, if it has one, a push and schedules the object's
 * destruction.
 */
#include "presentation/DestroyThis.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

void DestroyThis::OnEnable() {
    if (auto* body = GetComponent<Rigidbody>()) {
        Log("Apply force on rigid body swat");
        body->AddForce(Vector3::back(), fm);
    }
    // Runs with or without a body, after duration.
    world().Destroy(&gameObject(), duration);
}

}  // namespace ft
