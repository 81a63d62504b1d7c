#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsPool.h"
#include "platform/engine/QueryTree.h"
#include "platform/engine/World.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace ft {

namespace {

constexpr float kContactSkin = 0.05f;  // a resting body counts as touching within this gap
constexpr int kMaxCellsPerCollider = 64;

float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The collider as its concrete kind, or null: a read of the engine's cast table, not a
// dynamic_cast, since physics asks this of every collider many times a frame.
template <class T> const T* As(const Collider& c) { return detail::As<T>(const_cast<Collider*>(&c)); }

// A collider reduced to one of two convex forms: a swept sphere (sphere, capsule) or a box.
struct Shape {
    bool box = false;
    OrientedBox obb;
    Vector3 a, b;
    float r = 0;
};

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
    if (l2 < 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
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
        if ((p2 - p).sqrMagnitude() < 1e-10f) break;
        p = p2;
        q = BoxClosest(box, p);
    }
    onSeg = p;
    onBox = q;
}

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
        if (m < 1e-6f) return true;
        axis = axis / m;
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) + skin - std::fabs(Vector3::Dot(t, axis));
        if (overlap < 0) return false;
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
    if (depth) *depth = bestDepth - skin;
    return true;
}

bool ShapesOverlap(const Shape& x, const Shape& y, float skin) {
    if (!x.box && !y.box) {
        Vector3 c1, c2;
        SegmentSegment(x.a, x.b, y.a, y.b, c1, c2);
        float r = x.r + y.r + skin;
        return (c1 - c2).sqrMagnitude() <= r * r;
    }
    if (x.box && y.box) return BoxBox(x.obb, y.obb, skin, nullptr, nullptr);
    const Shape& s = x.box ? y : x;
    const Shape& bx = x.box ? x : y;
    Vector3 p, q;
    SegmentBox(s.a, s.b, bx.obb, p, q);
    float r = s.r + skin;
    return (p - q).sqrMagnitude() <= r * r;
}

// Room for n and as much again (64 at least) when a kept list would grow, so that what arrives
// later (soldiers, their bodies) still fits and a steady step allocates nothing.
template <class List> void ReserveWithRoom(List& list, size_t n) {
    if (list.capacity() < n) list.reserve(std::max<size_t>(64, 2 * n));
}

bool MarkedForDestroy(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->markedForDestroy()) return true;
    return false;
}

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ft(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Ft(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A pair takes the bouncier of its two surfaces.
btScalar CombineBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(Quaternion a, Quaternion b) {
    auto close = [](Quaternion p, Quaternion q) {
        return Near(p.x, q.x) && Near(p.y, q.y) && Near(p.z, q.z) && Near(p.w, q.w);
    };
    return close(a, b) || close(a, Quaternion{-b.x, -b.y, -b.z, -b.w});  // q and -q turn alike
}

enum ShapeKind { kSphere, kBox, kCapsule, kMesh };

// One collider's shape as Bullet will hold it: its kind, size in world units, and the world
// pose of its own frame (centre and rotation).
struct Measure {
    int kind = kSphere;
    Vector3 dims;
    Vector3 pos;
    Quaternion rot;
    int layer = 0;
    float bounciness = 0;
    Vector3 localPos;  // on a body: the pose in the body's frame when built
    Quaternion localRot;
};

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
        s.rot = m || As<BoxCollider>(c) ? t.rotation() : Quaternion::identity();
        s.dims = Vector3::Max(box.half, Vector3{1e-3f, 1e-3f, 1e-3f});
    }
    return s;
}

// Bit for bit, without branching per value: these run for every collider at every sync.
uint32_t Diff(float a, float b) { return std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(b); }
bool SameBits(Vector3 a, Vector3 b) { return (Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z)) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return (Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z) | Diff(a.w, b.w)) == 0; }
template <size_t N> bool SameBits(const std::array<float, N>& a, const std::array<float, N>& b) {
    uint32_t d = 0;
    for (size_t i = 0; i < N; ++i) d |= Diff(a[i], b[i]);
    return d == 0;
}

// A transform's world pose is made of its own local values and those of its parents: while
// each of them is the same to the bit, under the same parents, so is the pose. Checking that
// costs a few comparisons per level, with no pose composed.
struct PoseChain {
    struct Link {
        const Transform* t;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The object's own transform first, then each parent up to the root; from the physics pool,
    // as a node's chains go and come with it.
    std::vector<Link, physics_pool::Allocator<Link>> links;

    static const Transform* Up(const Transform& t) {
        const GameObject* p = t.gameObject().parent();
        return p ? &p->transform() : nullptr;
    }

    void Take(const Transform& t) {
        links.clear();
        for (const Transform* x = &t; x; x = Up(*x))
            links.push_back({x, x->localPosition(), x->localRotation(), x->localScale()});
    }
    bool Same(const Transform& t) const {
        const Transform* x = &t;
        for (const Link& l : links) {
            if (x != l.t || !(SameBits(x->localPosition(), l.position) & SameBits(x->localRotation(), l.rotation) &
                              SameBits(x->localScale(), l.scale)))
                return false;
            x = Up(*x);
        }
        return !x && !links.empty();
    }
};

// Everything a collider's measured shape comes from, as it was when last measured: its object's
// pose, its own shape fields, its layer and bounciness. While all are the same, so is the
// measure, and the collider need not be measured again.
struct MeasureInputs {
    enum Kind { Unknown, Sphere, Capsule, Mesh, Box };
    Kind kind = Unknown;  // a collider's kind never changes; Unknown is measured every time
    PoseChain pose;
    std::array<float, 7> shape{};
    int layer = 0;
    float bounciness = 0;

