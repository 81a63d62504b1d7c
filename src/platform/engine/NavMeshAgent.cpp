#include "platform/engine/NavMeshAgent.h"

#include "platform/engine/Physics.h"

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

bool NavMeshAgent::Blocked(Vector3 feet) const {
    Vector3 body = feet + Vector3::up() * std::max(radius, height * 0.5f);
    for (Collider* c : Physics::OverlapSphere(world(), body, radius, obstacleMask, QueryTriggerInteraction::Ignore)) {
        if (c->attachedRigidbody()) continue;  // things that move are not walls
        const GameObject* o = &c->gameObject();
        bool own = false;
        for (; o; o = o->parent())
            if (o == &gameObject()) own = true;
        if (!own) return true;
    }
    return false;
}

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
    if (avoidStatic && Blocked(next)) {
        // No mesh to route around walls: feel for the nearest open heading, turning to one side
        // first and keeping to that side until the way ahead is clear again.
        if (sideSign_ == 0) {
            Vector3 side{dir.z, 0, -dir.x};
            float right = Vector3::Distance(pos + side * step, destination_);
            float left = Vector3::Distance(pos - side * step, destination_);
            sideSign_ = right <= left ? 1 : -1;
        }
        next = pos;
        bool found = false;
        for (int pass = 0; pass < 2 && !found; ++pass) {
            float sign = static_cast<float>(pass == 0 ? sideSign_ : -sideSign_);
            for (float angle : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
                Vector3 turned = Quaternion::AngleAxis(angle * sign, Vector3::up()) * dir;
                Vector3 probe = pos + turned * step;
                if (!Blocked(probe)) {
                    next = probe;
                    found = true;
                    if (pass == 1) sideSign_ = -sideSign_;
                    break;
                }
            }
        }
        Vector3 moved = next - pos;
        step = moved.magnitude();
        if (step > 1e-6f) dir = moved / step;
    } else {
        sideSign_ = 0;
    }
    velocity_ = dir * (step / dt);
    if (updatePosition) t.SetPosition(next);
    if (updateRotation && step > 0) {
        Quaternion goal = Quaternion::LookRotation(dir);
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), goal, std::max(0.0f, angularSpeed) * dt));
    }
    if (dist - step <= stoppingDistance + 1e-4f) hasPath_ = false;
}

}  // namespace ft
