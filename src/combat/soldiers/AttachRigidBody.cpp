#include "combat/soldiers/AttachRigidBody.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"

namespace ft {

void AttachRigidBody::AttachRigidBodyToObject() {
    Log("Working");
    if (auto* anim = GetComponent<Animator>()) anim->applyRootMotion = false;
    // So heavy that nothing the game throws at it moves it.
    auto* body = GetComponent<Rigidbody>();
    if (!body) body = &gameObject().AddComponent<Rigidbody>();
    body->useGravity = true;
    body->mass = 100000000.0f;
}

}  // namespace ft