    static Kind KindOf(const Collider& c) {
        if (As<SphereCollider>(c)) return Sphere;
        if (As<CapsuleCollider>(c)) return Capsule;
        if (As<MeshCollider>(c)) return Mesh;
        if (As<BoxCollider>(c)) return Box;
        return Unknown;
    }
    // The shape fields of c, which is of this kind.
    std::array<float, 7> ShapeOf(const Collider& c) const {
        switch (kind) {
            case Sphere: {
                auto& x = static_cast<const SphereCollider&>(c);
                return {x.center.x, x.center.y, x.center.z, x.radius};
            }
            case Capsule: {
                auto& x = static_cast<const CapsuleCollider&>(c);
                return {x.center.x, x.center.y, x.center.z, x.radius, x.height, static_cast<float>(x.direction)};
            }
            case Mesh: {
                auto& x = static_cast<const MeshCollider&>(c);
                return {x.center.x, x.center.y, x.center.z, x.size.x, x.size.y, x.size.z, x.hasTriangles() ? 1.0f : 0.0f};
            }
            case Box: {
                auto& x = static_cast<const BoxCollider&>(c);
                return {x.center.x, x.center.y, x.center.z, x.size.x, x.size.y, x.size.z};
            }
            default: return {};
        }
    }
    void Take(const Collider& c) {
        kind = KindOf(c);
        pose.Take(c.transform());
        shape = ShapeOf(c);
        layer = c.layer();
        bounciness = c.bounciness;
    }
    // Everything but the pose as it was: what a write to a transform cannot change.
    bool SameFields(const Collider& c) const {
        if (kind == Unknown || c.layer() != layer || Diff(c.bounciness, bounciness) != 0) return false;
        return SameBits(ShapeOf(c), shape);
    }
    bool Matches(const Collider& c) const { return SameFields(c) && pose.Same(c.transform()); }
};

bool SameShape(const Measure& a, const Measure& b) {
    return a.kind == b.kind && Near(a.dims, b.dims) && a.layer == b.layer && a.bounciness == b.bounciness;
}

// A set of id pairs for one step's bookkeeping, emptied in O(1) (a slot is full only when
// stamped this round) and keeping its table, so a warm step allocates nothing.
class PairSet {
public:
    using Pair = std::pair<uint64_t, uint64_t>;
    void Clear() {
        size_ = 0;
        if (++round_ == 0) {  // wrapped: old stamps could pass for new ones
            std::fill(stamps_.begin(), stamps_.end(), 0u);
            round_ = 1;
        }
    }
    bool Contains(const Pair& p) const {
        if (stamps_.empty()) return false;
        for (size_t i = Home(p);; i = (i + 1) & (keys_.size() - 1)) {
            if (stamps_[i] != round_) return false;
            if (keys_[i] == p) return true;
        }
    }
    bool Insert(const Pair& p) {  // false when it was there already
        if ((size_ + 1) * 2 > keys_.size()) Grow();
        for (size_t i = Home(p);; i = (i + 1) & (keys_.size() - 1)) {
            if (stamps_[i] != round_) {
                stamps_[i] = round_;
                keys_[i] = p;
                ++size_;
                return true;
            }
            if (keys_[i] == p) return false;
        }
    }

private:
    size_t Home(const Pair& p) const {
        uint64_t h = (p.first * 0x9E3779B97F4A7C15ull) ^ (p.second + 0x632BE59BD9B4E019ull + (p.first << 6));
        h ^= h >> 29;
        return static_cast<size_t>(h) & (keys_.size() - 1);
    }
    void Grow() {
        std::vector<Pair> old;
        old.reserve(size_);
        for (size_t i = 0; i < keys_.size(); ++i)
            if (stamps_[i] == round_) old.push_back(keys_[i]);
        const size_t capacity = std::max<size_t>(64, keys_.size() * 2);
        keys_.assign(capacity, Pair{});
        stamps_.assign(capacity, 0u);
        round_ = 1;
        size_ = 0;
        for (const Pair& p : old) Insert(p);
    }
    std::vector<Pair> keys_;  // a power of two long
    std::vector<uint32_t> stamps_;
    uint32_t round_ = 1;
    size_t size_ = 0;
};

// Lends a kept buffer to one call, emptied; a nested call finds none and makes its own.
template <class T> class Borrowed {
public:
    explicit Borrowed(std::vector<T>& home) : home_(home) {
        items.swap(home_);
        items.clear();
    }
    ~Borrowed() {
        items.clear();
        home_.swap(items);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T> items;

private:
    std::vector<T>& home_;
};

template <class P> bool SortedHas(const std::vector<P>& v, const P& p) { return std::binary_search(v.begin(), v.end(), p); }

}  // namespace

// --- the Bullet side ------------------------------------------------------------------------------

// One Bullet collision object: a static collider, a trigger, or a rigid body with the solid
// colliders it carries.
struct PhysicsWorld::Impl {
    template <class T> using PoolList = std::vector<T, physics_pool::Allocator<T>>;
    enum Kind { Static, Trigger, Body };
    struct Node {
        int id = -1;
        Kind kind = Static;
        Rigidbody* body = nullptr;
        PoolList<Collider*> colliders;  // registration order
        PoolList<Measure> measures;  // as built
        PoolList<MeasureInputs> seen;  // what each collider was last measured from
        PoseChain bodyPose;  // the body's pose when its parts were last checked
        PoolList<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the object's own
        PoolList<btVector3> meshVertices;
        PoolList<int> meshIndices;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        btBvhTriangleMeshShape* bvh = nullptr;  // set when the node is one static triangle mesh
        std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body nodes in the world
        bool inWorld = false;
        bool dirty = true;
        bool dynamic = false;  // a body the solver moves
        bool kinematic = false;
        float mass = 0;
        bool freeze = false;
        bool mover = false;  // a body, or a collider seen moving: its box carries the margin
        bool placed = false;  // a mover's own box, without the margin, as last placed
        QueryBox placedBox;
        Vector3 pos;  // pose last written to or read from Bullet
        Quaternion rot;
        // A trigger standing still: the standing nodes its box met at standing-tree build
        // `nearBuild`, kept while neither changes.
        PoolList<int> standingNear;
        uint64_t nearBuild = 0;
        QueryBox nearBox;
        btRigidBody* rigid() const { return kind == Body && inWorld ? static_cast<btRigidBody*>(object.get()) : nullptr; }
        // From the pool Bullet's objects come from: a node that leaves makes room for the next.
        static void* operator new(size_t n) { return physics_pool::Allocate(n); }
        static void operator delete(void* p) { physics_pool::Release(p); }
    };

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return impl->Collides(*NodeOf(a), *NodeOf(b));
        }
    };

    PhysicsWorld& pw;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<std::unique_ptr<Node>> nodes;  // by id; null where free
    std::vector<int> freeIds;
    struct JointRec {
        CharacterJoint* joint;
        std::unique_ptr<btTypedConstraint> constraint;
    };
    std::vector<JointRec> joints;
    bool structureDirty = true;
    bool jointsDirty = true;
    uint64_t staticGen = 0;
    int addedSinceOptimize = 0;  // leaves inserted one by one since the trees were last rebuilt
    // The queries' own index beside Bullet's: what stands still in one tree, built when that
    // set changes; bodies and whatever was seen moving in another, refitted as they move.
    QueryTree standing, moving;
    uint64_t standingBuilds = 0;
    bool indexDirty = true;  // a node joined, left, was rebuilt or started moving
    bool moversMoved = false;  // a moving node's box changed
    int refits = 0;  // since the moving tree was last built
    std::vector<QueryTree::Item> stillItems, moverItems;  // the trees' next lists, kept for reuse
    float rayOrigin[4] = {0, 0, 0, 0}, rayInverse[4] = {0, 0, 0, 0};  // the ray of the walk under way
    std::vector<std::pair<int, RaycastHit>> rayScratch;
    std::vector<int> overlapScratch;

    // The colliders and bodies on each transform, as a list through `parts` headed by
    // Transform::physicsParts_: a moved transform finds what it carries without a look at its
    // object's components.
    struct Part {
        detail::PhysicsSlot* slot;
        int next;
    };
    std::vector<Part> parts;
    std::vector<int> freeParts;
    // A node can have moved only if a transform at or above one of its parts was written: the
    // pass that last found it so, by node id.
    std::vector<uint32_t> touchedIn;
    uint32_t pass = 0;
    std::vector<const GameObject*> walk;

    // The contact bookkeeping's per-step lists, kept between steps so a warm step allocates
    // nothing.
    struct ContactEvent {
        Ref<Collider> a, b;
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        Vector3 relativeVelocity, point, normal;  // normal points from b towards a
        Pair key;
    };
    std::vector<std::pair<const Rigidbody*, Vector3>> impactVelocity;  // each body's at the step's start
    std::vector<char> grounded;  // by node id
    PairSet pairsSeen;
    std::vector<Pair> pairsNow;  // becomes the pairs touching after this step
    std::vector<ContactEvent> events;
    std::vector<Component*> receivers;
    std::vector<Ref<Component>> receiverRefs;
    std::vector<ContactPoint> contactPoints;

    Vector3 ImpactVelocity(const Rigidbody* b) const {
        if (!b) return {};
        const auto i = static_cast<size_t>(b->slot_.index);
        if (i < impactVelocity.size() && impactVelocity[i].first == b) return impactVelocity[i].second;
        for (const auto& [body, v] : impactVelocity)  // the bodies were renumbered since
            if (body == b) return v;
        return b->velocity;
    }

    explicit Impl(PhysicsWorld& owner) : pw(owner) {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(btVector3(0, 0, 0));  // the engine applies gravity with the other forces
        dynamics.setForceUpdateAllAabbs(false);  // static boxes are re-placed by Sync only
        gCalculateCombinedRestitutionCallback = &CombineBounciness;
    }
    ~Impl() {
        RemoveJoints();
        for (auto& n : nodes)
            if (n) TakeOut(*n);
    }

    static Node* NodeOf(const btBroadphaseProxy* p) {
        return static_cast<Node*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
    }
    static Node* NodeOf(const btCollisionObject* o) { return static_cast<Node*>(o->getUserPointer()); }
    static Node* LeafNode(const btDbvtNode* leaf) { return NodeOf(static_cast<btBroadphaseProxy*>(leaf->data)); }
    Node* NodeAt(int id) const {
        return id >= 0 && id < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(id)].get() : nullptr;
    }

    Node& NewNode(Kind kind) {
        int id;
        if (!freeIds.empty()) {
            // Lowest free id first, so a replayed game numbers its nodes the same way.
            auto it = std::min_element(freeIds.begin(), freeIds.end());
            id = *it;
            freeIds.erase(it);
        } else {
            id = static_cast<int>(nodes.size());
            nodes.emplace_back();
        }
        nodes[static_cast<size_t>(id)] = std::make_unique<Node>();
        Node& n = *nodes[static_cast<size_t>(id)];
        n.id = id;
        n.kind = kind;
        return n;
    }

    void DeleteNode(Node& n) {
        if (n.kind == Body) RemoveJoints();
        if (n.kind == Static) ++staticGen;
        TakeOut(n);
        for (Collider* c : n.colliders) c->slot_.node = -1;
        int id = n.id;
        nodes[static_cast<size_t>(id)].reset();
        freeIds.push_back(id);
    }

    void TakeOut(Node& n) {
        if (!n.inWorld) return;
        indexDirty = true;
        WakeTouching(n);  // what rests on it falls
        if (n.kind == Body)
            dynamics.removeRigidBody(static_cast<btRigidBody*>(n.object.get()));
        else
            dynamics.removeCollisionObject(n.object.get());
        n.inWorld = false;
    }

    bool LayersTouch(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return !(pw.layerIgnore_[a] & (1u << b));
    }

    bool CollidersTouch(const Collider& a, const Collider& b) const {
        return &a.gameObject() != &b.gameObject() && LayersTouch(a.layer(), b.layer()) && !pw.GetIgnoreCollision(a, b);
    }

    // Whether the solver should look at this pair at all: one side must be a moving body.
    bool Collides(const Node& a, const Node& b) const {
        if (a.kind == Trigger || b.kind == Trigger) return false;
        if (!a.dynamic && !b.dynamic) return false;
        if (&a == &b) return false;
        for (Collider* ca : a.colliders)
            for (Collider* cb : b.colliders)
                if (CollidersTouch(*ca, *cb)) return true;
        return false;
    }

    // --- structure ---------------------------------------------------------------------------

    // Puts every collider into the node it belongs to: its body's, or one of its own.
    void Resolve() {
        structureDirty = false;
        for (Collider* c : pw.colliders_) {
            Rigidbody* rb = c->isTrigger ? nullptr : c->attachedRigidbody();
            Node* want = rb ? NodeAt(rb->slot_.node) : nullptr;
            Node* have = NodeAt(c->slot_.node);
            if (have) {
                bool fits =
                    want ? have == want : (have->kind == (c->isTrigger ? Trigger : Static) && have->colliders.size() == 1);
                if (fits) continue;
                Detach(*c, *have);
            }
            if (want) {
                auto& v = want->colliders;
                v.insert(std::upper_bound(v.begin(), v.end(), c,
                                          [](Collider* x, Collider* y) { return x->slot_.index < y->slot_.index; }),
                         c);
                c->slot_.node = want->id;
                want->dirty = true;
            } else {
                Node& n = NewNode(c->isTrigger ? Trigger : Static);
                n.colliders.push_back(c);
                c->slot_.node = n.id;
            }
        }
    }

    void Detach(Collider& c, Node& n) {
        c.slot_.node = -1;
        std::erase(n.colliders, &c);
        if (n.kind != Body)
            DeleteNode(n);
        else
            n.dirty = true;
    }

    std::unique_ptr<btCollisionShape> MakeShape(Node& n, const Measure& s, const Collider& c, bool forBody) {
        switch (s.kind) {
            case kSphere: return std::make_unique<btSphereShape>(s.dims.x);
            case kCapsule: {
                float r = s.dims.x, h = s.dims.y * 2.0f;
                int axis = static_cast<int>(s.dims.z);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
                return std::make_unique<btCapsuleShape>(r, h);
            }
            case kMesh: {
                const auto& m = static_cast<const MeshCollider&>(c);
                int nv = static_cast<int>(m.vertices.size());
                if (forBody) {
                    auto hull = std::make_unique<btConvexHullShape>();
                    for (Vector3 v : m.vertices) hull->addPoint(Bt(Vector3::Scale(v, s.dims)), false);
                    hull->recalcLocalAabb();
                    return hull;
                }
                n.meshVertices.clear();
                n.meshIndices.clear();
                for (Vector3 v : m.vertices) n.meshVertices.push_back(Bt(Vector3::Scale(v, s.dims)));
                for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                    int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                    if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue;  // skip broken triangles
                    n.meshIndices.insert(n.meshIndices.end(), {a, b, d});
                }
                if (n.meshIndices.empty()) return std::make_unique<btBoxShape>(btVector3(1e-3f, 1e-3f, 1e-3f));
                n.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(n.meshIndices.size() / 3), n.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(n.meshVertices.size()), &n.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
                auto bvh = std::make_unique<btBvhTriangleMeshShape>(n.meshArray.get(), true);
                n.bvh = bvh.get();
                return bvh;
            }
            default: return std::make_unique<btBoxShape>(Bt(s.dims));
        }
    }

    void Rebuild(Node& n) {
        if (n.kind == Body) RemoveJoints();
        TakeOut(n);
        n.dirty = false;
        indexDirty = true;
        n.object.reset();
        n.shapes.clear();
        n.meshArray.reset();
        n.bvh = nullptr;
        n.measures.clear();
        n.seen.clear();
        for (Collider* c : n.colliders) {
            n.measures.push_back(MeasureOf(*c));
            n.seen.emplace_back().Take(*c);
        }
        float bounce = 0;
        for (const Measure& s : n.measures) bounce = std::max(bounce, s.bounciness);
        if (n.kind != Body) {
            if (n.colliders.empty()) return;
            if (n.kind == Static) ++staticGen;
            const Measure& s = n.measures.front();
            n.shapes.push_back(MakeShape(n, s, *n.colliders.front(), false));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(n.shapes.back().get());
            obj->setWorldTransform(btTransform(Bt(s.rot), Bt(s.pos)));
            obj->setUserPointer(&n);
            obj->setRestitution(bounce);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (n.kind == Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            obj->forceActivationState(ISLAND_SLEEPING);  // never integrated; Sync re-places it
            n.pos = s.pos;
            n.rot = s.rot;
            n.object = std::move(obj);
            n.dynamic = false;
            dynamics.addCollisionObject(n.object.get());
            n.inWorld = true;
            PlaceAabb(n);
            ++addedSinceOptimize;
            return;
        }
        // A body: one compound of its solid colliders in the body's own frame.
        Rigidbody& rb = *n.body;
        n.pos = rb.transform().position();
        n.rot = rb.transform().rotation();
        n.bodyPose.Take(rb.transform());
        n.kinematic = rb.isKinematic;
        n.mass = rb.mass;
        n.freeze = rb.freezeRotation;
        n.dynamic = false;
        jointsDirty = true;
        if (n.colliders.empty()) return;  // moved by the engine alone
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n.colliders.size()));
        btTransform bodyPose(Bt(n.rot), Bt(n.pos));
        btTransform inv = bodyPose.inverse();
        float smallest = std::numeric_limits<float>::infinity();
        Quaternion invRot = n.rot.Inverse();
        for (size_t i = 0; i < n.colliders.size(); ++i) {
            Measure& s = n.measures[i];
            s.localPos = invRot * (s.pos - n.pos);
            s.localRot = invRot * s.rot;
            n.shapes.push_back(MakeShape(n, s, *n.colliders[i], true));
            compound->addChildShape(inv * btTransform(Bt(s.rot), Bt(s.pos)), n.shapes.back().get());
            float size = s.kind == kSphere || s.kind == kCapsule ? s.dims.x : std::min({s.dims.x, s.dims.y, s.dims.z});
            if (s.kind == kMesh) size = 0.1f;
            smallest = std::min(smallest, size);
        }
        // One collider centred on its body needs no compound, and Bullet sweeps only convex
        // shapes against walls (grenades).
        btCollisionShape* shape = compound.get();
        const Measure& only = n.measures.front();
        if (n.colliders.size() == 1 && only.kind != kMesh && Near(only.localPos, Vector3{}) &&
            Near(only.localRot, Quaternion::identity()))
            shape = n.shapes.front().get();
        btScalar mass = n.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!n.kinematic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_restitution = bounce;
        info.m_friction = 0.6f;
        info.m_startWorldTransform = bodyPose;
        auto body = std::make_unique<btRigidBody>(info);
        n.shapes.push_back(std::move(compound));
        body->setUserPointer(&n);
        rb.slot_.asleep = false;
        if (n.kinematic) {
            // Never asleep: Bullet wakes what a kinematic body touches only while it is awake.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            n.dynamic = true;
            if (n.freeze) body->setAngularFactor(0);
            // Small fast things (grenades, shells) are swept so they do not pass through walls.
            body->setCcdMotionThreshold(smallest * 0.5f);
            body->setCcdSweptSphereRadius(smallest * 0.4f);
        }
        n.object = std::move(body);
        dynamics.addRigidBody(static_cast<btRigidBody*>(n.object.get()));
        static_cast<btRigidBody*>(n.object.get())->setGravity(btVector3(0, 0, 0));
        n.inWorld = true;
        n.mover = true;
        PlaceAabb(n);
        ++addedSinceOptimize;
    }

    // The node's box in the broadphase: tight for what has never moved, grown by the margin
    // for what moves, so queries between syncs still find it near where it was.
    void PlaceAabb(Node& n) {
        if (!n.inWorld) return;
        if (!n.mover) return dynamics.updateSingleAabb(n.object.get());
        moversMoved = true;
        btVector3 lo, hi;
        n.object->getCollisionShape()->getAabb(n.object->getWorldTransform(), lo, hi);
        for (int k = 0; k < 3; ++k) {
            // Room for the parts' drift within a body and for rounding.
            const float pad = 0.01f + 1e-4f * (std::fabs(lo[k]) + std::fabs(hi[k]));
            n.placedBox.lo[k] = lo[k] - pad;
            n.placedBox.hi[k] = hi[k] + pad;
        }
        n.placed = true;
        btVector3 m(pw.moveMargin, pw.moveMargin, pw.moveMargin);
        broadphase.setAabb(n.object->getBroadphaseHandle(), lo - m, hi + m, &dispatcher);
    }

    // Brings one node in line with its colliders: rebuilt when a shape changed, re-placed when
    // it moved.
    void Refresh(Node& n) {
        if (n.dirty) return Rebuild(n);
        if (n.kind != Body) {
            if (n.colliders.empty() || !n.inWorld) return;
            const Collider& c = *n.colliders.front();
            if (n.seen.front().Matches(c)) return;  // as it was when last placed
            Measure s = MeasureOf(c);
            if (!SameShape(s, n.measures.front())) return Rebuild(n);
            n.seen.front().Take(c);
            if (s.pos == n.pos && s.rot == n.rot) return;
            n.pos = s.pos;
            n.rot = s.rot;
            if (!n.mover) indexDirty = true;  // it leaves the standing tree
            n.mover = true;
            WakeSleepersNear(n);  // where it was: it may have held them up
            n.object->setWorldTransform(btTransform(Bt(s.rot), Bt(s.pos)));
            PlaceAabb(n);
            WakeSleepersNear(n);  // where it is: it may push them
            return;
        }
        Rigidbody& rb = *n.body;
        if (rb.isKinematic != n.kinematic || rb.mass != n.mass || rb.freezeRotation != n.freeze) return Rebuild(n);
        const Transform& bt = rb.transform();
        // Unchanged since its last refresh, which left n.pos and n.rot at this very pose.
        bool unchanged = n.bodyPose.Same(bt);
        for (size_t i = 0; unchanged && i < n.colliders.size(); ++i) unchanged = n.seen[i].Matches(*n.colliders[i]);
        if (unchanged) return;
        Vector3 pos = bt.position();
        Quaternion rot = bt.rotation();
        Quaternion invRot = rot.Inverse();
        for (size_t i = 0; i < n.colliders.size(); ++i) {
            Measure s = MeasureOf(*n.colliders[i]);
            const Measure& was = n.measures[i];
            if (!SameShape(s, was)) return Rebuild(n);
            // A part that moved against its body (not with it) changes the body's shape.
            if (!Near(invRot * (s.pos - pos), was.localPos) || !Near(invRot * s.rot, was.localRot)) return Rebuild(n);
            n.seen[i].Take(*n.colliders[i]);
        }
        n.bodyPose.Take(bt);
        if (pos == n.pos && rot == n.rot) return;
        n.pos = pos;
        n.rot = rot;
        if (btRigidBody* b = n.rigid()) {
            btTransform t(Bt(rot), Bt(pos));
            b->setWorldTransform(t);
            if (!n.kinematic) b->setInterpolationWorldTransform(t);
            PlaceAabb(n);
            if (rb.slot_.asleep) Wake(rb);  // put somewhere else by hand
        }
    }

    void AddPart(Transform& t, detail::PhysicsSlot& slot) {
        int i;
        if (!freeParts.empty()) {
            i = freeParts.back();
            freeParts.pop_back();
        } else {
            i = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[static_cast<size_t>(i)] = {&slot, t.physicsParts_};
        t.physicsParts_ = i;
    }
    void DropPart(Transform& t, const detail::PhysicsSlot& slot) {
        for (int* at = &t.physicsParts_; *at >= 0; at = &parts[static_cast<size_t>(*at)].next) {
            Part& p = parts[static_cast<size_t>(*at)];
            if (p.slot != &slot) continue;
            freeParts.push_back(*at);
            *at = p.next;
            return;
        }
    }

    // Marks the nodes of every part at or under a transform written since the last pass.
    void TakeMoved() {
        if (++pass == 0) {  // wrapped: old marks could pass for new ones
            std::fill(touchedIn.begin(), touchedIn.end(), 0u);
            pass = 1;
        }
        std::vector<Transform*>& queue = pw.world_.movedTransforms();
        if (queue.empty()) return;
        if (touchedIn.size() < nodes.size()) touchedIn.resize(std::max<size_t>(64, 2 * nodes.size()), 0u);  // room to spare
        for (Transform* t : queue) {
            t->Unqueue();
            walk.push_back(&t->gameObject());
        }
        queue.clear();
        while (!walk.empty()) {
            const GameObject& g = *walk.back();
            walk.pop_back();
            for (int i = g.transform().physicsParts_; i >= 0; i = parts[static_cast<size_t>(i)].next) {
                const int id = parts[static_cast<size_t>(i)].slot->node;
                if (id >= 0 && id < static_cast<int>(touchedIn.size())) touchedIn[static_cast<size_t>(id)] = pass;
            }
            walk.insert(walk.end(), g.children().begin(), g.children().end());
        }
    }

    // Whether a node's inputs other than poses differ from what it was last built or placed
    // from (an unknown kind always does).
    bool Restated(const Node& n) const {
        if (n.kind != Body) return n.inWorld && !n.colliders.empty() && !n.seen.front().SameFields(*n.colliders.front());
        const Rigidbody& rb = *n.body;
        if (rb.isKinematic != n.kinematic || rb.mass != n.mass || rb.freezeRotation != n.freeze) return true;
        for (size_t i = 0; i < n.colliders.size(); ++i)
            if (!n.seen[i].SameFields(*n.colliders[i])) return true;
        return false;
    }

    // Refreshes, in id order, every node that may have changed: new or dirty ones, those under a
    // moved transform, and (when `fields` may have been written since the last pass) those whose
    // shape fields, layer or body settings differ. Any other node would find itself unchanged.
    void Sync(bool fields = true) {
        pw.moved_ = false;
        if (structureDirty) Resolve();
        TakeMoved();
        for (auto& n : nodes) {
            if (!n) continue;
            const auto id = static_cast<size_t>(n->id);
            if (n->dirty || (id < touchedIn.size() && touchedIn[id] == pass) || (fields && Restated(*n))) Refresh(*n);
        }
        if (jointsDirty) AddJoints();
        // A level arrives a collider at a time; one top-down rebuild gives the queries a tree
        // as good as a bulk build.
        if (addedSinceOptimize > 64) {
            addedSinceOptimize = 0;
            for (btDbvt& set : broadphase.m_sets) set.optimizeIncremental(set.m_leaves);
        }
    }

    // Bullet re-boxes the bodies it moved, tightly; give the movers their margin back. A
    // sleeping body was not moved and keeps its box.
    void AfterStep() {
        for (auto& n : nodes)
            if (n && n->mover && n->kind == Body && n->object && n->object->isActive()) PlaceAabb(*n);
    }

    // --- sleep ---------------------------------------------------------------------------------
    // Bullet puts resting bodies to sleep and wakes them when a moving body (dynamic or
    // kinematic) touches them. What it cannot see is ours to tell it: forces and velocity or
    // pose writes (FixedStep, Refresh), colliders without a body moved by their transform, and
    // things taken out of the world that a sleeper may rest on.

    struct Sleeper {
        int node;
        btVector3 lo, hi;  // its box, which does not change while it sleeps
    };
    std::vector<Sleeper> sleepers;  // as of the last step; some may have woken since

    void Wake(Rigidbody& b) {
        b.slot_.asleep = b.slot_.wake = false;
        Node* n = NodeAt(b.slot_.node);
        if (btRigidBody* r = n ? n->rigid() : nullptr) r->activate(true);
    }

    static bool Sleeping(const btCollisionObject* o) { return o->getActivationState() == ISLAND_SLEEPING; }
    void WakeObject(const btCollisionObject* o) {
        if (Node* m = NodeOf(o); m && m->body && Sleeping(o)) Wake(*m->body);
    }

    // Whether a sleeping body may stay asleep through this step: nothing was asked of it.
    bool StaysAsleep(const Rigidbody& b) const {
        const Node* n = NodeAt(b.slot_.node);
        return b.slot_.asleep && !b.Disturbed() && n && !n->dirty && n->rigid() && b.mass == n->mass &&
               b.freezeRotation == n->freeze;
    }

    // Sleepers with a contact against `n`, which is leaving the world.
    void WakeTouching(const Node& n) {
        if (sleepers.empty() || !n.object) return;
        const btCollisionObject* self = n.object.get();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() == self) WakeObject(m->getBody1());
            if (m->getBody1() == self) WakeObject(m->getBody0());
        }
    }

    // Sleepers whose box meets the broadphase box of `n`, a collider moved by its transform.
    void WakeSleepersNear(const Node& n) {
        if (sleepers.empty() || !n.inWorld) return;
        const btBroadphaseProxy* p = n.object->getBroadphaseHandle();
        for (const Sleeper& z : sleepers) {
            Node* m = NodeAt(z.node);
            if (m && m->kind == Body && m->body && m->inWorld && Sleeping(m->object.get()) &&
                TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, z.lo, z.hi))
                Wake(*m->body);
        }
    }

    // --- joints ------------------------------------------------------------------------------

    void RemoveJoints() {
        for (auto& j : joints) dynamics.removeConstraint(j.constraint.get());
        joints.clear();
        jointsDirty = true;
    }

    void AddJoints() {
        jointsDirty = false;
        for (CharacterJoint* j : pw.joints_) {
            Rigidbody* own = j->gameObject().GetComponent<Rigidbody>();
            Rigidbody* other = j->connectedBody.get();
            if (!own || !other || own == other) continue;
            Node* a = NodeAt(own->slot_.node);
            Node* b = NodeAt(other->slot_.node);
            if (!a || !b || !a->rigid() || !b->rigid() || (!a->dynamic && !b->dynamic)) continue;
            Vector3 at = j->transform().TransformPoint(j->anchor);
            btTransform pivot(Bt(j->transform().rotation()), Bt(at));
            btTransform fa = btTransform(Bt(a->rot), Bt(a->pos)).inverse() * pivot;
            btTransform fb = btTransform(Bt(b->rot), Bt(b->pos)).inverse() * pivot;
            auto c = std::make_unique<btConeTwistConstraint>(*a->rigid(), *b->rigid(), fa, fb);
            float swing = std::max(0.0f, j->swingLimit) * Mathf::Deg2Rad;
            c->setLimit(swing, swing, std::max(0.0f, j->twistLimit) * Mathf::Deg2Rad);
            dynamics.addConstraint(c.get(), true);
            joints.push_back({j, std::move(c)});
        }
    }

    // --- walks over the broadphase trees -------------------------------------------------------

    static QueryBox BoxOf(const Node& n) {
        const btBroadphaseProxy* p = n.object->getBroadphaseHandle();
        QueryBox b;
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = p->m_aabbMin[k];
            b.hi[k] = p->m_aabbMax[k];
        }
        return b;
    }

    // Brings the query trees up to date with the nodes' boxes in Bullet's broadphase.
    void Freshen() {
        constexpr int kRefitsPerBuild = 60;  // refitted boxes grow loose as things walk apart
        if (!indexDirty && (!moversMoved || ++refits <= kRefitsPerBuild)) {
            if (moversMoved) moving.Refit([this](int id) { return BoxOf(*nodes[static_cast<size_t>(id)]); });
            moversMoved = false;
            return;
        }
        std::vector<QueryTree::Item>& still = stillItems;
        std::vector<QueryTree::Item>& movers = moverItems;
        still.clear();
        movers.clear();
        // Room to spare for every node, so an arrival later grows neither list.
        ReserveWithRoom(still, nodes.size());
        ReserveWithRoom(movers, nodes.size());
        for (const auto& n : nodes) {
            if (!n || !n->inWorld || n->colliders.empty()) continue;
            bool standsStill = n->kind != Body && !n->mover;
            if (standsStill && !indexDirty) continue;
            (standsStill ? still : movers).push_back({n->id, BoxOf(*n)});
        }
        if (indexDirty) {
            standing.Build(still);
            ++standingBuilds;
        }
        moving.Build(movers);
        indexDirty = moversMoved = false;
        refits = 0;
    }

    template <class Leaf> void WalkRay(Vector3 origin, Vector3 dir, float& best, Leaf&& leaf) {
        Freshen();
        float d[3] = {dir.x, dir.y, dir.z};
        rayOrigin[0] = origin.x;
        rayOrigin[1] = origin.y;
        rayOrigin[2] = origin.z;
        QueryBox::InverseDirection(d, rayInverse);
        auto visit = [&](int id) { leaf(*nodes[static_cast<size_t>(id)]); };
        standing.Ray(rayOrigin, rayInverse, best, visit);
        moving.Ray(rayOrigin, rayInverse, best, visit);
    }

    template <class Leaf> void WalkBox(Vector3 lo, Vector3 hi, Leaf&& leaf) {
        Freshen();
        QueryBox box{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
        auto visit = [&](int id) { leaf(*nodes[static_cast<size_t>(id)]); };
        standing.Overlap(box, visit);
        moving.Overlap(box, visit);
    }

    // WalkBox for a trigger that stands still, in the same order: what stands still near it is
    // looked up once, not at every step. The index must be fresh.
    template <class Leaf> void WalkStill(Node& trigger, Vector3 lo, Vector3 hi, Leaf&& leaf) {
        QueryBox box{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
        bool same = trigger.nearBuild == standingBuilds;
        for (int k = 0; same && k < 3; ++k)
            same = Diff(box.lo[k], trigger.nearBox.lo[k]) == 0 && Diff(box.hi[k], trigger.nearBox.hi[k]) == 0;
        if (!same) {
            trigger.standingNear.clear();
            standing.Overlap(box, [&](int id) { trigger.standingNear.push_back(id); });
            trigger.nearBuild = standingBuilds;
            trigger.nearBox = box;
        }
        for (int id : trigger.standingNear) leaf(*nodes[static_cast<size_t>(id)]);
        moving.Overlap(box, [&](int id) { leaf(*nodes[static_cast<size_t>(id)]); });
    }

    // Whether the ray of the walk under way surely misses collider c of a moving node: it passes
    // clear of the node's own box as last placed, which holds the shape while nothing in the
    // collider's chain was written since (no transform of it waits in the queue) and its shape
    // fields are as measured. The box in the index carries the margin, so most rays that enter it
    // miss the shape, and this costs a fraction of the exact test it spares.
    bool SurelyMisses(const Node& n, const Collider& c, float maxDistance) const {
        float enter;
        if (!n.mover || !n.placed || n.dirty || n.placedBox.Ray(rayOrigin, rayInverse, maxDistance, enter)) return false;
        size_t i = 0;
        while (i < n.colliders.size() && n.colliders[i] != &c) ++i;
        if (i >= n.seen.size()) return false;
        for (const Transform* t = &c.transform(); t; t = PoseChain::Up(*t))
            if (t->queuedAt_ >= 0) return false;
        return n.seen[i].SameFields(c);
    }

    // Exact tests against one collider, using the node's triangle tree for a static mesh.
    bool RayCollider(const Node& n, const Collider& c, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                     Vector3& normal) const {
        if (!n.bvh) return !SurelyMisses(n, c, maxDistance) && c.IntersectRay(origin, dir, maxDistance, distance, normal);
        struct Hit : btTriangleCallback {
            btVector3 o, d;
            float best;
            bool found = false;
            btVector3 normal;
            void processTriangle(btVector3* tri, int, int) override {
                float t;
                Vector3 nn;
                if (RayTriangle(Ft(o), Ft(d), Ft(tri[0]), Ft(tri[1]), Ft(tri[2]), best, t, nn)) {
                    best = t;
                    normal = Bt(nn);
                    found = true;
                }
            }
        } hit;
        btTransform inv = btTransform(Bt(n.rot), Bt(n.pos)).inverse();
        hit.o = inv * Bt(origin);
        hit.d = inv.getBasis() * Bt(dir);
        hit.best = maxDistance;
        float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
        n.bvh->performRaycast(&hit, hit.o, hit.o + hit.d * reach);
        if (!hit.found) return false;
        distance = hit.best;
        normal = Ft(btMatrix3x3(Bt(n.rot)) * hit.normal);
        return true;
    }

    Vector3 ClosestOn(const Node& n, const Collider& c, Vector3 p, float radius) const {
        // A collider that has never moved is where its node was built: its shape is at hand
        // without walking its transform.
        if (n.kind == Static && !n.mover && !n.measures.empty() && !n.bvh) {
            const Measure& s = n.measures.front();
            switch (s.kind) {
                case kSphere: {
                    Vector3 d = p - s.pos;
                    float m = d.magnitude();
                    return m <= s.dims.x ? p : s.pos + d / m * s.dims.x;
                }
                case kBox: {
                    OrientedBox b{s.pos, {s.rot * Vector3::right(), s.rot * Vector3::up(), s.rot * Vector3::forward()}, s.dims};
                    return BoxClosest(b, p);
                }
                case kCapsule: {
                    int axis = static_cast<int>(s.dims.z);
                    Vector3 u = s.rot * (axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward());
                    Vector3 q = SegmentClosest(s.pos - u * s.dims.y, s.pos + u * s.dims.y, p);
                    Vector3 d = p - q;
                    float m = d.magnitude();
                    return m <= s.dims.x ? p : q + d / m * s.dims.x;
                }
                default: break;
            }
        }
        if (!n.bvh) return c.ClosestPoint(p);
        struct Closest : btTriangleCallback {
            btVector3 p;
            float best = std::numeric_limits<float>::infinity();
            btVector3 point;
            void processTriangle(btVector3* tri, int, int) override {
                Vector3 q = ClosestOnTriangle(Ft(p), Ft(tri[0]), Ft(tri[1]), Ft(tri[2]));
                float d = (q - Ft(p)).sqrMagnitude();
                if (d < best) {
                    best = d;
                    point = Bt(q);
                }
            }
        } near;
        btTransform pose(Bt(n.rot), Bt(n.pos));
        near.p = pose.inverse() * Bt(p);
        btVector3 r(radius, radius, radius);
        n.bvh->processAllTriangles(&near, near.p - r, near.p + r);
        if (!std::isfinite(near.best)) return p + Vector3{radius * 2 + 1, 0, 0};  // nothing within reach
        return Ft(pose * near.point);
    }
};

int LayerMask::GetMask(std::initializer_list<int> layers) {
    unsigned m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= 1u << l;
    return static_cast<int>(m);
}

// The pool goes in before the first Bullet object is made: every block must go back where it came from.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_((physics_pool::Install(), std::make_unique<Impl>(*this))) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Pair PhysicsWorld::MakePair(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    return x < y ? Pair{x, y} : Pair{y, x};
}

