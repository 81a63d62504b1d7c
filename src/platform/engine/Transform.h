// Transform: local position, rotation and scale of an object; world values are derived
// through the parent chain on demand. Each transform keeps its last world pose with the local
// values and the parent's pose it came from; while they are unchanged the pose is reused, so a
// pose costs a comparison per parent instead of a composition.
#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace ft {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }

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

private:
    friend class GameObject;
    const Pose& CachedPose() const;

    GameObject* owner_;
    // The cache: valid while stamp_ != 0, the locals equal the seen ones and the parent (the
    // same one) still carries the stamp it had. Stamps are unique in the world.
    mutable Pose pose_;
    mutable Pose seenLocal_;
    mutable const Transform* seenParent_ = nullptr;
    mutable uint64_t seenParentStamp_ = 0;
    mutable uint64_t stamp_ = 0;
};

}  // namespace ft
