// CharacterJoint: ties its object's Rigidbody to another at an anchor, as a ball joint whose
// swing and twist are limited: enough for a ragdoll's head on its torso. The two bodies do not
// collide with each other while joined. The joint acts while it is active and enabled and both
// bodies take part in physics.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ft {

class Rigidbody;

class CharacterJoint : public Component {
    FT_COMPONENT(CharacterJoint)
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;  // in the object's own space
    float swingLimit = 40.0f;  // degrees either way from the rest pose
    float twistLimit = 20.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ft