int PhysicsWorld::simulatedBodyCount() const {
    int n = 0;
    for (auto& node : impl_->nodes)
        if (node && node->dynamic && node->inWorld) ++n;
    return n;
}

uint64_t PhysicsWorld::staticGeneration() {
    Prepare();
    return impl_->staticGen;
}

// --- registration -----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_.index >= 0) return;
    c.slot_.mover = false;
    c.slot_.seen = true;
    c.slot_.lastPosition = c.transform().position();
    c.slot_.index = static_cast<int>(colliders_.size());
    c.slot_.node = -1;
    colliders_.push_back(&c);
    impl_->AddPart(c.transform(), c.slot_);
    byId_[c.instanceId()] = &c;
    impl_->structureDirty = true;
}

// Removes element i and renumbers the slots of those after it.
template <class T> void PhysicsWorld::EraseAndReindex(std::vector<T*>& v, int i) {
    v.erase(v.begin() + i);
    for (size_t k = static_cast<size_t>(i); k < v.size(); ++k) v[k]->slot_.index = static_cast<int>(k);
}

void PhysicsWorld::Unregister(Collider& c) {
    int i = c.slot_.index;
    if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != &c) return;
    // Its physics object goes at once: nothing may keep pointing at a collider that left.
    if (Impl::Node* n = impl_->NodeAt(c.slot_.node)) impl_->Detach(c, *n);
    // Erase in place so queries keep returning colliders in registration order.
    EraseAndReindex(colliders_, i);
    c.slot_.index = -1;
    impl_->DropPart(c.transform(), c.slot_);
    byId_.erase(c.instanceId());
    DropPairsOf(c);
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.slot_.index >= 0) return;
    b.slot_.index = static_cast<int>(bodies_.size());
    ReserveWithRoom(bodies_, bodies_.size() + 1);
    bodies_.push_back(&b);
    impl_->AddPart(b.transform(), b.slot_);
    Impl::Node& n = impl_->NewNode(Impl::Body);
    n.body = &b;
    b.slot_.node = n.id;
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    int i = b.slot_.index;
    if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[i] != &b) return;
    EraseAndReindex(bodies_, i);
    b.slot_.index = -1;
    impl_->DropPart(b.transform(), b.slot_);
    b.slot_.asleep = false;
    if (Impl::Node* n = impl_->NodeAt(b.slot_.node)) impl_->DeleteNode(*n);  // its colliders stand on their own
    b.slot_.node = -1;
    for (auto& entry : impl_->impactVelocity)
        if (entry.first == &b) entry.first = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(CharacterJoint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
    impl_->jointsDirty = true;
}

