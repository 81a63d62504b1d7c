#include "combat/explosives/ApplyForce.h"

#include "platform/engine/Rigidbody.h"

namespace ft {

void ApplyForce::OnEnable() {
    // The push is one unit forward in the body's own frame; `force` stays a scene value.
    if (auto* body = GetComponent<Rigidbody>()) body->AddRelativeForce(Vector3::forward(), ForceMode::Impulse);
}

}  // namespace ft
