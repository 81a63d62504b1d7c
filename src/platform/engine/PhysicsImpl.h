// The physics world's private state, shared by its files and seen by no one else:
//   Physics.cpp          joining and leaving, the collision settings
//   PhysicsShapes.cpp    exact shape tests, and a collider measured as Bullet will hold it
//   PhysicsBullet.cpp    Bullet's objects for the colliders and bodies, the step, sleep, joints
//   PhysicsSync.cpp      bringing Bullet up to date with what moved or was written
//   PhysicsQueries.cpp   rays and overlaps over the query index
//   PhysicsContacts.cpp  trigger and collision reports after each step
#pragma once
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

namespace physics_detail {

constexpr float kContactSkin = 0.05f;  // a resting body counts as touching within this gap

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

Shape ShapeOf(const Collider& c);
Vector3 SegmentClosest(Vector3 a, Vector3 b, Vector3 p);
// Whether two shapes are within `skin` of touching.
bool ShapesOverlap(const Shape& x, const Shape& y, float skin);

// Room for n and as much again (64 at least) when a kept list would grow, so that what arrives
// later (soldiers, their bodies) still fits and a steady step allocates nothing.
template <class List> void ReserveWithRoom(List& list, size_t n) {
    if (list.capacity() < n) list.reserve(std::max<size_t>(64, 2 * n));
}

inline bool MarkedForDestroy(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->markedForDestroy()) return true;
    return false;
}

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Ft(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Ft(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
inline bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
inline bool Near(Quaternion a, Quaternion b) {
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

Measure MeasureOf(const Collider& c);

// Bit for bit, without branching per value: these run for every collider at every sync.
inline uint32_t Diff(float a, float b) { return std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(b); }
inline bool SameBits(Vector3 a, Vector3 b) { return (Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z)) == 0; }
inline bool SameBits(Quaternion a, Quaternion b) {
    return (Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z) | Diff(a.w, b.w)) == 0;
}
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
    // Every link unscaled, to the bit.
    bool UnitScaled() const {
        for (const Link& l : links)
            if (!SameBits(l.scale, Vector3::one())) return false;
        return !links.empty();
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
                return {x.center.get().x, x.center.get().y, x.center.get().z, x.radius};
            }
            case Capsule: {
                auto& x = static_cast<const CapsuleCollider&>(c);
                return {x.center.get().x, x.center.get().y, x.center.get().z,
                        x.radius,         x.height,         static_cast<float>(x.direction)};
            }
            case Mesh: {
                auto& x = static_cast<const MeshCollider&>(c);
                return {x.center.get().x,
                        x.center.get().y,
                        x.center.get().z,
                        x.size.get().x,
                        x.size.get().y,
                        x.size.get().z,
                        x.hasTriangles() ? 1.0f : 0.0f};
            }
            case Box: {
                auto& x = static_cast<const BoxCollider&>(c);
                return {x.center.get().x, x.center.get().y, x.center.get().z, x.size.get().x, x.size.get().y, x.size.get().z};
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

inline bool SameShape(const Measure& a, const Measure& b) {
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

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    template <class T> using PoolList = std::vector<T, physics_pool::Allocator<T>>;
    enum Kind { Static, Trigger, Body };
    struct Node {
        int id = -1;
        Kind kind = Static;
        Rigidbody* body = nullptr;
        PoolList<Collider*> colliders;  // registration order
        PoolList<physics_detail::Measure> measures;  // as built
        PoolList<physics_detail::MeasureInputs> seen;  // what each collider was last measured from
        physics_detail::PoseChain bodyPose;  // the body's pose when its parts were last checked
        PoolList<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the object's own
        PoolList<btVector3> meshVertices;
        PoolList<int> meshIndices;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        btBvhTriangleMeshShape* bvh = nullptr;  // set when the node is one static triangle mesh
        std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body nodes in the world
        bool inWorld = false;
        bool leaving = false;  // its collider left; Bullet holds its object until LetGo
        bool paired = false;  // leaving, with a pair in Bullet's cache (LetGo's bookkeeping)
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

    // Bullet's dynamics world with its step's passes over every collision object cut to what can
    // matter: only bodies are ever awake (static colliders and triggers are forced asleep), so the
    // boxes re-placed and the kinematic states saved are the awake bodies', in the world's order;
    // and a step in which no body that the solver moves is awake, nor any overlapping pair has an
    // awake side, builds no islands and solves nothing, as Bullet itself would find nothing to do.
    class StepWorld : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        Impl* impl = nullptr;
        void updateAabbs() override;

    protected:
        void saveKinematicState(btScalar timeStep) override;
        void calculateSimulationIslands() override;
        void solveConstraints(btContactSolverInfo& info) override;

    private:
        bool Quiet();
        bool quiet_ = false;
        btAlignedObjectArray<btCollisionObject*> awake_;
    };

    PhysicsWorld& pw;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld dynamics{&dispatcher, &broadphase, &solver, &config};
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
        Collider* collider;  // null for a body's part
        int next;
    };
    std::vector<Part> parts;
    std::vector<int> freeParts;
    // A node can have moved only if a transform at or above one of its parts was written: the
    // pass that last found it so, by node id; and this pass's such nodes.
    std::vector<uint32_t> touchedIn;
    uint32_t pass = 0;
    std::vector<int> touchedIds;
    std::vector<const GameObject*> walk;
    // A pass refreshes only what may have changed: nodes made or marked dirty since the last,
    // those under a written transform, and, after a write to a watched field anywhere, every node
    // (the watched writes it last looked at are `scannedWrites`). A full pass is also due after
    // the layer matrix changed, or once a collider of a kind physics cannot watch took part.
    std::vector<int> dirtyIds;
    uint64_t scannedWrites = ~uint64_t{0};
    bool fullPass = true;
    bool unwatchedKinds = false;
    // Colliders under a transform written since the contact pass last looked: only they can have
    // moved (`PhysicsSlot::mover`). Marked by the contact pass they wait for.
    std::vector<Collider*> maybeMoved;
    uint32_t contactPass = 1;
    // Body node ids, ascending: the step's bookkeeping visits them, not every node.
    std::vector<int> bodyIds;
    // Ids of the nodes without a body that were seen moving, ascending: with the bodies, what
    // the moving query tree holds.
    std::vector<int> movingIds;
    // The trigger colliders in registration order, made again when colliders join or leave
    // (`colliderSet` counts that) or a watched field was written.
    std::vector<Collider*> triggers;
    uint64_t colliderSet = 0, triggersFor = ~uint64_t{0}, triggersWrites = ~uint64_t{0};
    void MarkDirty(Node& n) {
        if (!n.dirty) {
            physics_detail::ReserveWithRoom(dirtyIds, dirtyIds.size() + 1);
            dirtyIds.push_back(n.id);
        }
        n.dirty = true;
    }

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
    physics_detail::PairSet pairsSeen;
    std::vector<Pair> pairsNow;  // becomes the pairs touching after this step
    std::vector<ContactEvent> events;
    std::vector<Component*> receivers;
    std::vector<Ref<Component>> receiverRefs;
    std::vector<ContactPoint> contactPoints;

    Vector3 ImpactVelocity(const Rigidbody* b) const;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    static Node* NodeOf(const btBroadphaseProxy* p) {
        return static_cast<Node*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
    }
    static Node* NodeOf(const btCollisionObject* o) { return static_cast<Node*>(o->getUserPointer()); }
    static Node* LeafNode(const btDbvtNode* leaf) { return NodeOf(static_cast<btBroadphaseProxy*>(leaf->data)); }
    Node* NodeAt(int id) const {
        return id >= 0 && id < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(id)].get() : nullptr;
    }
    Node& NewNode(Kind kind);

    void DeleteNode(Node& n);

    // Static colliders and triggers that left, in the order they left, their objects still in
    // Bullet's world. They go together before Bullet's world next changes or is read: a level
    // leaving at once then drops Bullet's tree of still things whole, not a leaf at a time.
    std::vector<std::unique_ptr<Node>> leaving;
    void LetGo();
    // Frees every node of one of Bullet's trees, leaving it empty.
    void DropTree(btDbvt& tree);
    std::vector<btDbvtNode*> treeNodes;

    void TakeOut(Node& n);

    bool LayersTouch(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return !(pw.layerIgnore_[a] & (1u << b));
    }

    bool CollidersTouch(const Collider& a, const Collider& b) const {
        return &a.gameObject() != &b.gameObject() && LayersTouch(a.layer(), b.layer()) && !pw.GetIgnoreCollision(a, b);
    }

    // Whether the solver should look at this pair at all: one side must be a moving body.
    bool Collides(const Node& a, const Node& b) const;

    // --- structure ---------------------------------------------------------------------------

    // Puts every collider into the node it belongs to: its body's, or one of its own.
    void Resolve();
    void Detach(Collider& c, Node& n);

    std::unique_ptr<btCollisionShape> MakeShape(Node& n, const physics_detail::Measure& s, const Collider& c, bool forBody);

    void Rebuild(Node& n);

    // The node's box in the broadphase: tight for what has never moved, grown by the margin
    // for what moves, so queries between syncs still find it near where it was.
    void PlaceAabb(Node& n);

    // Brings one node in line with its colliders: rebuilt when a shape changed, re-placed when
    // it moved.
    void Refresh(Node& n);

    void AddPart(Transform& t, detail::PhysicsSlot& slot, Collider* collider);
    void DropPart(Transform& t, const detail::PhysicsSlot& slot);

    // Marks the nodes of every part at or under a transform written since the last pass.
    void TakeMoved();

    // Whether a node's inputs other than poses differ from what it was last built or placed
    // from (an unknown kind always does).
    bool Restated(const Node& n) const;

    // Refreshes, in id order, every node that may have changed: new or dirty ones, those under a
    // moved transform, and (when `fields` may have been written since the last pass) those whose
    // shape fields, layer or body settings differ. Any other node would find itself unchanged.
    void Sync(bool fields = true);

    // Puts every still collider's broadphase entry into Bullet's tree of things that do not
    // move, as Bullet itself would once they had stood still for two steps.
    void SettleStill();

    // Bullet re-boxes the bodies it moved, tightly; give the movers their margin back. A
    // sleeping body was not moved and keeps its box.
    void AfterStep();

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

    void Wake(Rigidbody& b);

    static bool Sleeping(const btCollisionObject* o) { return o->getActivationState() == ISLAND_SLEEPING; }
    void WakeObject(const btCollisionObject* o);

    // Whether a sleeping body may stay asleep through this step: nothing was asked of it.
    bool StaysAsleep(const Rigidbody& b) const;

    // Sleepers with a contact against `n`, which is leaving the world.
    void WakeTouching(const Node& n);

    // Sleepers whose box meets the broadphase box of `n`, a collider moved by its transform.
    void WakeSleepersNear(const Node& n);

    // --- joints ------------------------------------------------------------------------------
    void RemoveJoints();

    void AddJoints();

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
    void Freshen();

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
            same = physics_detail::Diff(box.lo[k], trigger.nearBox.lo[k]) == 0 &&
                   physics_detail::Diff(box.hi[k], trigger.nearBox.hi[k]) == 0;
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
    bool SurelyMisses(const Node& n, const Collider& c, float maxDistance) const;

    // Exact tests against one collider, using the node's triangle tree for a static mesh.
    bool RayCollider(const Node& n, const Collider& c, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                     Vector3& normal) const;

    Vector3 ClosestOn(const Node& n, const Collider& c, Vector3 p, float radius) const;
};

}  // namespace ft
