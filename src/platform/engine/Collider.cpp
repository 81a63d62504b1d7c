/*
 * Answers geometric queries about collider shapes in world space: bounds, nearest points and ray
 * hits. Each query reads the object's transform afresh and turns the local centre, size or radius
 * into a world shape, so no result is kept between calls. Raycast normalizes the direction and
 * passes it to the shape's IntersectRay, whose arithmetic relies on unit length. Boxes, and meshes
 * without triangles, go through the same oriented-box helpers; a capsule is reduced to a segment
 * and a radius. Enabling a collider registers it with the world's PhysicsWorld, and disabling it
 * takes it out.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// A point of the collider's own frame in the world: TransformPoint's arithmetic on a pose
// fetched once, since rays test many colliders and each fetch checks the parents again.
Vector3 PointOf(const Transform::Pose& w, Vector3 local) { return w.position + w.rotation * Vector3::Scale(w.scale, local); }

OrientedBox MakeBox(const Transform& t, Vector3 center, Vector3 size) {
    const Transform::Pose w = t.WorldPose();
    OrientedBox b;
    Quaternion r = w.rotation;
    b.center = PointOf(w, center);
    b.axis[0] = r * Vector3::right();
    b.axis[1] = r * Vector3::up();
    b.axis[2] = r * Vector3::forward();
    // Abs keeps the half extents non-negative under a mirrored scale or negative size: size 2 at
    // scale -3 gives 3. BoxRay and BoxClosest both need -h <= h.
    b.half = Abs(Vector3::Scale(size, w.scale)) * 0.5f;
    return b;
}

float SphereRadius(const Transform::Pose& w, float radius) {
    Vector3 s = Abs(w.scale);
    // The largest axis scales the radius, so the shape stays a sphere under uneven scale: radius
    // 0.5 at scale (1, -4, 2) gives 2.
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

Bounds BoxBounds(const OrientedBox& b) {
    Vector3 e;
    // Each box axis adds its reach along the world axes. A box with half extents of 1, turned 45
    // degrees about Z, reaches 0.707 + 0.707 = 1.414 in X and Y.
    for (int i = 0; i < 3; ++i) e += Abs(b.axis[i]) * Comp(b.half, i);
    return {b.center, e};
}

// Slab test in the box's own axes.
bool BoxRay(const OrientedBox& b, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
    // The ray is cut by three pairs of parallel faces; it meets the box only while the latest
    // entry comes before the earliest exit. The outputs are written on a hit alone.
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
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // this axis sets no limit. Leaving here also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > h) return false;
            continue;
        }
        // With h = 1, o = 5 and d = -1 these come out as 6 and 4; the swap makes 4 the entry,
        // through the +h face, so the normal points along +axis.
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
    // A start inside or exactly on the surface is no hit. A negative tNear means the box lies
    // behind the origin, and nearAxis stays -1 if no axis gave an entry.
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
    // The origin is outside by now, so a ray pointing away from the centre cannot reach the
    // sphere.
    if (b > 0) return false;
    // The quadratic's leading term is 1 because dir is a unit vector. For a centre 10 ahead and
    // radius 2, b = -10 and cc = 96, so disc = 4 and the entry is at 10 - 2 = 8.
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
    // A capsule no taller than its diameter has both ends at one point; without this check the
    // division below would be by zero.
    if (l2 < 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

}  // namespace

Vector3 BoxClosest(const OrientedBox& b, Vector3 p) {
    Vector3 d = p - b.center;
    Vector3 q = b.center;
    for (int i = 0; i < 3; ++i) {
        float h = Comp(b.half, i);
        // Clamping each coordinate in the box's frame pulls an outside point to the surface and
        // leaves an inside one where it is. With h = 1, a coordinate of 3 becomes 1 and 0.4 stays.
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
    // Boxes that merely touch count as intersecting, since the comparisons include equality.
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// --- Collider -------------------------------------------------------------------------------------

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }
Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object. A disabled body does not end it: the walk
    // goes on to the parents, and null means no enabled body was found.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with negative ones; zero is
    // allowed.
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    float d;
    Vector3 n;
    // The hit is filled in only after success, so a miss leaves the caller's RaycastHit as it was.
    if (!IntersectRay(origin, dir, maxDistance, d, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    // Measured in world units along the unit direction, whatever the length of the direction
    // passed in.
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = n;
    return true;
}

// --- SphereCollider -------------------------------------------------------------------------------

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }
float SphereCollider::worldRadius() const { return SphereRadius(transform().WorldPose(), radius); }
Bounds SphereCollider::bounds() const {
    const Transform::Pose w = transform().WorldPose();
    float r = SphereRadius(w, radius);
    return {PointOf(w, center), {r, r, r}};
}
Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    const Transform::Pose w = transform().WorldPose();
    Vector3 c = PointOf(w, center);
    float r = SphereRadius(w, radius);
    Vector3 d = p - c;
    float m = d.magnitude();
    // The division is reached only when m > r, and r is never negative, so m cannot be zero there.
    return m <= r ? p : c + d / m * r;
}
bool SphereCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    const Transform::Pose w = transform().WorldPose();
    return SphereRay(PointOf(w, center), SphereRadius(w, radius), origin, unitDir, maxDistance, distance, normal);
}

// --- BoxCollider / MeshCollider ---------------------------------------------------------------------

OrientedBox BoxCollider::worldBox() const { return MakeBox(transform(), center, size); }
Bounds BoxCollider::bounds() const { return BoxBounds(worldBox()); }
Vector3 BoxCollider::ClosestPoint(Vector3 p) const { return BoxClosest(worldBox(), p); }
bool BoxCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    return BoxRay(worldBox(), origin, unitDir, maxDistance, distance, normal);
}

// Ericson's closest point on a triangle.
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Tests the corner and edge regions in turn, returning from the first that holds p's
    // projection; what remains is the face. The dot products are shared between the tests, so
    // their order matters.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // The fraction of the way from a to b. With b 4 units from a and p level with the point 1 unit
    // along, d1 = 4 and d3 = -12, giving 4 / 16 = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

namespace {
// A mesh's vertices in world space without walking the hierarchy per vertex.
struct MeshPose {
    Vector3 position, scale;
    Quaternion rotation;
    explicit MeshPose(const Transform& t) : position(t.position()), scale(t.lossyScale()), rotation(t.rotation()) {}
    Vector3 operator()(Vector3 v) const { return position + rotation * Vector3::Scale(v, scale); }
};

}  // namespace

// Both faces count: level meshes come with either winding.
bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance, float& distance,
                 Vector3& normal) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 pv = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, pv);
    // The determinant nears zero when the ray runs parallel to the triangle's plane or the
    // triangle has no area. Its sign depends on the winding, so only its size is tested.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Vector3 tv = origin - a;
    float u = Vector3::Dot(tv, pv) * inv;
    // u and v are the weights of b and c at the crossing point; it lies in the triangle when
    // neither is negative and their sum is at most 1.
    if (u < 0 || u > 1) return false;
    Vector3 qv = Vector3::Cross(tv, e1);
    float v = Vector3::Dot(dir, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    float t = Vector3::Dot(e2, qv) * inv;
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    Vector3 n = Vector3::Cross(e1, e2).normalized();
    normal = Vector3::Dot(n, dir) > 0 ? -n : n;
    return true;
}

void MeshCollider::SetBox(Vector3 c, Vector3 s) {
    detail::watchedWrites.fetch_add(1, std::memory_order_relaxed);  // its triangles change, which physics reads
    Vector3 h = s * 0.5f;
    vertices.clear();
    // The bits of i choose the corner's side: bit 0 for X, bit 1 for Y, bit 2 for Z. Corner 5 is
    // therefore +X, -Y, +Z. The index list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        vertices.push_back(c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Two triangles a face, in the order -Z, +Z, -Y, +Y, -X, +X, wound so that the cross product
    // of the edges points outward for a positive size.
    triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

OrientedBox MeshCollider::worldBox() const {
    if (!hasTriangles()) return MakeBox(transform(), center, size);
    // hasTriangles has ensured there is a first vertex. The box is fitted in local space and then
    // posed, so it turns with the object: X from 1 to 5 gives centre 3 and size 4.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (Vector3 v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return MakeBox(transform(), (lo + hi) * 0.5f, hi - lo);
}
Bounds MeshCollider::bounds() const { return BoxBounds(worldBox()); }
Vector3 MeshCollider::ClosestPoint(Vector3 p) const {
    if (!hasTriangles()) return BoxClosest(worldBox(), p);
    MeshPose pose(transform());
    // p itself is the answer if every triangle is skipped.
    Vector3 best = p;
    float bestD = std::numeric_limits<float>::infinity();
    int n = static_cast<int>(vertices.size());
    // Leftover indices that do not make a full triangle are ignored. Adding to i, rather than
    // subtracting from the unsigned size, avoids wrapping round on a short list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        // The lists are public and can disagree, so a triangle naming a vertex that does not exist
        // is passed over instead of read out of range.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        Vector3 q = ClosestOnTriangle(p, pose(vertices[ia]), pose(vertices[ib]), pose(vertices[ic]));
        float d = (q - p).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}
bool MeshCollider::IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const {
    if (!hasTriangles()) return BoxRay(worldBox(), origin, unitDir, maxDistance, distance, normal);
    MeshPose pose(transform());
    bool found = false;
    // The limit shrinks with each hit and is passed on as the next triangle's maximum. After hits
    // at 7 and then 4, a triangle at 9 is rejected inside RayTriangle.
    float best = maxDistance;
    int n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        float d;
        Vector3 nn;
        if (RayTriangle(origin, unitDir, pose(vertices[ia]), pose(vertices[ib]), pose(vertices[ic]), best, d, nn)) {
            found = true;
            best = d;
            distance = d;
            normal = nn;
        }
    }
    return found;
}

// --- CapsuleCollider --------------------------------------------------------------------------------

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const {
    const Transform::Pose w = transform().WorldPose();
    // Out-of-range directions fall to the nearest valid axis, so 7 is treated as Z.
    int axis = Mathf::Clamp(direction, 0, 2);
    Vector3 s = Abs(w.scale);
    Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    float along = Comp(s, axis);
    float across = std::max(Comp(s, (axis + 1) % 3), Comp(s, (axis + 2) % 3));
    r = std::fabs(radius) * across;
    // The height includes both caps, so the radius comes off each half: height 2 and radius 0.5 at
    // scale 1 leave 0.5. A radius too large for the height gives 0, and the capsule becomes a
    // sphere.
    float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 c = PointOf(w, center);
    Vector3 u = w.rotation * local;
    a = c - u * half;
    b = c + u * half;
}
Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 e{r, r, r};
    // The capsule is a sphere swept along the segment, so the box round both ends, grown by r,
    // holds it exactly.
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
    // Keeps the nearest of up to three candidates: the two cap spheres and the side. A cap's hit
    // on the part buried in the body cannot win, since a ray from outside enters the capsule
    // earlier.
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
        // Removing the parts along the axis leaves a flat ray-against-circle problem. From 3 units
        // away, aimed squarely at a side of radius 0.5, qa = 1, qb = -3 and qc = 8.75, so tc = 3 -
        // 0.5 = 2.5.
        Vector3 dp = dir - u * Vector3::Dot(dir, u);
        Vector3 mp = mo - u * Vector3::Dot(mo, u);
        float qa = Vector3::Dot(dp, dp), qb = Vector3::Dot(mp, dp), qc = Vector3::Dot(mp, mp) - r * r;
        float disc = qb * qb - qa * qc;
        // With qa near zero the ray runs along the axis and can enter only through a cap.
        if (qa > 1e-12f && disc >= 0) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            Vector3 p = origin + dir * tc;
            float s = Vector3::Dot(p - a, u);
            // The quadratic describes an endless cylinder, so a crossing beyond either end is
            // dropped and left to the caps. The offset from the axis has length r, so dividing by
            // r gives a unit normal.
            if (s >= 0 && s <= len) consider(tc, (p - (a + u * s)) / r);
        }
    }
    if (!found) return false;
    distance = best;
    normal = bestN;
    return true;
}

}  // namespace ft
