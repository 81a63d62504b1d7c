// AttachRigidBody: turns an animated body into a heavy physical one.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AttachRigidBody : public Component {
    FT_COMPONENT(AttachRigidBody)
public:
    void AttachRigidBodyToObject();
};

}  // namespace ft
