#include "platform/engine/NavMeshAgent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

void NavMeshAgent::Update() {}
void NavMeshAgent::OnDisable() { velocity_ = {}; }
bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasDestination_ = hasPath_ = true;
    return true;
}
void NavMeshAgent::ResetPath() { hasPath_ = hasDestination_ = false; }
bool NavMeshAgent::Warp(Vector3 position) {
    transform().SetPosition(position);
    ResetPath();
    return true;
}
float NavMeshAgent::remainingDistance() const { return 0; }
Vector3 NavMeshAgent::desiredVelocity() const { return {}; }

}  // namespace ft