void PhysicsWorld::Unregister(CharacterJoint& j) {
    std::erase(joints_, &j);
    impl_->RemoveJoints();
}

void PhysicsWorld::DropPairsOf(const Collider& c) {
    uint64_t id = c.instanceId();
    auto drop = [id](std::vector<Pair>& s) {
        std::erase_if(s, [id](const Pair& p) { return p.first == id || p.second == id; });
    };
    drop(triggerPairs_);
    drop(collisionPairs_);
}

void PhysicsWorld::OnSceneUnload() {
    triggerPairs_.clear();
    collisionPairs_.clear();
    ignored_.clear();
    moved_ = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (ignore) {
        const Pair key = MakePair(a, b);
        ignored_.insert(key);
        std::erase(triggerPairs_, key);
        std::erase(collisionPairs_, key);
    } else {
        ignored_.erase(MakePair(a, b));
    }
    // The solver's pair is dropped or found again by putting both objects back in the world.
    Impl::Node* na = impl_->NodeAt(a.slot_.node);
    Impl::Node* nb = impl_->NodeAt(b.slot_.node);
    if (na) na->dirty = true;
    if (nb) nb->dirty = true;
    moved_ = true;
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const { return ignored_.count(MakePair(a, b)) > 0; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        world_.log().LogWarning("IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " +
                                std::to_string(b) + "; ignored");
        return;
    }
    if (ignore) {
        layerIgnore_[a] |= 1u << b;
        layerIgnore_[b] |= 1u << a;
    } else {
        layerIgnore_[a] &= ~(1u << b);
        layerIgnore_[b] &= ~(1u << a);
    }
    for (auto& n : impl_->nodes)
        if (n) n->dirty = true;
    moved_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersTouch(a, b); }

