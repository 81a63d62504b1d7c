/*
 * Turns forces, impulses and requested moves into a body's velocity and pose, one fixed step at a
 * time. The force calls all funnel into AddVelocity, which either changes the velocity at once or
 * adds to a pending acceleration. IntegrateVelocity spends and clears what is pending, so it has
 * to run before IntegratePose, which moves the transform by the resulting velocity and reads the
 * flags left by that step's explicit moves.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft {

void Rigidbody::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void Rigidbody::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }

// The address of `target` picks the linear or angular accumulator, so callers must pass the member
// itself, not a copy. With mass 2, a Force of 10 adds 5 to the pending acceleration, worth 0.1 of
// velocity over a 0.02 step, while an Impulse of 10 adds 5 at once.
void Rigidbody::AddVelocity(Vector3& target, Vector3 amount, ForceMode mode) {
    // The floor keeps a zero or negative mass from dividing by zero or flipping the push.
    float m = mass > 1e-7f ? mass.get() : 1e-7f;
    switch (mode) {
        case ForceMode::Force: (&target == &velocity ? pendingAcceleration_ : pendingAngularAcceleration_) += amount / m; break;
        case ForceMode::Acceleration:
            (&target == &velocity ? pendingAcceleration_ : pendingAngularAcceleration_) += amount;
            break;
        case ForceMode::Impulse: target += amount / m; break;
        case ForceMode::VelocityChange: target += amount; break;
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    AddVelocity(velocity, force, mode);
}
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }
// Inertia is taken as the mass: the game only needs bodies to tumble believably.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic || freezeRotation) return;
    AddVelocity(angularVelocity, torque, mode);
}
void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (isKinematic) return;
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - this->position(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic) return;
    // Distance is measured to the nearest point of the body's own colliders.
    Vector3 bodyPoint = position();
    float best = std::numeric_limits<float>::infinity();
    std::vector<Collider*> cols;
    gameObject().GetComponentsInChildren<Collider>(cols);
    for (auto* c : cols) {
        // A child's collider may belong to another body; if none qualifies, the body's own
        // position stands in.
        if (!c->registered() || c->attachedRigidbody() != this) continue;
        Vector3 p = c->ClosestPoint(explosionPosition);
        float d = (p - explosionPosition).sqrMagnitude();
        if (d < best) {
            best = d;
            bodyPoint = p;
        }
    }
    float distance = (bodyPoint - explosionPosition).magnitude();
    if (explosionRadius > 0 && distance > explosionRadius) return;
    // At distance 1 with radius 4 the push keeps 0.75 of its force; a radius of 0 skips the
    // division and gives full force.
    float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (bodyPoint - from).normalized();
    // The direction is zero when the nearest point coincides with the lowered centre, so the
    // body's position is tried next, then straight up.
    if (dir.sqrMagnitude() == 0) dir = (position() - from).normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    AddForceAtPosition(dir * (explosionForce * falloff), bodyPoint, mode);
}

// Repeated calls before a step overwrite each other: the last one wins.
void Rigidbody::MovePosition(Vector3 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}
void Rigidbody::MoveRotation(Quaternion r) {
    hasMoveRotation_ = true;
    moveRotation_ = r;
}
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::IntegrateVelocity(float dt, Vector3 gravity) {
    Transform& t = transform();
    if (isKinematic) {
        pendingAcceleration_ = pendingAngularAcceleration_ = {};
        if (hasMovePosition_) {
            velocity = (movePosition_ - t.position()) / dt;
            t.SetPosition(movePosition_);
        }
        if (hasMoveRotation_) t.SetRotation(moveRotation_);
        hasMovePosition_ = hasMoveRotation_ = false;
        return;
    }
    velocity += pendingAcceleration_ * dt;
    if (useGravity) velocity += gravity * dt;
    // Dividing by 1 + drag * dt can't reverse the velocity, however large the drag: drag 1 over
    // 0.02 leaves about 0.98 of it.
    if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
    angularVelocity += pendingAngularAcceleration_ * dt;
    if (angularDrag > 0) angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
    pendingAcceleration_ = pendingAngularAcceleration_ = {};
    if (freezeRotation) angularVelocity = {};
    // MovePosition on a dynamic body places it outright; the solver carries on from there.
    if (hasMovePosition_) t.SetPosition(movePosition_);
    if (hasMoveRotation_) t.SetRotation(moveRotation_);
    // Tells IntegratePose not to add the velocity's travel on top of a pose just placed.
    movedThisStep_ = hasMovePosition_;
    rotatedThisStep_ = hasMoveRotation_;
    hasMovePosition_ = hasMoveRotation_ = false;
}

bool Rigidbody::Disturbed() const {
    const Vector3 none;
    return slot_.wake || hasMovePosition_ || hasMoveRotation_ || isKinematic || useGravity != slot_.asleepWithGravity ||
           !(velocity == none) || !(angularVelocity == none) || !(pendingAcceleration_ == none) ||
           !(pendingAngularAcceleration_ == none);
}

void Rigidbody::IntegratePose(float dt) {
    if (isKinematic) return;
    Transform& t = transform();
    if (!movedThisStep_) t.SetPosition(t.position() + velocity * dt);
    if (!rotatedThisStep_) {
        float w = angularVelocity.magnitude();
        // Guards the division that makes the unit axis. The turn is multiplied on the left because
        // the angular velocity is in world axes.
        if (w > 1e-6f)
            t.SetRotation((Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity / w) * t.rotation()).normalized());
    }
    movedThisStep_ = rotatedThisStep_ = false;
}

}  // namespace ft
