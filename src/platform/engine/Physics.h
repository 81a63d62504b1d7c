// Physics: colliders, rigid bodies, joints, queries and contact reports. Include this one header.
//
// Under it sits Bullet: one dynamics world per World, stepped once per engine fixed step.
// Colliders without a body are static collision objects, re-placed when their transform
// changed; a body's solid colliders form one compound rigid body; triggers are collision
// objects the solver never sees (their reports come from our own exact shape tests).
//
// Queries are free functions in namespace Physics taking the World first:
//   Physics::Raycast(world, origin, direction, hit, maxDistance, layerMask, triggers)
// They walk an index of their own beside Bullet's broadphase (QueryTree: one tree of what stands
// still, one of what moves; nearest branch first, pruned by the best hit so far) and test the
// real shapes (sphere, oriented box, capsule, triangle mesh). The index is brought up to date
// once per phase of the frame (fixed step, update, late update) and whenever a collider joins
// or leaves. Bodies, and colliders once seen moving, sit in it with a margin (`moveMargin`), so
// a move within it is found at once; a farther move, or the first move of a collider that had
// stood still, is found from the next phase, or at once after Physics::SyncTransforms(world).
//
// Layer masks are int bitmasks, bit n = layer n. The default mask skips layer 2 ("Ignore
// Raycast"), so that objects put there (view models, pickups' glow) never stop a shot.
//
// Contacts, checked after the bodies move in each fixed step:
//   trigger   a trigger collider overlapping any other collider (trigger or solid) reports
//             OnTriggerEnter once, and OnTriggerExit once when they part, provided one of the
//             two has a rigid body or has moved since it joined physics. So a player moved by
//             its transform, with a kinematic body or none, touches pickups, while a pickup
//             resting on the static floor does not report the floor.
//   collision a non-kinematic body's solid collider starting to touch another solid collider
//             reports OnCollisionEnter.
// Both objects hear each report, every component on them (disabled ones too, so a component
// can enable itself in response), in the order of the pairs' instance ids. Colliders on the
// same object or the same body never pair, nor do pairs passed to IgnoreCollision or layers
// passed to IgnoreLayerCollision. A collider that is disabled or destroyed while touching
// leaves silently: no exit is reported to it or about it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/CharacterJoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/PhysicsPool.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class World;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace LayerMask {
// Mask of the given layer numbers; numbers outside 0-31 are left out.
int GetMask(std::initializer_list<int> layers);
}  // namespace LayerMask

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing from the other collider towards this one
};

// What one side of a collision hears: the other side's collider, object and body.
struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;
    Vector3 relativeVelocity;  // own velocity minus the other's at first touch
    std::vector<ContactPoint> contacts;

    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
    Vector3 point() const { return contacts.empty() ? Vector3{} : contacts.front().point; }
};

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;  // what QueryTriggerInteraction::UseGlobal means
    float moveMargin = 1.0f;  // how far a moving collider may go within a phase and still be found

    // --- queries (see namespace Physics for the usual entry points) ---------------------------
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);  // nearest first
    // The same hits written over `results` (its storage reused); returns how many.
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers);
    // The nearest hits that fit in `results`, nearest first; returns how many were written.
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers);
    // Whether anything is hit: stops at the first hit found, not the nearest.
    bool RaycastAny(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // A sight line cast from inside a body: the nearest hit on anything but `ignore` (that object
    // and those under it). `blinded` tells whether at least `blindAt` of `ignore`'s own parts lie
    // on the line before that hit (or anywhere, without one). The walk is cut at the first thing
    // in the way, and the body's parts are shape-tested only when that many of their boxes lie
    // before it: an eye inside its own head costs nothing.
    bool RaycastIgnoring(Vector3 origin, Vector3 direction, const GameObject& ignore, int blindAt, RaycastHit& hit,
                         bool& blinded, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers);
    // The first colliders (in registration order) that fit in `results`; returns how many.
    int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int layerMask,
                              QueryTriggerInteraction triggers);
    void SyncTransforms() { moved_ = true; }

    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    // The layer collision matrix: contacts and trigger reports between the two layers (or not).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- registration (colliders, bodies and joints call these from OnEnable/OnDisable) -------
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(CharacterJoint& j);
    void Unregister(CharacterJoint& j);
    const std::vector<Collider*>& colliders() const {
        CloseGaps();
        return colliders_;
    }

    // --- world system ---------------------------------------------------------------------------
    void FixedStep(float dt) override;
    void Update(float dt, float unscaledDt) override { moved_ = true; }
    void LateUpdate() override { moved_ = true; }
    void OnSceneUnload() override;

    // Shape against shape (their real forms; a triangle mesh counts as its box).
    static bool Overlap(const Collider& a, const Collider& b);

    // Exact shape tests run by queries and trigger checks since the world began.
    uint64_t narrowTests() const { return narrowTests_; }
    size_t triggerPairCount() const { return triggerPairs_.size(); }
    size_t collisionPairCount() const { return collisionPairs_.size(); }
    int simulatedBodyCount() const;  // bodies the solver moves (dynamic, with a solid collider)
    // Changes whenever a static collider joined, left or changed shape (not when one merely
    // moved): the navigation mesh rebuilds from it.
    uint64_t staticGeneration();

