#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace ft {

namespace {
Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) < 1e-8f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Composed from the root down, each step the same arithmetic as TransformPoint's, so the values
// agree to the last bit with a walk that asks each parent in turn.
Transform::Pose Transform::WorldPose() const {
    Transform* p = parent();
    if (!p) return {localPosition, localRotation, localScale};
    Pose up = p->WorldPose();
    return {up.position + up.rotation * Vector3::Scale(up.scale, localPosition), up.rotation * localRotation,
            Vector3::Scale(up.scale, localScale)};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).normalized() : world.normalized();
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose w = WorldPose();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose w = WorldPose();
    return Vector3::Scale(SafeInverse(w.scale), w.rotation.Inverse() * (world - w.position));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    if (worldSpace) SetRotation(Quaternion::Euler(euler) * rotation());
    else localRotation = (localRotation * Quaternion::Euler(euler)).normalized();
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform& Transform::GetChild(int index) const { return owner_->children().at(static_cast<size_t>(index))->transform(); }

Transform& Transform::root() const { return owner_->root()->transform(); }

}  // namespace ft
