// Physics: bringing Bullet's objects and the query index in line with the colliders and bodies.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

namespace {

// Within this reach of the origin a pose's rounding stays far inside Near's tolerance.
constexpr float kPlainReach = 4000.0f;

// Whether the transform and all above it are unscaled, to the bit: its world scale is exactly one.
bool UnitScaled(const Transform& t) {
    for (const Transform* x = &t; x; x = PoseChain::Up(*x))
        if (!SameBits(x->localScale(), Vector3::one())) return false;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::Refresh(Node& n) {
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
        if (!n.mover) {
            indexDirty = true;  // it leaves the standing tree
            ReserveWithRoom(movingIds, movingIds.size() + 1);
            movingIds.insert(std::upper_bound(movingIds.begin(), movingIds.end(), n.id), n.id);
        }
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
    const bool plain =
        UnitScaled(bt) && std::fabs(pos.x) < kPlainReach && std::fabs(pos.y) < kPlainReach && std::fabs(pos.z) < kPlainReach;
    for (size_t i = 0; i < n.colliders.size(); ++i) {
        // A collider on the body's own unscaled transform, its fields as they were, moves with
        // the body and keeps its shape: measuring it would find it so.
        if (plain && &n.colliders[i]->transform() == &bt && n.seen[i].pose.UnitScaled() &&
            n.seen[i].SameFields(*n.colliders[i])) {
            n.seen[i].Take(*n.colliders[i]);
            continue;
        }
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

void PhysicsWorld::Impl::AddPart(Transform& t, detail::PhysicsSlot& slot, Collider* collider) {
    int i;
    if (!freeParts.empty()) {
        i = freeParts.back();
        freeParts.pop_back();
    } else {
        i = static_cast<int>(parts.size());
        parts.emplace_back();
    }
    parts[static_cast<size_t>(i)] = {&slot, collider, t.physicsParts_};
    t.physicsParts_ = i;
}

void PhysicsWorld::Impl::DropPart(Transform& t, const detail::PhysicsSlot& slot) {
    for (int* at = &t.physicsParts_; *at >= 0; at = &parts[static_cast<size_t>(*at)].next) {
        Part& p = parts[static_cast<size_t>(*at)];
        if (p.slot != &slot) continue;
        freeParts.push_back(*at);
        *at = p.next;
        return;
    }
}

void PhysicsWorld::Impl::TakeMoved() {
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
            const Part& part = parts[static_cast<size_t>(i)];
            const int id = part.slot->node;
            if (id >= 0 && id < static_cast<int>(touchedIn.size()) && touchedIn[static_cast<size_t>(id)] != pass) {
                touchedIn[static_cast<size_t>(id)] = pass;
                ReserveWithRoom(touchedIds, touchedIds.size() + 1 + dirtyIds.size());
                touchedIds.push_back(id);
            }
            if (part.collider && part.slot->movedMark != contactPass) {
                part.slot->movedMark = contactPass;
                ReserveWithRoom(maybeMoved, maybeMoved.size() + 1);
                maybeMoved.push_back(part.collider);
            }
        }
        walk.insert(walk.end(), g.children().begin(), g.children().end());
    }
}

bool PhysicsWorld::Impl::Restated(const Node& n) const {
    if (n.kind != Body) return n.inWorld && !n.colliders.empty() && !n.seen.front().SameFields(*n.colliders.front());
    const Rigidbody& rb = *n.body;
    if (rb.isKinematic != n.kinematic || rb.mass != n.mass || rb.freezeRotation != n.freeze) return true;
    for (size_t i = 0; i < n.colliders.size(); ++i)
        if (!n.seen[i].SameFields(*n.colliders[i])) return true;
    return false;
}

void PhysicsWorld::Impl::Sync(bool fields) {
    pw.moved_ = false;
    pw.CloseGaps();
    if (structureDirty) Resolve();
    LetGo();
    TakeMoved();
    auto due = [&](const Node& n) {
        const auto id = static_cast<size_t>(n.id);
        return n.dirty || (id < touchedIn.size() && touchedIn[id] == pass) || (fields && Restated(n));
    };
    const uint64_t writes = WatchedWrites();
    if (fullPass || (fields && (writes != scannedWrites || unwatchedKinds))) {
        fullPass = false;
        if (fields) scannedWrites = writes;
        for (auto& n : nodes)
            if (n && due(*n)) Refresh(*n);
    } else {
        // Nothing watched was written since every node was last looked at: only the dirty and
        // the moved can have changed, and they are refreshed in id order as a full pass would.
        std::vector<int>& ids = touchedIds;
        ReserveWithRoom(ids, ids.size() + dirtyIds.size());
        ids.insert(ids.end(), dirtyIds.begin(), dirtyIds.end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (int id : ids)
            if (Node* n = NodeAt(id); n && due(*n)) Refresh(*n);
    }
    touchedIds.clear();
    dirtyIds.clear();
    if (jointsDirty) AddJoints();
    // A level arrives a collider at a time; one top-down rebuild gives the queries a tree
    // as good as a bulk build.
    if (addedSinceOptimize > 64) {
        addedSinceOptimize = 0;
        SettleStill();
        broadphase.m_sets[0].optimizeIncremental(broadphase.m_sets[0].m_leaves);
    }
}

void PhysicsWorld::Impl::SettleStill() {
    // Bullet would move each of them itself two steps on, one at a time, and then spend a
    // hundred steps reshaping its fixed tree; one top-down build now leaves it nothing to do.
    constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
    btDbvtProxy*(&lists)[kFixed + 1] = broadphase.m_stageRoots;
    int settled = 0;
    for (const auto& n : nodes) {
        if (!n || !n->inWorld || n->kind == Body || n->mover) continue;
        auto* p = static_cast<btDbvtProxy*>(n->object->getBroadphaseHandle());
        if (!p || p->stage == kFixed) continue;
        if (p->links[0])
            p->links[0]->links[1] = p->links[1];
        else
            lists[p->stage] = p->links[1];
        if (p->links[1]) p->links[1]->links[0] = p->links[0];
        broadphase.m_sets[0].remove(p->leaf);
        p->leaf = broadphase.m_sets[1].insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
        p->stage = kFixed;
        p->links[0] = nullptr;
        p->links[1] = lists[kFixed];
        if (lists[kFixed]) lists[kFixed]->links[0] = p;
        lists[kFixed] = p;
        ++settled;
    }
    if (settled == 0) return;
    broadphase.m_sets[1].optimizeTopDown();
    broadphase.m_fixedleft = 0;
}

void PhysicsWorld::Impl::AfterStep() {
    for (int id : bodyIds)
        if (Node* n = NodeAt(id); n && n->mover && n->object && n->object->isActive()) PlaceAabb(*n);
}

void PhysicsWorld::Prepare() {
    if (moved_ || impl_->structureDirty) impl_->Sync();
}

}  // namespace ft
