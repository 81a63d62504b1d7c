// Physics: colliders, rigid bodies, queries and contact reports. Include this one header.
//
// Queries are free functions in namespace Physics taking the World first:
//   Physics::Raycast(world, origin, direction, hit, maxDistance, layerMask, triggers)
// They test real shapes (sphere, oriented box, capsule); a uniform grid narrows each query to
// the colliders near it. The grid is rebuilt lazily, once per phase of the frame (fixed step,
// update, late update) and whenever a collider joins or leaves; an object teleported farther
// than the grid's margin within one phase is found from the next phase, or at once after
// Physics::SyncTransforms(world).
//
// Layer masks are int bitmasks, bit n = layer n. The default mask skips layer 2 ("Ignore
// Raycast"), as the engine's default does.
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
// can enable itself in response). Colliders on the same object or the same body never pair, nor
// do pairs passed to IgnoreCollision. A collider that is disabled or destroyed while touching
// leaves silently: no exit is reported to it or about it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"

namespace ft {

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

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;  // what QueryTriggerInteraction::UseGlobal means
    float cellSize = 4.0f;           // grid cell edge in metres
    float gridMargin = 1.0f;         // how far a collider may move before the grid must be rebuilt

    // --- queries (see namespace Physics for the usual entry points) ---------------------------
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);  // nearest first
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    void SyncTransforms() { moved_ = true; }

    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // --- registration (colliders and bodies call these from OnEnable/OnDisable) ----------------
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // --- world system ---------------------------------------------------------------------------
    void FixedStep(float dt) override;
    void Update(float dt, float unscaledDt) override { moved_ = true; }
    void LateUpdate() override { moved_ = true; }
    void OnSceneUnload() override;

    // Shape-against-shape tests, shared by contacts and the body solver.
    static bool Overlap(const Collider& a, const Collider& b);
    // How far and along which unit normal `a` must move to leave `b` (false if apart).
    static bool Penetration(const Collider& a, const Collider& b, Vector3& normal, float& depth);

    // Narrow-phase shape tests since the world began; shows the grid is doing its work.
    uint64_t narrowTests() const { return narrowTests_; }
    size_t triggerPairCount() const { return triggerPairs_.size(); }
    size_t collisionPairCount() const { return collisionPairs_.size(); }

private:
    using Pair = std::pair<uint64_t, uint64_t>;  // instance ids, smaller first
    static Pair MakePair(const Collider& a, const Collider& b);
    bool Pairable(const Collider& a, const Collider& b) const;
    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
    void EnsureGrid();
    void BuildGrid();
    uint32_t NextStamp();
    template <class Fn> void ForEachCandidate(const Bounds& box, Fn&& fn);
    template <class Test, class Stop> void WalkRay(Vector3 origin, Vector3 dir, float maxDistance, Test&& test, Stop&& stop);
    void SolveBodies(float dt);
    void UpdateContacts();
    void DropPairsOf(const Collider& c);

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> attached_;                      // per collider, taken each fixed step
    std::unordered_map<const Rigidbody*, Vector3> impactVelocity_;  // before the solver stopped it
    std::unordered_map<uint64_t, Collider*> byId_;
    std::set<Pair> ignored_;
    std::set<Pair> triggerPairs_;
    std::set<Pair> collisionPairs_;

    struct CellKey {
        int x, y, z;
        bool operator==(const CellKey&) const = default;
    };
    struct CellHash {
        size_t operator()(const CellKey& k) const noexcept;
    };
    std::unordered_map<CellKey, std::vector<int>, CellHash> cells_;
    std::vector<int> oversized_;   // colliders spanning too many cells to insert
    std::vector<Bounds> gridBounds_;  // per collider, as inserted (with the margin)
    std::vector<uint32_t> stamp_;  // per collider: last query that visited it
    uint32_t queryStamp_ = 0;
    Bounds worldBounds_;
    bool dirty_ = true;   // colliders joined or left: rebuild the grid
    bool moved_ = true;   // things may have moved: re-place the colliders that left their cells
    void RefreshMoved();
    void PlaceInGrid(int index, bool insert);
    double CellCount(const Bounds& b) const;
    template <class T> static void EraseAndReindex(std::vector<T*>& v, int i);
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
// First hit on the segment from start to end.
bool Linecast(World& world, Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(World& world, Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders touching the sphere (their shape, not just their box), in registration order.
std::vector<Collider*> OverlapSphere(World& world, Vector3 center, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(World& world, Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// No contacts between the two from now on (or again, with ignore false); rays are unaffected.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);
// After teleporting objects, makes the next query see them where they are now.
void SyncTransforms(World& world);
}  // namespace Physics

}  // namespace ft
