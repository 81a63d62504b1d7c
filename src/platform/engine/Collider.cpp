#include "platform/engine/Collider.h"

#include "platform/engine/Physics.h"

namespace ft {

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }
Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
bool Collider::Raycast(Vector3, Vector3, RaycastHit&, float) const { return false; }

Bounds SphereCollider::bounds() const { return {}; }
Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }
float SphereCollider::worldRadius() const { return radius; }
Vector3 SphereCollider::ClosestPoint(Vector3 p) const { return p; }
bool SphereCollider::IntersectRay(Vector3, Vector3, float, float&, Vector3&) const { return false; }

OrientedBox BoxCollider::worldBox() const { return {}; }
Bounds BoxCollider::bounds() const { return {}; }
Vector3 BoxCollider::ClosestPoint(Vector3 p) const { return p; }
bool BoxCollider::IntersectRay(Vector3, Vector3, float, float&, Vector3&) const { return false; }

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const { a = b = {}; r = radius; }
Bounds CapsuleCollider::bounds() const { return {}; }
Vector3 CapsuleCollider::ClosestPoint(Vector3 p) const { return p; }
bool CapsuleCollider::IntersectRay(Vector3, Vector3, float, float&, Vector3&) const { return false; }

OrientedBox MeshCollider::worldBox() const { return {}; }
Bounds MeshCollider::bounds() const { return {}; }
Vector3 MeshCollider::ClosestPoint(Vector3 p) const { return p; }
bool MeshCollider::IntersectRay(Vector3, Vector3, float, float&, Vector3&) const { return false; }

}  // namespace ft