// --- shape tests ------------------------------------------------------------------------------------

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) { return ShapesOverlap(ShapeOf(a), ShapeOf(b), 0.0f); }

bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    int layer = c.layer();
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) return false;
    if (c.isTrigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return !MarkedForDestroy(c.gameObject());
}

void PhysicsWorld::Prepare() {
    if (moved_ || impl_->structureDirty) impl_->Sync();
}

// --- queries -----------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    bool found = false;
    float best = maxDistance;
    impl_->WalkRay(origin, dir, best, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            float d;
            Vector3 nn;
            if (impl_->RayCollider(n, *c, origin, dir, best, d, nn) &&
                (!found || d < best || (d == best && c->slot_.index < hit.collider->slot_.index))) {
                found = true;
                best = d;
                hit.collider = c;
                hit.distance = d;
                hit.point = origin + dir * d;
                hit.normal = nn;
            }
        }
    });
    return found;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (!results || capacity <= 0 || dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return 0;
    Prepare();
    int count = 0;
    float reach = maxDistance;
    auto before = [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->slot_.index < b.collider->slot_.index;
    };
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            RaycastHit h;
            if (!impl_->RayCollider(n, *c, origin, dir, maxDistance, h.distance, h.normal)) continue;
            h.collider = c;
            h.point = origin + dir * h.distance;
            // Keep the nearest `capacity` hits sorted; once full, farther branches are skipped.
            if (count == capacity && !before(h, results[count - 1])) continue;
            int k = count < capacity ? count++ : count - 1;
            while (k > 0 && before(h, results[k - 1])) {
                results[k] = std::move(results[k - 1]);
                --k;
            }
            results[k] = std::move(h);
            if (count == capacity) reach = results[count - 1].distance;
        }
    });
    return count;
}

