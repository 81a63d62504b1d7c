// NavMeshAgent: walks its object towards a destination. Levels carry no navigation mesh, so
// the path is the straight line on the ground plane (X and Z; the agent keeps its height).
// The agent moves in its own Update at `speed`, turns to face where it goes at `angularSpeed`
// (when `updateRotation` is set) and stops once within `stoppingDistance` of the destination.
// `acceleration` is kept for the scene but movement starts and stops at full speed.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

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
    bool isStopped = false;
    bool avoidStatic = true;  // slide along static solid colliders instead of walking through them
    int obstacleMask = ~(1 << 2);  // layers whose static colliders block the agent  // holds the agent where it is without losing its path

    void Update() override;
    void OnDisable() override;

    // Sets the goal and a path to it; false (with a log line) while the agent is inactive.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();  // forgets the goal; the agent stands
    // Moves the agent there at once, dropping its path.
    bool Warp(Vector3 position);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // straight paths are ready at once
    bool isOnNavMesh() const { return isActiveAndEnabled(); }
    // Ground distance left to the destination; 0 without one.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }        // actual, over the last frame
    Vector3 desiredVelocity() const;                       // where it wants to go, at full speed
    Vector3 steeringTarget() const { return destination_; }

private:
    bool Blocked(Vector3 feet) const;
    int sideSign_ = 0;  // which way it is sliding along a wall; 0 when the way is clear
    Vector3 destination_;
    bool hasPath_ = false;
    bool hasDestination_ = false;
    Vector3 velocity_;
};

}  // namespace ft
