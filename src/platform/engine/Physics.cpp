// Physics: the world system itself, colliders, bodies and joints joining and leaving, and the collision
// settings.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

// The pool goes in before the first Bullet object is made: every block must go back where it came from.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_((physics_pool::Install(), std::make_unique<Impl>(*this))) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Pair PhysicsWorld::MakePair(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    return x < y ? Pair{x, y} : Pair{y, x};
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
    impl_->AddPart(c.transform(), c.slot_, &c);
    ++impl_->colliderSet;
    byId_[c.instanceId()] = &c;
    impl_->structureDirty = true;
}

// Removes element i and renumbers the slots of those after it.
template <class T> void PhysicsWorld::EraseAndReindex(std::vector<T*>& v, int i) {
    v.erase(v.begin() + i);
    for (size_t k = static_cast<size_t>(i); k < v.size(); ++k) v[k]->slot_.index = static_cast<int>(k);
}

void PhysicsWorld::CloseGaps() const {
    if (colliderGaps_ == 0) return;
    colliderGaps_ = 0;
    std::erase(colliders_, nullptr);
    for (size_t k = 0; k < colliders_.size(); ++k) colliders_[k]->slot_.index = static_cast<int>(k);
}

void PhysicsWorld::Unregister(Collider& c) {
    int i = c.slot_.index;
    if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != &c) return;
    // Its physics object goes at once: nothing may keep pointing at a collider that left.
    if (Impl::Node* n = impl_->NodeAt(c.slot_.node)) impl_->Detach(c, *n);
    // Its place empties now and closes before the next pass, so the rest keep their order.
    colliders_[static_cast<size_t>(i)] = nullptr;
    ++colliderGaps_;
    c.slot_.index = -1;
    impl_->DropPart(c.transform(), c.slot_);
    ++impl_->colliderSet;
    if (c.slot_.movedMark == impl_->contactPass) std::erase(impl_->maybeMoved, &c);
    c.slot_.movedMark = 0;
    byId_.erase(c.instanceId());
    DropPairsOf(c);
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.slot_.index >= 0) return;
    b.slot_.index = static_cast<int>(bodies_.size());
    ReserveWithRoom(bodies_, bodies_.size() + 1);
    bodies_.push_back(&b);
    impl_->AddPart(b.transform(), b.slot_, nullptr);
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
    if (na) impl_->MarkDirty(*na);
    if (nb) impl_->MarkDirty(*nb);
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
    impl_->fullPass = true;
    moved_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersTouch(a, b); }

// --- joints -------------------------------------------------------------------------------------------

void CharacterJoint::OnEnable() { world().System<PhysicsWorld>().Register(*this); }
void CharacterJoint::OnDisable() { world().System<PhysicsWorld>().Unregister(*this); }

}  // namespace ft
