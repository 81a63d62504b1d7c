/*
 * Turns input into movement once a frame, in a fixed order: stance, ground velocity, jump and
 * gravity, the sideways step cut short by walls, then the drop and the ground ray. The ray's
 * result in `grounded` is what the next frame's sprint and jump go by, so Start sets it once
 * beforehand.
 */
#include "platform/framework/PlayerMover.h"

#include <cmath>

#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/framework/InputState.h"

namespace ft {

float PlayerMover::currentSpeed() const {
    if (prone) return proneSpeed;
    if (crouched) return crouchSpeed;
    return sprintActive ? runSpeed : walkSpeed;
}

float PlayerMover::eyeHeight() const {
    if (prone) return proneHeight;
    return crouched ? crouchHeight : standHeight;
}

void PlayerMover::Start() {
    if (!InputComponent) InputComponent = GetComponent<InputState>();
    // Settle on whatever is below, so the first frame does not start in mid-air.
    RaycastHit hit;
    Vector3 feet = transform().position();
    // The ray starts above the feet, so a body placed slightly inside the floor is lifted onto it.
    if (Physics::Raycast(world(), feet + Vector3::up() * 0.5f, Vector3::down(), hit, 0.5f + groundProbe, groundMask,
                         QueryTriggerInteraction::Ignore)) {
        transform().SetPosition({feet.x, hit.point.y, feet.z});
        grounded = true;
    }
}

void PlayerMover::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: nothing moves
    InputState* in = InputComponent.get();
    // Without an input component the body stands still but still falls.
    inputX = in ? Mathf::Clamp(in->moveX, -1.0f, 1.0f) : 0.0f;
    inputY = in ? Mathf::Clamp(in->moveY, -1.0f, 1.0f) : 0.0f;
    const bool moving = std::fabs(inputX) > 0.1f || std::fabs(inputY) > 0.1f;

    // Each stance clears the other. If both are pressed in one frame while standing, prone wins
    // because it is handled last.
    if (in && in->crouchPress) {
        crouched = !crouched;
        if (crouched) prone = false;
    }
    if (in && in->pronePress) {
        prone = !prone;
        if (prone) crouched = false;
    }
    // Sprinting is forward only, on the ground, standing up.
    sprintActive = in && in->sprintHold && inputY > 0.1f && grounded && !crouched && !prone && !holdingObject;
    canRun = sprintActive;
    proneMove = prone && moving;

    Vector3 local{inputX, 0.0f, inputY};
    // Only longer inputs are cut to length 1: a full diagonal (1, 1) becomes about (0.71, 0.71)
    // and is no faster than straight ahead, while half a stick still walks at half speed.
    if (local.sqrMagnitude() > 1.0f) local = local.normalized();
    const Vector3 dir = Quaternion::Euler(0.0f, yaw, 0.0f) * local;
    const float speed = currentSpeed();
    // Set outright rather than accelerated, in the air too, so the player steers fully during a
    // jump.
    velocity.x = dir.x * speed;
    velocity.z = dir.z * speed;

    if (grounded && in && in->jumpPress && !prone) {
        velocity.y = jumpSpeed;
        grounded = false;
    }
    velocity.y -= gravity * dt;

    Vector3 pos = transform().position();
    Vector3 step{velocity.x * dt, 0.0f, velocity.z * dt};
    const float stepLen = step.magnitude();
    if (stepLen > 1e-6f) {
        // Walls stop the body at knee height; a low kerb under it does not.
        RaycastHit wall;
        const float bodyRadius = 0.35f;
        if (Physics::Raycast(world(), pos + Vector3::up() * 0.5f, step, wall, stepLen + bodyRadius, groundMask,
                             QueryTriggerInteraction::Ignore)) {
            // The whole step is shortened along its own direction, with no slide along the wall. A
            // wall 0.40 m away leaves 0.05 m of a 0.14 m step; one nearer than the body radius
            // leaves none and does not push back.
            const float allowed = std::max(0.0f, wall.distance - bodyRadius);
            step = step.normalized() * std::min(allowed, stepLen);
        }
        pos += step;
    }
    pos.y += velocity.y * dt;

    // Ground: a ray from above the feet down past them.
    RaycastHit ground;
    const float probeFrom = 0.5f;
    const float fall = velocity.y < 0 ? -velocity.y * dt : 0.0f;
    // Skipped while rising, since the probe reaches below the feet and would pull a fresh jump
    // straight back down.
    if (velocity.y <= 0 && Physics::Raycast(world(), pos + Vector3::up() * probeFrom, Vector3::down(), ground,
                                            probeFrom + groundProbe + fall, groundMask, QueryTriggerInteraction::Ignore)) {
        // Snapping to ground up to groundProbe below keeps the body standing when it walks down a
        // slope or a low step. Clearing the velocity stops gravity from building up while it
        // stands.
        pos.y = ground.point.y;
        velocity.y = 0;
        grounded = true;
    } else {
        grounded = false;
    }
    transform().SetPosition(pos);
}

}  // namespace ft
