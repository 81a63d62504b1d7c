// NavMeshAgent: walks its object over the world's navigation mesh as one agent of its crowd.
// `SetDestination` plans a path round walls and buildings; the crowd steers along it at up to
// `speed`, speeding up and slowing down by `acceleration`, keeping clear of other agents (two
// soldiers never stand in one body) and stopping within `stoppingDistance` of the goal. The
// crowd moves the agent after Update; the agent then turns to face where it goes at
// `angularSpeed` (when `updateRotation` is set). An agent off the mesh (or in a world with no
// mesh) stands and says so in the log when asked to walk.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class NavMesh;

namespace detail {
// Crowd book-keeping a copy must not inherit: an instantiated agent joins the crowd on its own.
// Assigning (a destroyed copy's storage reused for a new one) starts it afresh the same way.
struct CrowdSlot {
    int index = -1;
    bool registered = false;
    Vector3 placedAt;  // where the crowd last put it, to see when someone else moved it
    mutable NavMesh* nav = nullptr;  // the world's, once asked for
    CrowdSlot() = default;
    CrowdSlot(const CrowdSlot&) {}
    CrowdSlot& operator=(const CrowdSlot&) {
        index = -1;
        registered = false;
        placedAt = {};
        return *this;
    }
};
}  // namespace detail

class NavMeshAgent : public Component {
    FT_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;  // holds the agent where it is without losing its path

    void OnEnable() override;
    void OnDisable() override;
    void OnCopiesReady(int count) override;

    // Sets the goal and asks for a path to it; false (with a log line) while the agent is
    // inactive or there is no mesh to walk on.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();  // forgets the goal; the agent stands
    // Moves the agent there at once (onto the mesh), dropping its path.
    bool Warp(Vector3 position);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    bool isOnNavMesh() const { return slot_.index >= 0; }
    // Ground distance left along the path to the goal; 0 without one.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }  // actual, over the last frame
    Vector3 desiredVelocity() const;  // where it wants to go, at full speed
    Vector3 steeringTarget() const;  // the next corner of its path

private:
    friend class NavMesh;
    void AfterCrowd(NavMesh& nav, Vector3 position, float dt);  // the crowd moved it
    bool Join();
    NavMesh& Nav() const;
    detail::CrowdSlot slot_;
    Vector3 destination_;
    Vector3 goal_;  // the destination put on the mesh
    bool hasPath_ = false;
    bool hasDestination_ = false;
    bool stoppedInCrowd_ = false;
    bool warnedOffMesh_ = false;
    Vector3 velocity_;
};

}  // namespace ft