private:
    struct Impl;
    using Pair = std::pair<uint64_t, uint64_t>;  // instance ids, smaller first
    static Pair MakePair(const Collider& a, const Collider& b);
    bool Pairable(const Collider& a, const Collider& b) const;
    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
    void Prepare();  // brings the index up to date before a query
    void UpdateContacts();
    void DropPairsOf(const Collider& c);
    template <class T> static void EraseAndReindex(std::vector<T*>& v, int i);
    // Drops the places colliders left (null until then) and renumbers the rest, in one pass
    // however many left since the last: a scene unloading is linear, not quadratic.
    void CloseGaps() const;

    World& world_;
    std::unique_ptr<Impl> impl_;
    // Registration order; a collider that leaves leaves a null place until CloseGaps.
    mutable std::vector<Collider*> colliders_;
    mutable size_t colliderGaps_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<CharacterJoint*, physics_pool::Allocator<CharacterJoint*>> joints_;
    // Its nodes come from the physics pool, so an arrival takes the blocks a departure left.
    std::unordered_map<uint64_t, Collider*, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       physics_pool::Allocator<std::pair<const uint64_t, Collider*>>>
        byId_;
    std::set<Pair> ignored_;
    // Pairs touching after the last step, sorted; swapped with a scratch list each step.
    std::vector<Pair> triggerPairs_;
    std::vector<Pair> collisionPairs_;
    uint32_t layerIgnore_[32] = {};  // bit b of row a: layers a and b do not touch
    bool moved_ = true;  // things may have moved: re-place the colliders that did
    uint64_t narrowTests_ = 0;
};

namespace Physics {
constexpr int AllLayers = ~0;
constexpr int IgnoreRaycastLayer = 1 << 2;
constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// First hit along the ray within maxDistance. The direction need not be unit length.
bool Raycast(World& world, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Whether anything is hit at all (no hit details wanted).
bool Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every hit along the ray, nearest first; a collider appears once.
std::vector<RaycastHit> RaycastAll(World& world, Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The same, written over the caller's list so a per-shot query reuses its storage.
int RaycastAll(World& world, Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance = Infinity,
               int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// First hit on the segment from start to end.
bool Linecast(World& world, Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(World& world, Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Allocation-free forms: fill the caller's buffer, return how many were written.
int RaycastNonAlloc(World& world, Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                    float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The nearest hit on anything but `ignore` and what is under it; see PhysicsWorld::RaycastIgnoring.
bool RaycastIgnoring(World& world, Vector3 origin, Vector3 direction, const GameObject& ignore, int blindAt, RaycastHit& hit,
                     bool& blinded, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapSphereNonAlloc(World& world, Vector3 center, float radius, Collider** results, int capacity,
                          int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders touching the sphere (their shape, not just their box), in registration order.
std::vector<Collider*> OverlapSphere(World& world, Vector3 center, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(World& world, Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// No contacts between the two from now on (or again, with ignore false); rays are unaffected.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);
// No contacts or trigger reports between the two layers (or again, with ignore false).
void IgnoreLayerCollision(World& world, int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(World& world, int layerA, int layerB);
// After teleporting objects, makes the next query see them where they are now.
void SyncTransforms(World& world);
}  // namespace Physics

}  // namespace ft
