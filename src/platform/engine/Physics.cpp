#include "platform/engine/Physics.h"

namespace ft {

int LayerMask::GetMask(std::initializer_list<int> layers) {
    int m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= static_cast<int>(1u << l);
    return m;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
bool PhysicsWorld::Raycast(Vector3, Vector3, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3, Vector3, float, int, QueryTriggerInteraction) { return {}; }
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3, float, int, QueryTriggerInteraction) { return {}; }
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (ignore) ignored_.insert(MakePair(a, b));
    else ignored_.erase(MakePair(a, b));
}
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const { return ignored_.count(MakePair(a, b)) > 0; }
void PhysicsWorld::Register(Collider&) {}
void PhysicsWorld::Unregister(Collider&) {}
void PhysicsWorld::Register(Rigidbody&) {}
void PhysicsWorld::Unregister(Rigidbody&) {}
void PhysicsWorld::FixedStep(float) {}
void PhysicsWorld::OnSceneUnload() {}
bool PhysicsWorld::Overlap(const Collider&, const Collider&) { return false; }
bool PhysicsWorld::Penetration(const Collider&, const Collider&, Vector3&, float&) { return false; }
PhysicsWorld::Pair PhysicsWorld::MakePair(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    return x < y ? Pair{x, y} : Pair{y, x};
}
size_t PhysicsWorld::CellHash::operator()(const CellKey& k) const noexcept {
    return static_cast<size_t>(k.x) * 73856093u ^ static_cast<size_t>(k.y) * 19349663u ^ static_cast<size_t>(k.z) * 83492791u;
}

namespace Physics {
bool Raycast(World& w, Vector3 o, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().Raycast(o, d, h, m, l, t);
}
bool Raycast(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    RaycastHit h;
    return Raycast(w, o, d, h, m, l, t);
}
std::vector<RaycastHit> RaycastAll(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, m, l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, RaycastHit& h, int l, QueryTriggerInteraction t) {
    return Raycast(w, s, e - s, h, (e - s).magnitude(), l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, int l, QueryTriggerInteraction t) {
    RaycastHit h;
    return Linecast(w, s, e, h, l, t);
}
std::vector<Collider*> OverlapSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphere(c, r, l, t);
}
bool CheckSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) { return !OverlapSphere(w, c, r, l, t).empty(); }
void IgnoreCollision(Collider& a, Collider& b, bool ignore) { a.world().System<PhysicsWorld>().IgnoreCollision(a, b, ignore); }
bool GetIgnoreCollision(const Collider& a, const Collider& b) { return a.world().System<PhysicsWorld>().GetIgnoreCollision(a, b); }
void SyncTransforms(World& w) { w.System<PhysicsWorld>().SyncTransforms(); }
}  // namespace Physics

}  // namespace ft
