// Rigidbody: moves its object (and the colliders on it and its children) under gravity, forces
// and impulses in each fixed step. A kinematic body is moved only by MovePosition/MoveRotation
// or its transform; forces do nothing to it, but it pushes dynamic bodies out of its way.
// Dynamic bodies collide with everything solid, each other included, bounce by their
// colliders' bounciness and tumble by their shape's inertia; the solver is Bullet's.
#pragma once
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Watched.h"

namespace ft {

enum class ForceMode {
    Force,  // mass-dependent, over the step:   dv = F / m × dt
    Acceleration,  // mass-independent, over the step: dv = F × dt
    Impulse,  // mass-dependent, at once:          dv = F / m
    VelocityChange,  // mass-independent, at once:        dv = F
};

class Rigidbody : public Component {
    FT_COMPONENT(Rigidbody)
public:
    Watched<float> mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    Watched<bool> isKinematic = false;
    Watched<bool> freezeRotation = false;
    // Slower than this (m/s, beyond what gravity adds in one step, and turning slower than twice
    // this in rad/s) for two seconds, the body falls asleep; 0 keeps it awake.
    float sleepThreshold = 0.05f;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second, world axes

    void OnEnable() override;
    void OnDisable() override;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // in the body's own axes
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force itself, plus the torque of its lever arm.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition`: nothing beyond `explosionRadius` (0 = no limit); the push
    // falls off linearly with the distance to the body's nearest collider point, and points away
    // from the centre lowered by `upwardsModifier`, which lifts bodies as a real blast does.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Moves the body in the next fixed step, not at once, so the move happens with the physics
    // step; a kinematic body keeps the move's velocity for whatever it touches.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    // A body that has rested for a while sleeps: the solver leaves it be and it reads zero
    // velocity, until a force, a velocity or pose write, a touch from something moving, or the
    // loss of what it rests on wakes it.
    bool IsSleeping() const { return slot_.asleep; }
    void WakeUp() { slot_.wake = true; }

    // Used by PhysicsWorld each fixed step: forces, gravity and drag into the velocity (and a
    // kinematic body's MovePosition); then, for a body with nothing solid to collide with, the
    // move itself.
    void IntegrateVelocity(float dt, Vector3 gravity);
    void IntegratePose(float dt);
    // Whether anything was asked of a sleeping body since it fell asleep.
    bool Disturbed() const;

private:
    friend class PhysicsWorld;
    void AddVelocity(Vector3& target, Vector3 amount, ForceMode mode);
    detail::PhysicsSlot slot_;
    Vector3 pendingAcceleration_;  // from Force/Acceleration, applied in the next step
    Vector3 pendingAngularAcceleration_;
    bool hasMovePosition_ = false;
    Vector3 movePosition_;
    bool hasMoveRotation_ = false;
    Quaternion moveRotation_;
    bool movedThisStep_ = false;
    bool rotatedThisStep_ = false;
};

}  // namespace ft
