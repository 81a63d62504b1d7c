// Transform: local position, rotation and scale of an object; world values are derived
// through the parent chain on demand. Each transform keeps its last world pose with the count
// of writes to its locals and the parent's pose it came from; while they are unchanged the pose
// is reused, so a pose costs a comparison per parent instead of a composition.
//
// The locals are written only through the setters, and every write also queues the transform
// once on its world (`World::movedTransforms`), so physics re-places only the colliders under
// what was written instead of comparing every collider's chain each time it looks.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/engine/Math.h"

namespace ft {

class GameObject;
class PhysicsWorld;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // A write of the very value held (to the bit) is no move: nothing downstream re-measures it.
    void SetLocalPosition(Vector3 p) {
        if (Same(localPosition_, p)) return;
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(Quaternion r) {
        if (Same(localRotation_, r)) return;
        localRotation_ = r;
        Moved();
    }
    void SetLocalScale(Vector3 s) {
        if (Same(localScale_, s)) return;
        localScale_ = s;
        Moved();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Position, rotation and scale in the world at once: one walk up the parents.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const { return CachedPose(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 euler, bool worldSpace = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;  // index must be valid: check childCount first
    Transform& root() const;

    // Takes the transform off its world's queue of moved ones (for the queue's reader).
    void Unqueue() { queuedAt_ = -1; }
    // Off the queue, as it is when its object goes; Renew then makes it a new object's
    // transform again (the world reuses a destroyed copy's storage). Physics' list of what it
    // carries is physics' own, empty by then.
    void LeaveQueue();
    void Renew();

private:
    friend class GameObject;
    friend class PhysicsWorld;
    const Pose& CachedPose() const;
    // Its world pose may have changed (a local written, a new parent): the cache is stale, and
    // the transform goes on its world's queue unless it is there already.
    void Moved();
    template <class T> static bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t writes_ = 0;
    int queuedAt_ = -1;  // its place in the world's queue of moved transforms
    int physicsParts_ = -1;  // the first of the colliders and bodies on it, in physics' own list
    // The cache: valid while stamp_ != 0, no local was written since it was made and the parent
    // (the same one) still carries the stamp it had. Stamps are unique in the world.
    mutable Pose pose_;
    mutable uint64_t seenWrites_ = 0;
    mutable const Transform* seenParent_ = nullptr;
    mutable uint64_t seenParentStamp_ = 0;
    mutable uint64_t stamp_ = 0;
};

}  // namespace ft