bool PhysicsWorld::RaycastAny(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    bool found = false;
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (found || !Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            float d;
            Vector3 nn;
            if (impl_->RayCollider(n, *c, origin, dir, maxDistance, d, nn)) {
                found = true;
                reach = -1.0f;  // below every box: the walk ends here
            }
        }
    });
    return found;
}

namespace {
bool IsUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g == &root) return true;
    return false;
}
}  // namespace

bool PhysicsWorld::RaycastIgnoring(Vector3 origin, Vector3 direction, const GameObject& ignore, int blindAt, RaycastHit& hit,
                                   bool& blinded, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    blinded = blindAt <= 0;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    // Hits order by distance, then by registration, as in RaycastNonAlloc.
    struct Near {
        float distance;
        int index;
        bool operator<(const Near& o) const { return distance != o.distance ? distance < o.distance : index < o.index; }
    };
    Collider* best = nullptr;
    Near bestAt{0, 0};
    Vector3 bestNormal;
    // The body's own parts whose boxes the walk entered, tested after it only if there are
    // enough of them to matter; past the buffer, tested at once.
    constexpr int kKept = 8;
    struct Part {
        const Impl::Node* node;
        Collider* collider;
    } kept[kKept];
    int parts = 0;  // entered, kept or not
    Near early[kKept];  // hits of parts past the buffer
    int earlyHits = 0;
    auto test = [&](const Impl::Node& n, Collider* c, Near& at, Vector3& nn) {
        ++narrowTests_;
        float d;
        if (!impl_->RayCollider(n, *c, origin, dir, maxDistance, d, nn)) return false;
        at = {d, c->slot_.index};
        return true;
    };
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            if (IsUnder(c->gameObject(), ignore)) {
                if (parts < kKept) {
                    kept[parts++] = {&n, c};
                    continue;
                }
                ++parts;
                Near at;
                Vector3 nn;
                if (test(n, c, at, nn) && earlyHits < kKept) early[earlyHits++] = at;
                continue;
            }
            Near at;
            Vector3 nn;
            if (!test(n, c, at, nn) || (best && !(at < bestAt))) continue;
            best = c;
            bestAt = at;
            bestNormal = nn;
            reach = at.distance;  // nothing farther can come first
        }
    });
    // A part hit before the answer had its box entered before it: too few boxes, too few hits.
    if (!blinded && parts >= blindAt) {
        int before = 0;
        for (int k = 0; k < earlyHits; ++k) before += !best || early[k] < bestAt;
        for (int k = 0; k < std::min(parts, kKept); ++k) {
            Near at;
            Vector3 nn;
            if (test(*kept[k].node, kept[k].collider, at, nn)) before += !best || at < bestAt;
        }
        blinded = before >= blindAt;
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestAt.distance;
    hit.point = origin + dir * bestAt.distance;
    hit.normal = bestNormal;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
    return out;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    out.clear();
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return 0;
    Prepare();
    auto& found = impl_->rayScratch;
    found.clear();
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            RaycastHit h;
            if (impl_->RayCollider(n, *c, origin, dir, maxDistance, h.distance, h.normal)) {
                h.collider = c;
                h.point = origin + dir * h.distance;
                found.emplace_back(c->slot_.index, std::move(h));
            }
        }
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.second));
    found.clear();
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int layerMask,
                                        QueryTriggerInteraction triggers) {
    auto& hits = impl_->overlapScratch;
    hits.clear();
    if (!(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return 0;
    Prepare();
    Vector3 r{radius, radius, radius};
    unsigned mask = static_cast<unsigned>(layerMask);
    impl_->WalkBox(center - r, center + r, [&](const Impl::Node& n) {
        // Standing level geometry is tested from its node alone; its collider is looked at
        // only when it is hit.
        if (n.kind == Impl::Static && !n.mover && !n.bvh && n.measures.size() == 1) {
            int layer = n.measures.front().layer;
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return;
            ++narrowTests_;
            Collider* c = n.colliders.front();
            if ((impl_->ClosestOn(n, *c, center, radius) - center).sqrMagnitude() <= radius * radius &&
                Accepts(*c, layerMask, triggers))
                hits.push_back(c->slot_.index);
            return;
        }
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            if ((impl_->ClosestOn(n, *c, center, radius) - center).sqrMagnitude() <= radius * radius)
                hits.push_back(c->slot_.index);
        }
    });
    std::sort(hits.begin(), hits.end());
    int count = 0;
    for (int i : hits) {
        if (count >= capacity || !results) break;
        results[count++] = colliders_[static_cast<size_t>(i)];
    }
    if (!results || capacity <= 0) count = static_cast<int>(hits.size());  // a count-only call
    return count;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    int n = OverlapSphereNonAlloc(center, radius, nullptr, 0, layerMask, triggers);
    std::vector<Collider*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i : impl_->overlapScratch) out.push_back(colliders_[static_cast<size_t>(i)]);
    return out;
}

