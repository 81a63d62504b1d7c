/*
 * Each enabling pushes the Rigidbody, if there is one, and schedules the object's destruction
 * after duration.
 */
#include "presentation/objects/DestroyThis.h"

#include "platform/engine/GameObject.h"

namespace ft {

void DestroyThis::OnEnable() {
    if (auto* body = GetComponent<Rigidbody>()) {
        Log("Apply force on rigid body swat");
        body->AddForce(Vector3::back(), fm);
    }
    Destroy(&gameObject(), duration);
}

}  // namespace ft
