/*
 * Derives world poses from locals through the parent chain and converts world values back to
 * locals for the setters. Every setter ends in Moved, which counts the write and queues the
 * transform once on its world. CachedPose compares that count and the parent's stamp to decide
 * whether the stored pose still holds.
 */
#include "platform/engine/Transform.h"

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

namespace {
Vector3 SafeInverse(Vector3 s) {
    // A flattened axis gives 0 instead of infinity: scale (2, 0, 1) becomes (0.5, 0, 1).
    auto inv = [](float v) { return std::fabs(v) < 1e-8f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Transform::~Transform() { LeaveQueue(); }

void Transform::LeaveQueue() {
    if (queuedAt_ < 0) return;
    // Leaves the queue in O(1): the last one takes its place.
    std::vector<Transform*>& q = owner_->world_->movedTransforms();
    const auto at = static_cast<size_t>(queuedAt_);
    if (at < q.size() && q[at] == this) {
        q[at] = q.back();
        // With A, B, C queued and A leaving, C moves to place 0 and must learn its new index. When
        // this transform is itself the last, the reset below still clears it.
        q[at]->queuedAt_ = queuedAt_;
        q.pop_back();
    }
    queuedAt_ = -1;
}

void Transform::Renew() {
    // Must come before the reset, as it needs queuedAt_ to find the entry. The fields are then set
    // directly, so renewing does not queue the transform again.
    LeaveQueue();
    localPosition_ = {};
    localRotation_ = Quaternion::identity();
    localScale_ = Vector3::one();
    writes_ = 0;
    pose_ = {};
    seenWrites_ = 0;
    seenParent_ = nullptr;
    seenParentStamp_ = 0;
    stamp_ = 0;
}

void Transform::Moved() {
    ++writes_;
    if (queuedAt_ >= 0) return;
    std::vector<Transform*>& q = owner_->world_->movedTransforms();
    queuedAt_ = static_cast<int>(q.size());
    q.push_back(this);
}

// Composed from the root down, each step the same arithmetic as TransformPoint's, so the values
// agree to the last bit with a walk that asks each parent in turn.
const Transform::Pose& Transform::CachedPose() const {
    const Transform* p = parent();
    const Pose* up = p ? &p->CachedPose() : nullptr;
    // Read only after the parent's CachedPose call, which may have given it a new stamp.
    const uint64_t upStamp = p ? p->stamp_ : 0;
    if (stamp_ != 0 && seenParent_ == p && seenParentStamp_ == upStamp && seenWrites_ == writes_) return pose_;
    if (up)
        pose_ = {up->position + up->rotation * Vector3::Scale(up->scale, localPosition_), up->rotation * localRotation_,
                 Vector3::Scale(up->scale, localScale_)};
    else
        pose_ = {localPosition_, localRotation_, localScale_};
    seenWrites_ = writes_;
    seenParent_ = p;
    seenParentStamp_ = upStamp;
    // A new stamp makes the children's remembered one differ, so they recompose when next asked,
    // without being notified.
    stamp_ = owner_->world_->NextPoseStamp();
    return pose_;
}

// A root's world values are its locals: no cache to consult.
Vector3 Transform::position() const { return owner_->parent() ? CachedPose().position : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return owner_->parent() ? CachedPose().rotation : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
    // rounding errors from building up.
    SetLocalRotation(p ? (p->rotation().Inverse() * world).normalized() : world.normalized());
}

Vector3 Transform::lossyScale() const { return owner_->parent() ? CachedPose().scale : localScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& w = CachedPose();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& w = CachedPose();
    return Vector3::Scale(SafeInverse(w.scale), w.rotation.Inverse() * (world - w.position));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled: one unit forward is one world unit even at scale 2.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(Quaternion::Euler(euler) * rotation());
    else
        SetLocalRotation((localRotation_ * Quaternion::Euler(euler)).normalized());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform& Transform::GetChild(int index) const { return owner_->children().at(static_cast<size_t>(index))->transform(); }

Transform& Transform::root() const { return owner_->root()->transform(); }

}  // namespace ft
