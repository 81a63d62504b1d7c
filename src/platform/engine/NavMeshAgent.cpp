/*
 * Passes walking orders to the world's NavMesh and writes the crowd's result back to the
 * transform. SetDestination joins the crowd before it requests a move, and AfterCrowd then takes
 * each new position, derives velocity and facing, and ends the path on arrival. Arrival clears
 * hasPath_ but leaves hasDestination_ set, so the distance to the goal can still be asked for.
 */
#include "platform/engine/NavMeshAgent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/World.h"

namespace ft {

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
// A chasing soldier re-aims every frame; only a goal that really moved is worth a new path.
constexpr float kReplanDistance = 0.3f;
}  // namespace

// The world's crowd, looked up once: agents ask it several times a frame.
NavMesh& NavMeshAgent::Nav() const {
    // Copying a CrowdSlot leaves nav null, so a copied agent looks up the mesh of its own world.
    if (!slot_.nav) slot_.nav = &world().System<NavMesh>();
    return *slot_.nav;
}

void NavMeshAgent::OnEnable() { Nav().Register(*this); }

// The copies' arrival grows no list of the mesh's agents.
void NavMeshAgent::OnCopiesReady(int count) {
    if (auto* nav = world().TryGetSystem<NavMesh>()) nav->MakeRoomForAgents(count);
}

void NavMeshAgent::OnDisable() {
    Nav().Unregister(*this);
    velocity_ = {};
}

bool NavMeshAgent::Join() {
    NavMesh& nav = Nav();
    if (nav.Place(*this)) return true;
    // Placement is tried on every call; only the warning is held to one per agent.
    if (!warnedOffMesh_) {
        warnedOffMesh_ = true;
        LogWarning("NavMeshAgent on " + gameObject().name + ": no navigation mesh where it stands; it stays put");
    }
    return false;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        LogWarning("NavMeshAgent on " + gameObject().name + ": SetDestination needs an active, enabled agent; ignored");
        return false;
    }
    // Must precede the distance test: a NaN compares false there and would go on to the mesh as a
    // target.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        LogWarning("NavMeshAgent on " + gameObject().name + ": destination is not a finite point; ignored");
        return false;
    }
    if (hasPath_ && isOnNavMesh() && Vector3::Distance(target, destination_) < kReplanDistance) {
        destination_ = target;
        return true;
    }
    if (!Join()) return false;
    NavMesh& nav = Nav();
    Vector3 goal;
    if (!nav.RequestMove(*this, target, goal)) {
        LogWarning("NavMeshAgent on " + gameObject().name + ": no way onto the navigation mesh near the destination; ignored");
        return false;
    }
    // Stored only after the request succeeded, so a refused target leaves the earlier destination
    // and goal standing.
    destination_ = target;
    goal_ = goal;
    hasDestination_ = hasPath_ = true;
    stoppedInCrowd_ = false;
    if (isStopped) {
        nav.Stop(*this);
        stoppedInCrowd_ = true;
    }
    if (Flat(goal_ - transform().position()).magnitude() <= stoppingDistance) {
        hasPath_ = false;  // already there
        nav.Stop(*this);
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    hasDestination_ = false;
    velocity_ = {};
    if (isOnNavMesh()) Nav().Stop(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMesh& nav = Nav();
    // Place enters the agent where it stands, so it has to leave the crowd and be moved first.
    nav.Drop(*this);
    transform().SetPosition(position);
    hasPath_ = false;
    velocity_ = {};
    if (!isActiveAndEnabled()) return true;
    bool on = nav.Place(*this);
    if (on) nav.Stop(*this);
    return on;
}

bool NavMeshAgent::pathPending() const { return Nav().PathPending(*this); }

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    return Nav().RemainingDistance(*this);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!hasPath_ || isStopped) return {};
    return Nav().DesiredVelocity(*this);
}

Vector3 NavMeshAgent::steeringTarget() const { return hasPath_ ? Nav().SteeringTarget(*this) : goal_; }

void NavMeshAgent::AfterCrowd(NavMesh& nav, Vector3 position, float dt) {
    Transform& t = transform();
    const Vector3 before = t.position();
    Vector3 now = position;
    if (updatePosition) {
        t.SetPosition(position);
        // Read back from the transform, so later comparisons use the value it really returns.
        now = slot_.placedAt = t.position();
    }
    const Vector3 moved = Flat(now - before);
    // Needs dt above zero.
    velocity_ = updatePosition ? (now - before) / dt : Vector3{};
    if (updateRotation && moved.magnitude() > 1e-4f) {
        Quaternion goal = Quaternion::LookRotation(moved.normalized());
        // At 120 degrees per second and a dt of 0.02 this turns at most 2.4 degrees; a negative
        // angularSpeed turns nothing.
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), goal, std::max(0.0f, angularSpeed) * dt));
    }
    if (hasPath_ && !isStopped) {
        const float left = hasDestination_ ? nav.RemainingDistance(*this) : 0.0f;
        // The floor lets a stoppingDistance of 0 finish: with 0.015 left the agent has arrived,
        // without having to hit the goal exactly.
        if (left <= std::max(stoppingDistance, 0.02f)) {
            hasPath_ = false;  // arrived: the goal stays for remainingDistance
            nav.Halt(*this);
        }
    }
}

}  // namespace ft