// --- simulation --------------------------------------------------------------------------------------

bool PhysicsWorld::Pairable(const Collider& a, const Collider& b) const {
    if (&a == &b || &a.gameObject() == &b.gameObject()) return false;
    Rigidbody* ra = a.attachedRigidbody();
    if (ra && ra == b.attachedRigidbody()) return false;
    return impl_->LayersTouch(a.layer(), b.layer()) && !GetIgnoreCollision(a, b);
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    Impl& im = *impl_;
    for (auto* b : bodies_) {
        if (b->slot_.asleep || b->slot_.wake) {
            if (im.StaysAsleep(*b)) continue;  // at rest: nothing to add up
            im.Wake(*b);
        }
        b->IntegrateVelocity(dt, gravity);
    }
    im.Sync();
    im.impactVelocity.clear();
    ReserveWithRoom(im.impactVelocity, bodies_.size());
    // At rest on the ground a body still reads the one step of fall gravity gave it.
    const float gravityStep = gravity.magnitude() * dt;
    for (auto* b : bodies_) {
        im.impactVelocity.emplace_back(b, b->velocity);
        Impl::Node* n = im.NodeAt(b->slot_.node);
        btRigidBody* rb = n ? n->rigid() : nullptr;
        if (!rb || !n->dynamic || b->slot_.asleep) continue;
        const float rest = std::max(0.0f, b->sleepThreshold);
        rb->setSleepingThresholds(rest > 0 ? rest + gravityStep : 0.0f, 2.0f * rest);
        rb->setLinearVelocity(Bt(b->velocity));
        rb->setAngularVelocity(Bt(b->freezeRotation ? Vector3{} : b->angularVelocity));
    }
    im.dynamics.stepSimulation(dt, 0, dt);
    im.AfterStep();

    // Read the solver's answer back, and let bodies resting on the ground lose their slide, so
    // a barrel or a grenade comes to rest instead of sliding forever.
    std::vector<char>& grounded = im.grounded;
    ReserveWithRoom(grounded, im.nodes.size());
    grounded.assign(im.nodes.size(), 0);
    for (int i = 0; i < im.dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        Impl::Node* a = Impl::NodeOf(m->getBody0());
        Impl::Node* b = Impl::NodeOf(m->getBody1());
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kContactSkin) continue;
            float up = p.m_normalWorldOnB.y();  // from b towards a
            if (a->dynamic && up > 0.7f) grounded[static_cast<size_t>(a->id)] = 1;
            if (b->dynamic && -up > 0.7f) grounded[static_cast<size_t>(b->id)] = 1;
        }
    }
    float keep = std::max(0.0f, 1.0f - 4.0f * dt);
    im.sleepers.clear();
    for (auto* b : bodies_) {
        Impl::Node* n = im.NodeAt(b->slot_.node);
        btRigidBody* rb = n ? n->rigid() : nullptr;
        if (!rb || !n->dynamic) {
            b->IntegratePose(dt);  // nothing solid to collide with: the engine moves it
            continue;
        }
        if (!rb->isActive()) {  // asleep: Bullet left it where it was
            auto& z = im.sleepers.emplace_back();
            z.node = n->id;
            rb->getCollisionShape()->getAabb(rb->getWorldTransform(), z.lo, z.hi);
            b->slot_.asleep = true;
            b->slot_.asleepWithGravity = b->useGravity;
            b->velocity = b->angularVelocity = {};
            continue;
        }
        b->slot_.asleep = false;
        const btTransform& t = rb->getWorldTransform();
        Transform& tr = b->transform();
        tr.SetPosition(Ft(t.getOrigin()));
        tr.SetRotation(Ft(t.getRotation()).normalized());
        n->pos = tr.position();
        n->rot = tr.rotation();
        b->velocity = Ft(rb->getLinearVelocity());
        b->angularVelocity = b->freezeRotation ? Vector3{} : Ft(rb->getAngularVelocity());
        if (grounded[static_cast<size_t>(n->id)]) {
            b->velocity = {b->velocity.x * keep, b->velocity.y, b->velocity.z * keep};
            b->angularVelocity *= keep;
        }
    }
    moved_ = true;
    im.Sync(false);  // triggers and queries see where the bodies went; only the step ran since the last pass
    UpdateContacts();
    moved_ = true;
}

