// Physics: exact tests between the colliders' real shapes, and a collider measured as Bullet will hold it.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

namespace {

// Reduces each collider to one of two forms, a segment with a radius (a sphere is a segment of no
// length) or an oriented box, so three pair tests cover every mix of kinds. ShapeOf picks the
// form, and ShapesOverlap routes the pair to the segment, segment-box or box-box test. MeasureOf
// is a separate path: it records kind, pose and dimensions, which the sync code compares with the
// last measure to choose between moving an object and rebuilding it.
float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    // Two points: s and t stay 0, and neither division by a length is reached.
    if (a <= eps && e <= eps) {
    } else if (a <= eps) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom about 0, so s starts at 0 and the clamping of t
            // corrects it. For (0,0)-(2,0) against (1,1)-(3,1), t comes out as -0.5, is set to 0,
            // and s is solved again as 0.5, giving (1,0) and (1,1).
            s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Nearest points of a segment and a box, by alternating projection (both are convex).
void SegmentBox(Vector3 a, Vector3 b, const OrientedBox& box, Vector3& onSeg, Vector3& onBox) {
    Vector3 p = SegmentClosest(a, b, box.center);
    Vector3 q = BoxClosest(box, p);
    for (int i = 0; i < 8; ++i) {
        Vector3 p2 = SegmentClosest(a, b, q);
        // On this exit p keeps the value q was computed from, so the two results remain a matching
        // pair.
        if ((p2 - p).sqrMagnitude() < 1e-10f) break;
        p = p2;
        q = BoxClosest(box, p);
    }
    onSeg = p;
    onBox = q;
}

// Half the length of the box's shadow on the axis, which must be of unit length. With half sizes
// (1,2,3) along the world axes, axis (0.6,0.8,0) gives 0.6 + 1.6 = 2.2.
float ProjectedRadius(const OrientedBox& b, Vector3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += std::fabs(Vector3::Dot(b.axis[i], axis)) * Comp(b.half, i);
    return r;
}

// Separating-axis test; on overlap gives the face axis of least overlap, pointing from b to a.
bool BoxBox(const OrientedBox& a, const OrientedBox& b, float skin, Vector3* normal, float* depth) {
    Vector3 t = a.center - b.center;
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestAxis;
    auto test = [&](Vector3 axis, bool face) {
        float m = axis.magnitude();
        // Parallel edges have a cross product near zero, which gives no direction to test, so it
        // counts as not separating.
        if (m < 1e-6f) return true;
        axis = axis / m;
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) + skin - std::fabs(Vector3::Dot(t, axis));
        if (overlap < 0) return false;
        // Edge axes can only rule an overlap out; they never become the reported normal.
        if (face && overlap < bestDepth) {
            bestDepth = overlap;
            bestAxis = Vector3::Dot(t, axis) < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], true) || !test(b.axis[i], true)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axis[i], b.axis[j]), false)) return false;
    if (normal) *normal = bestAxis;
    // Taking skin back out leaves a negative depth for boxes that are apart but within skin: a gap
    // of 0.05 with skin 0.1 gives -0.05.
    if (depth) *depth = bestDepth - skin;
    return true;
}

}  // namespace

namespace physics_detail {

Shape ShapeOf(const Collider& c) {
    Shape s;
    if (auto* sp = As<SphereCollider>(c)) {
        s.a = s.b = sp->worldCenter();
        s.r = sp->worldRadius();
    } else if (auto* cap = As<CapsuleCollider>(c)) {
        cap->WorldSegment(s.a, s.b, s.r);
    } else if (auto* bx = As<BoxCollider>(c)) {
        s.box = true;
        s.obb = bx->worldBox();
    } else if (auto* m = As<MeshCollider>(c)) {
        s.box = true;
        // A mesh is tested here as its box, even where MeasureOf calls it kMesh.
        s.obb = m->worldBox();
    } else {
        Bounds bb = c.bounds();  // unknown kinds behave as their box
        s.box = true;
        s.obb = {bb.center, {Vector3::right(), Vector3::up(), Vector3::forward()}, bb.extents};
    }
    return s;
}

Vector3 SegmentClosest(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float l2 = ab.sqrMagnitude();
    // Spheres arrive with a equal to b, and dividing by l2 would then fail.
    if (l2 < 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

bool ShapesOverlap(const Shape& x, const Shape& y, float skin) {
    if (!x.box && !y.box) {
        Vector3 c1, c2;
        SegmentSegment(x.a, x.b, y.a, y.b, c1, c2);
        float r = x.r + y.r + skin;
        return (c1 - c2).sqrMagnitude() <= r * r;
    }
    if (x.box && y.box) return BoxBox(x.obb, y.obb, skin, nullptr, nullptr);
    // Exactly one of the two is a box by now.
    const Shape& s = x.box ? y : x;
    const Shape& bx = x.box ? x : y;
    Vector3 p, q;
    SegmentBox(s.a, s.b, bx.obb, p, q);
    float r = s.r + skin;
    return (p - q).sqrMagnitude() <= r * r;
}

// The meaning of dims depends on kind: radius for a sphere; radius, half segment length and axis
// index for a capsule; world scale for a mesh; half sizes for a box.
Measure MeasureOf(const Collider& c) {
    Measure s;
    const Transform& t = c.transform();
    s.layer = c.layer();
    s.bounciness = Mathf::Clamp01(c.bounciness);
    if (auto* sp = As<SphereCollider>(c)) {
        s.kind = kSphere;
        s.pos = sp->worldCenter();
        s.rot = t.rotation();
        s.dims = {std::max(sp->worldRadius(), 1e-3f), 0, 0};
    } else if (auto* cap = As<CapsuleCollider>(c)) {
        Vector3 a, b;
        float r;
        cap->WorldSegment(a, b, r);
        s.kind = kCapsule;
        s.pos = (a + b) * 0.5f;
        s.rot = t.rotation();
        s.dims = {std::max(r, 1e-3f), (b - a).magnitude() * 0.5f, static_cast<float>(Mathf::Clamp(cap->direction, 0, 2))};
    } else if (auto* m = As<MeshCollider>(c); m && m->hasTriangles()) {
        s.kind = kMesh;
        s.pos = t.position();
        s.rot = t.rotation();
        s.dims = t.lossyScale();
    } else {
        OrientedBox box;
        if (auto* bx = As<BoxCollider>(c))
            box = bx->worldBox();
        else if (m)
            box = m->worldBox();
        else {
            Bounds bb = c.bounds();
            box = {bb.center, {Vector3::right(), Vector3::up(), Vector3::forward()}, bb.extents};
        }
        s.kind = kBox;
        s.pos = box.center;
        // The fallback box lies along the world axes, so giving it the transform's rotation would
        // tilt it away from the bounds it came from.
        s.rot = m || As<BoxCollider>(c) ? t.rotation() : Quaternion::identity();
        s.dims = Vector3::Max(box.half, Vector3{1e-3f, 1e-3f, 1e-3f});
    }
    return s;
}

}  // namespace physics_detail

// With no skin, shapes that just touch still count as overlapping.
bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) { return ShapesOverlap(ShapeOf(a), ShapeOf(b), 0.0f); }

}  // namespace ft
