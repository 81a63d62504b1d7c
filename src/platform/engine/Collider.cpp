#include "platform/engine/Collider.h"

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

OrientedBox MakeBox(const Transform& t, Vector3 center, Vector3 size) {
    OrientedBox b;
    Quaternion r = t.rotation();
    b.center = t.TransformPoint(center);
    b.axis[0] = r * Vector3::right();
    b.axis[1] = r * Vector3::up();
    b.axis[2] = r * Vector3::forward();
    b.half = Abs(Vector3::Scale(size, t.lossyScale())) * 0.5f;
    return b;
}

Bounds BoxBounds(const OrientedBox& b) {
    Vector3 e;
    for (int i = 0; i < 3; ++i) e += Abs(b.axis[i]) * Comp(b.half, i);
    return {b.center, e};
}


// Slab test in the box's own axes.
bool BoxRay(const OrientedBox& b, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
    Vector3 rel = origin - b.center;
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(rel, b.axis[i]);
        float d = Vector3::Dot(dir, b.axis[i]);
        float h = Comp(b.half, i);
        if (std::fabs(o) > h) inside = false;
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > h) return false;
            continue;
        }
        float t1 = (-h - o) / d, t2 = (h - o) / d;
        float sign = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (inside || nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    distance = tNear;
    normal = b.axis[nearAxis] * nearSign;
    return true;
}

// Ray against a sphere from outside; false when the origin is inside.
bool SphereRay(Vector3 c, float r, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
    Vector3 m = origin - c;
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return false;
    float b = Vector3::Dot(m, dir);
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + dir * t - c).normalized();
    return true;
}

Vector3 SegmentClosest(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float l2 = ab.sqrMagnitude();
    if (l2 < 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

}  // namespace

Vector3 BoxClosest(const OrientedBox& b, Vector3 p) {
    Vector3 d = p - b.center;
    Vector3 q = b.center;
    for (int i = 0; i < 3; ++i) {
        float h = Comp(b.half, i);
        q += b.axis[i] * Mathf::Clamp(Vector3::Dot(d, b.axis[i]), -h, h);
    }
    return q;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// --- Collider -------------------------------------------------------------------------------------

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }
Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    float d;
    Vector3 n;
    if (!IntersectRay(origin, dir, maxDistance, d, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = n;
    return true;
}

// --- SphereCollider -------------------------------------------------------------------------------

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }
float SphereCollider::worldRadius() const {
    Vector3 s = Abs(transform().lossyScale());
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}
Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return {worldCenter(), {r, r, r}};
}
Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 d = p - c;
    float m = d.magnitude();
    return m <= r ? p : c + d / m * r;
}
bool SphereCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    return SphereRay(worldCenter(), worldRadius(), origin, unitDir, maxDistance, distance, normal);
}

// --- BoxCollider / MeshCollider ---------------------------------------------------------------------

OrientedBox BoxCollider::worldBox() const { return MakeBox(transform(), center, size); }
Bounds BoxCollider::bounds() const { return BoxBounds(worldBox()); }
Vector3 BoxCollider::ClosestPoint(Vector3 p) const { return BoxClosest(worldBox(), p); }
bool BoxCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    return BoxRay(worldBox(), origin, unitDir, maxDistance, distance, normal);
}

OrientedBox MeshCollider::worldBox() const { return MakeBox(transform(), center, size); }
Bounds MeshCollider::bounds() const { return BoxBounds(worldBox()); }
Vector3 MeshCollider::ClosestPoint(Vector3 p) const { return BoxClosest(worldBox(), p); }
bool MeshCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    return BoxRay(worldBox(), origin, unitDir, maxDistance, distance, normal);
}

// --- CapsuleCollider --------------------------------------------------------------------------------

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const {
    int axis = Mathf::Clamp(direction, 0, 2);
    Vector3 s = Abs(transform().lossyScale());
    Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    float along = Comp(s, axis);
    float across = std::max(Comp(s, (axis + 1) % 3), Comp(s, (axis + 2) % 3));
    r = std::fabs(radius) * across;
    float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 c = transform().TransformPoint(center);
    Vector3 u = transform().rotation() * local;
    a = c - u * half;
    b = c + u * half;
}
Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 e{r, r, r};
    return Bounds::FromMinMax(Vector3::Min(a, b) - e, Vector3::Max(a, b) + e);
}
Vector3 CapsuleCollider::ClosestPoint(Vector3 p) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 q = SegmentClosest(a, b, p);
    Vector3 d = p - q;
    float m = d.magnitude();
    return m <= r ? p : q + d / m * r;
}
bool CapsuleCollider::IntersectRay(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    if ((origin - SegmentClosest(a, b, origin)).sqrMagnitude() <= r * r) return false;  // starts inside
    bool found = false;
    float best = maxDistance;
    Vector3 bestN;
    auto consider = [&](float t, Vector3 n) {
        if (t >= 0 && t <= best) {
            best = t;
            bestN = n;
            found = true;
        }
    };
    float t;
    Vector3 n;
    if (SphereRay(a, r, origin, dir, maxDistance, t, n)) consider(t, n);
    if (SphereRay(b, r, origin, dir, maxDistance, t, n)) consider(t, n);
    Vector3 ab = b - a;
    float len = ab.magnitude();
    if (len > 1e-6f) {
        Vector3 u = ab / len;
        Vector3 mo = origin - a;
        Vector3 dp = dir - u * Vector3::Dot(dir, u);
        Vector3 mp = mo - u * Vector3::Dot(mo, u);
        float qa = Vector3::Dot(dp, dp), qb = Vector3::Dot(mp, dp), qc = Vector3::Dot(mp, mp) - r * r;
        float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            Vector3 p = origin + dir * tc;
            float s = Vector3::Dot(p - a, u);
            if (s >= 0 && s <= len) consider(tc, (p - (a + u * s)) / r);
        }
    }
    if (!found) return false;
    distance = best;
    normal = bestN;
    return true;
}

}  // namespace ft