void PhysicsWorld::UpdateContacts() {
    using Event = Impl::ContactEvent;
    Impl& im = *impl_;
    Borrowed<Event> borrowedEvents(im.events);
    std::vector<Event>& events = borrowedEvents.items;
    Borrowed<Pair> borrowedPairs(im.pairsNow);
    std::vector<Pair>& now = borrowedPairs.items;
    PairSet& seen = im.pairsSeen;

    for (auto* c : colliders_) {
        if (c->slot_.mover) continue;  // once moved, always a mover
        Vector3 p = c->transform().position();
        if (c->slot_.seen && !(p == c->slot_.lastPosition)) c->slot_.mover = true;
        c->slot_.seen = true;
        c->slot_.lastPosition = p;
    }

    // Collisions: what the solver found touching, one report per pair of colliders.
    auto colliderOf = [](const Impl::Node& n, int index) -> Collider* {
        if (n.colliders.empty()) return nullptr;
        return index >= 0 && index < static_cast<int>(n.colliders.size()) ? n.colliders[static_cast<size_t>(index)]
                                                                          : n.colliders.front();
    };
    seen.Clear();
    for (int i = 0; i < im.dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        Impl::Node* na = Impl::NodeOf(m->getBody0());
        Impl::Node* nb = Impl::NodeOf(m->getBody1());
        if (!na->dynamic && !nb->dynamic) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kContactSkin) continue;
            Collider* a = colliderOf(*na, na->kind == Impl::Body ? p.m_index0 : 0);
            Collider* b = colliderOf(*nb, nb->kind == Impl::Body ? p.m_index1 : 0);
            if (!a || !b || a->isTrigger || b->isTrigger) continue;
            Pair key = MakePair(*a, *b);
            if (seen.Contains(key)) continue;  // another point of a pair already taken
            if (MarkedForDestroy(a->gameObject()) || MarkedForDestroy(b->gameObject()) || !Pairable(*a, *b)) continue;
            seen.Insert(key);
            now.push_back(key);
            if (SortedHas(collisionPairs_, key)) continue;
            Vector3 point = (Ft(p.getPositionWorldOnA()) + Ft(p.getPositionWorldOnB())) * 0.5f;
            events.push_back({a, b, Event::CollisionEnter, im.ImpactVelocity(na->body) - im.ImpactVelocity(nb->body), point,
                              Ft(p.m_normalWorldOnB), key});
        }
    }
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    std::sort(now.begin(), now.end());
    collisionPairs_.swap(now);

    // Triggers: our own exact shape tests against what the tree puts near each trigger.
    now.clear();
    seen.Clear();
    im.Freshen();  // nothing below moves a collider
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        if (!c.isTrigger || MarkedForDestroy(c.gameObject())) continue;
        // Level geometry that never moves does not touch itself, as in the engine: a trigger
        // standing still without a body pairs only with what has one or has moved.
        const bool still = !c.moved() && !c.attachedRigidbody();
        Bounds box = c.bounds();
        box.extents = Vector3{std::fabs(box.extents.x), std::fabs(box.extents.y), std::fabs(box.extents.z)};
        auto near = [&](const Impl::Node& n) {
            for (Collider* op : n.colliders) {
                Collider& other = *op;
                if (&other == &c || (still && !other.moved() && !other.attachedRigidbody())) continue;
                if (MarkedForDestroy(other.gameObject()) || !Pairable(c, other)) continue;
                Pair p = MakePair(c, other);
                if (seen.Contains(p)) continue;
                ++narrowTests_;
                if (ShapesOverlap(ShapeOf(c), ShapeOf(other), 0.0f)) {
                    seen.Insert(p);
                    now.push_back(p);
                }
            }
        };
        Impl::Node* own = im.NodeAt(c.slot_.node);
        if (still && own && own->kind == Impl::Trigger)
            im.WalkStill(*own, box.min(), box.max(), near);
        else
            im.WalkBox(box.min(), box.max(), near);
    }
    std::sort(now.begin(), now.end());
    auto colliderWithId = [this](uint64_t id) -> Collider* {
        auto it = byId_.find(id);
        return it != byId_.end() ? it->second : nullptr;
    };
    for (const Pair& p : triggerPairs_) {
        if (SortedHas(now, p)) continue;
        Collider* a = colliderWithId(p.first);
        Collider* b = colliderWithId(p.second);
        // An object being destroyed leaves without a report, like one disabled.
        if (!a || !b || MarkedForDestroy(a->gameObject()) || MarkedForDestroy(b->gameObject())) continue;
        events.push_back({a, b, Event::TriggerExit, {}, {}, {}, p});
    }
    for (const Pair& p : now)
        if (!SortedHas(triggerPairs_, p))
            events.push_back({colliderWithId(p.first), colliderWithId(p.second), Event::TriggerEnter, {}, {}, {}, p});
    triggerPairs_.swap(now);

    // Handlers may disable, destroy or create colliders; each report re-checks both sides.
    auto deliver = [&im](Collider& self, Collider& other, const Event& e, bool flip) {
        GameObject* targets[2] = {&self.gameObject(), nullptr};
        if (Rigidbody* rb = self.attachedRigidbody())
            if (&rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
        Borrowed<Ref<Component>> comps(im.receiverRefs);
        {
            Borrowed<Component*> found(im.receivers);
            for (auto* g : targets)
                if (g) g->GetComponents<Component>(found.items);
            comps.items.assign(found.items.begin(), found.items.end());
        }
        Ref<Collider> otherRef(&other);
        Collision col;
        Borrowed<ContactPoint> points(im.contactPoints);
        if (e.kind == Event::CollisionEnter) {
            col.collider = &other;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
            col.contacts.swap(points.items);
            col.contacts.push_back({e.point, flip ? -e.normal : e.normal});
        }
        for (auto& ref : comps.items) {
            Component* comp = ref.get();
            if (!comp || !comp->awoken() || !otherRef) continue;
            switch (e.kind) {
                case Event::TriggerEnter: comp->OnTriggerEnter(other); break;
                case Event::TriggerExit: comp->OnTriggerExit(other); break;
                case Event::CollisionEnter: comp->OnCollisionEnter(col); break;
            }
        }
        if (e.kind == Event::CollisionEnter) col.contacts.swap(points.items);  // the buffer, back for the next report
    };
    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !a->registered() || !b->registered()) continue;
        deliver(*a, *b, e, false);
        if ((a = e.a.get()) && (b = e.b.get())) deliver(*b, *a, e, true);
    }
}

// --- entry points ---------------------------------------------------------------------------------------

namespace Physics {
bool Raycast(World& w, Vector3 o, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().Raycast(o, d, h, m, l, t);
}
bool Raycast(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAny(o, d, m, l, t);
}
std::vector<RaycastHit> RaycastAll(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, m, l, t);
}
int RaycastAll(World& w, Vector3 o, Vector3 d, std::vector<RaycastHit>& r, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, r, m, l, t);
}
int RaycastNonAlloc(World& w, Vector3 o, Vector3 d, RaycastHit* r, int n, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastNonAlloc(o, d, r, n, m, l, t);
}
bool RaycastIgnoring(World& w, Vector3 o, Vector3 d, const GameObject& ignore, int blindAt, RaycastHit& h, bool& blinded,
                     float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastIgnoring(o, d, ignore, blindAt, h, blinded, m, l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, RaycastHit& h, int l, QueryTriggerInteraction t) {
    return Raycast(w, s, e - s, h, (e - s).magnitude(), l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, int l, QueryTriggerInteraction t) {
    return Raycast(w, s, e - s, (e - s).magnitude(), l, t);
}
std::vector<Collider*> OverlapSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphere(c, r, l, t);
}
int OverlapSphereNonAlloc(World& w, Vector3 c, float r, Collider** out, int n, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphereNonAlloc(c, r, out, n, l, t);
}
bool CheckSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    Collider* one = nullptr;
    return OverlapSphereNonAlloc(w, c, r, &one, 1, l, t) > 0;
}
void IgnoreCollision(Collider& a, Collider& b, bool ignore) { a.world().System<PhysicsWorld>().IgnoreCollision(a, b, ignore); }
bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return a.world().System<PhysicsWorld>().GetIgnoreCollision(a, b);
}
void IgnoreLayerCollision(World& w, int a, int b, bool ignore) { w.System<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(World& w, int a, int b) { return w.System<PhysicsWorld>().GetIgnoreLayerCollision(a, b); }
void SyncTransforms(World& w) { w.System<PhysicsWorld>().SyncTransforms(); }
}  // namespace Physics

// --- joints -------------------------------------------------------------------------------------------

void CharacterJoint::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void CharacterJoint::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }

}  // namespace ft
