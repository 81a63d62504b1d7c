// Colliders: the shapes physics tests. A collider takes part while its component is active and
// enabled (it registers with the world's PhysicsWorld in OnEnable and leaves in OnDisable). Its
// layer is its object's layer; its rigid body is the nearest Rigidbody on its object or a parent.
//
// Shapes are given in the object's local space (center, size...) and follow the object's world
// position, rotation and scale. A MeshCollider with triangles is that triangle mesh (static
// level geometry; on a body it counts as the convex hull of its vertices); without triangles it
// is a box of the given size, as props and walls use it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/engine/Watched.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Rigidbody;
class PhysicsWorld;
struct RaycastHit;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

namespace detail {
// Book-keeping a copy must not inherit: an instantiated collider registers on its own.
// Assigning (a destroyed copy's storage reused for a new one) starts it afresh the same way.
struct PhysicsSlot {
    int index = -1;
    int node = -1;  // the physics object it belongs to
    bool seen = false;  // position recorded at a fixed step
    bool mover = false;  // has moved since it joined physics
    Vector3 lastPosition;
    bool asleep = false;  // a body at rest that the solver no longer steps
    bool wake = false;  // a body asked to wake at the next step
    bool asleepWithGravity = false;
    uint32_t movedMark = 0;  // a collider's: the contact pass it waits in the maybe-moved list for
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) {
        index = -1;
        node = -1;
        seen = false;
        mover = false;
        lastPosition = {};
        movedMark = 0;
        return *this;
    }
};
}  // namespace detail

class Collider : public Component {
public:
    Watched<bool> isTrigger = false;
    Watched<float> bounciness = 0.0f;  // 0 stops dead, 1 keeps all its speed; a pair takes the larger

    void OnEnable() override;
    void OnDisable() override;

    // The body that moves this collider: own object's Rigidbody, else the nearest parent's.
    Rigidbody* attachedRigidbody() const;
    int layer() const { return gameObject().layer; }
    bool CompareTag(const std::string& t) const { return gameObject().CompareTag(t); }
    bool registered() const { return slot_.index >= 0; }
    bool moved() const { return slot_.mover; }  // has moved since it joined physics

    virtual Bounds bounds() const = 0;  // world AABB
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;  // p itself when inside
    // Ray against this collider only (layers and triggers are not consulted). A ray that starts
    // inside the shape does not hit it, so a shot fired from inside a body leaves it.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;
    // Distance along a unit direction to the first surface, with the outward normal there.
    virtual bool IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const = 0;

private:
    friend class PhysicsWorld;
    detail::PhysicsSlot slot_;
};

class SphereCollider : public Collider {
    FT_COMPONENT(SphereCollider)
public:
    Watched<Vector3> center;
    Watched<float> radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;  // radius × the largest axis of the object's scale
    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const override;
};

// World-space oriented box: centre, three unit axes, half extents along them.
struct OrientedBox {
    Vector3 center;
    Vector3 axis[3];
    Vector3 half;
};

// The point of the box nearest to p (p itself when inside). Shared by colliders and contacts.
Vector3 BoxClosest(const OrientedBox& b, Vector3 p);
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
// A ray (unit direction) against one triangle, either face; the normal faces the ray.
bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance, float& distance,
                 Vector3& normal);

class BoxCollider : public Collider {
    FT_COMPONENT(BoxCollider)
public:
    Watched<Vector3> center;
    Watched<Vector3> size = Vector3::one();

    OrientedBox worldBox() const;
    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const override;
};

class CapsuleCollider : public Collider {
    FT_COMPONENT(CapsuleCollider)
public:
    Watched<Vector3> center;
    Watched<float> radius = 0.5f;
    Watched<float> height = 2.0f;
    Watched<int> direction = 1;  // axis of the height: 0 X, 1 Y, 2 Z

    // The world segment between the two cap centres, and the world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& r) const;
    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const override;
};

class MeshCollider : public Collider {
    FT_COMPONENT(MeshCollider)
public:
    Watched<Vector3> center;  // the box form's centre
    Watched<Vector3> size = Vector3::one();  // the box form's size
    bool convex = false;
    std::vector<Vector3> vertices;  // in the object's own space
    std::vector<int> triangles;  // three vertex indices per triangle

    bool hasTriangles() const { return triangles.size() >= 3 && !vertices.empty(); }
    // The triangles as a mesh of the given box (twelve triangles), e.g. for level walls.
    void SetBox(Vector3 boxCenter, Vector3 boxSize);

    OrientedBox worldBox() const;
    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    bool IntersectRay(Vector3 origin, Vector3 unitDir, float maxDistance, float& distance, Vector3& normal) const override;
};

}  // namespace ft
