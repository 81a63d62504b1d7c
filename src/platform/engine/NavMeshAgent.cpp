#include "platform/engine/NavMeshAgent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        LogWarning("NavMeshAgent on " + gameObject().name + ": SetDestination needs an active, enabled agent; ignored");
        return false;
    }
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        LogWarning("NavMeshAgent on " + gameObject().name + ": destination is not a finite point; ignored");
        return false;
    }
    destination_ = target;
    hasDestination_ = hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    hasDestination_ = false;
    velocity_ = {};
}

bool NavMeshAgent::Warp(Vector3 position) {
    transform().SetPosition(position);
    hasPath_ = false;
    velocity_ = {};
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    return Flat(destination_ - transform().position()).magnitude();
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!hasPath_ || isStopped) return {};
    Vector3 to = Flat(destination_ - transform().position());
    if (to.magnitude() <= stoppingDistance) return {};
    return to.normalized() * speed;
}

void NavMeshAgent::OnDisable() { velocity_ = {}; }

void NavMeshAgent::Update() {
    velocity_ = {};
    float dt = time().deltaTime;
    if (!hasPath_ || isStopped || dt <= 0) return;
    Transform& t = transform();
    Vector3 pos = t.position();
    Vector3 to = Flat(destination_ - pos);
    float dist = to.magnitude();
    if (dist <= stoppingDistance || dist < 1e-4f) {
        hasPath_ = false;  // arrived: the goal stays for remainingDistance
        return;
    }
    Vector3 dir = to / dist;
    // Never step past the point where the agent should stop.
    float step = std::min(std::max(0.0f, speed) * dt, dist - stoppingDistance);
    Vector3 next = pos + dir * step;
    velocity_ = dir * (step / dt);
    if (updatePosition) t.SetPosition(next);
    if (updateRotation && step > 0) {
        Quaternion goal = Quaternion::LookRotation(dir);
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), goal, std::max(0.0f, angularSpeed) * dt));
    }
    if (dist - step <= stoppingDistance + 1e-4f) hasPath_ = false;
}

}  // namespace ft
