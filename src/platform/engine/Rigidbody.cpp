#include "platform/engine/Rigidbody.h"

#include "platform/engine/Physics.h"

namespace ft {

void Rigidbody::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void Rigidbody::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }
void Rigidbody::AddForce(Vector3, ForceMode) {}
void Rigidbody::AddRelativeForce(Vector3, ForceMode) {}
void Rigidbody::AddTorque(Vector3, ForceMode) {}
void Rigidbody::AddRelativeTorque(Vector3, ForceMode) {}
void Rigidbody::AddForceAtPosition(Vector3, Vector3, ForceMode) {}
void Rigidbody::AddExplosionForce(float, Vector3, float, float, ForceMode) {}
void Rigidbody::MovePosition(Vector3 p) { hasMovePosition_ = true; movePosition_ = p; }
void Rigidbody::MoveRotation(Quaternion r) { hasMoveRotation_ = true; moveRotation_ = r; }
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::Integrate(float, Vector3) {}
void Rigidbody::AddVelocity(Vector3&, Vector3, ForceMode) {}

}  // namespace ft
