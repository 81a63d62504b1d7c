// PlayerMover: walks, runs, crouches, goes prone and jumps the player's object, like a
// character controller: moves on the ground plane along the view's yaw, falls under gravity and
// stands on whatever a downward ray finds below.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Layers.h"

namespace ft {

class InputState;

class PlayerMover : public Component {
    FT_COMPONENT(PlayerMover)
public:
    // --- state the rest of the rig reads ------------------------------------------------------
    bool grounded = false;
    bool sprintActive = false;  // sprinting now
    bool canRun = false;  // sprint held and moving forward: weapons lower into the run pose
    bool prone = false;
    bool proneMove = false;  // moving while prone
    bool crouched = false;
    bool holdingObject = false;
    bool hideWeapon = false;  // weapon put away (ladders, cut scenes): no equip
    float inputY = 0.0f;  // forward input, positive when moving forward
    float inputX = 0.0f;
    Ref<GameObject> leanObj;  // the lean hitbox that stands for the player when leaning

    // --- tuning --------------------------------------------------------------------------------
    float walkSpeed = 4.0f;
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    float jumpSpeed = 5.0f;
    float gravity = 20.0f;
    float standHeight = 1.8f;  // eye height above the feet
    float crouchHeight = 1.1f;
    float proneHeight = 0.5f;
    float groundProbe = 0.3f;  // how far below the feet still counts as standing
    int groundMask = layers::kPlayerRayMask;  // never stand on the player's own colliders

    Ref<InputState> InputComponent;
    Vector3 velocity;  // world, metres per second
    float yaw = 0.0f;  // heading the mover walks along (the view camera sets it)

    float currentSpeed() const;
    float eyeHeight() const;

    void Start() override;
    void Update() override;
};

}  // namespace ft
