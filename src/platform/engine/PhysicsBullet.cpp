// Physics: the Bullet side. One collision object per static collider or trigger, one rigid body per
// body with its solid colliders, the fixed step, sleep and joints.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

namespace {

// A pair takes the bouncier of its two surfaces.
btScalar CombineBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

void PhysicsWorld::Impl::StepWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
    awake_.resize(0);
    for (int id : impl->bodyIds)
        if (auto* n = impl->NodeAt(id); n && n->inWorld && n->object && n->object->isActive())
            awake_.push_back(n->object.get());
    awake_.quickSort([](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (int i = 0; i < awake_.size(); ++i) updateSingleAabb(awake_[i]);
}

void PhysicsWorld::Impl::StepWorld::saveKinematicState(btScalar timeStep) {
    for (int id : impl->bodyIds)
        if (btRigidBody* b = impl->NodeAt(id) ? impl->NodeAt(id)->rigid() : nullptr;
            b && b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject())
            b->saveKinematicState(timeStep);
}

bool PhysicsWorld::Impl::StepWorld::Quiet() {
    for (int id : impl->bodyIds)
        if (auto* n = impl->NodeAt(id); n && n->dynamic && n->inWorld && n->object && n->object->isActive()) return false;
    btOverlappingPairCache* pairs = getBroadphase()->getOverlappingPairCache();
    const btBroadphasePair* p = pairs->getOverlappingPairArrayPtr();
    for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(p[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p[i].m_pProxy1->m_clientObject);
        if (a->isActive() || b->isActive()) return false;
    }
    return true;
}

void PhysicsWorld::Impl::StepWorld::calculateSimulationIslands() {
    quiet_ = Quiet();
    if (!quiet_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void PhysicsWorld::Impl::StepWorld::solveConstraints(btContactSolverInfo& info) {
    if (!quiet_) btDiscreteDynamicsWorld::solveConstraints(info);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : pw(owner) {
    filter.impl = this;
    dynamics.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // the engine applies gravity with the other forces
    dynamics.setForceUpdateAllAabbs(false);  // static boxes are re-placed by Sync only
    gCalculateCombinedRestitutionCallback = &CombineBounciness;
    rayScratch.reserve(64);  // as RaycastAll would at its first hit: the first ray of a fight grows nothing
}

PhysicsWorld::Impl::~Impl() {
    LetGo();
    RemoveJoints();
    for (auto& n : nodes)
        if (n) TakeOut(*n);
}

PhysicsWorld::Impl::Node& PhysicsWorld::Impl::NewNode(Kind kind) {
    int id;
    if (!freeIds.empty()) {
        // Lowest free id first, so a replayed game numbers its nodes the same way (a heap:
        // a level arriving where another left takes each id in log time).
        std::pop_heap(freeIds.begin(), freeIds.end(), std::greater<>());
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        id = static_cast<int>(nodes.size());
        nodes.emplace_back();
    }
    nodes[static_cast<size_t>(id)] = std::make_unique<Node>();
    Node& n = *nodes[static_cast<size_t>(id)];
    n.id = id;
    n.kind = kind;
    ReserveWithRoom(dirtyIds, dirtyIds.size() + 1);
    dirtyIds.push_back(id);  // made dirty
    ReserveWithRoom(bodyIds, bodyIds.size() + 1);
    if (kind == Body) bodyIds.insert(std::upper_bound(bodyIds.begin(), bodyIds.end(), id), id);
    return n;
}

void PhysicsWorld::Impl::DeleteNode(Node& n) {
    if (n.kind == Body) RemoveJoints();
    if (n.kind == Static) ++staticGen;
    for (Collider* c : n.colliders) c->slot_.node = -1;
    int id = n.id;
    if (n.kind == Body) bodyIds.erase(std::lower_bound(bodyIds.begin(), bodyIds.end(), id));
    if (n.kind != Body && n.mover) movingIds.erase(std::lower_bound(movingIds.begin(), movingIds.end(), id));
    if (n.kind != Body && n.inWorld) {
        // Nothing of it may reach a collider now; Bullet lets go of its object with the others.
        WakeTouching(n);  // what rests on it falls
        n.colliders.clear();
        n.leaving = true;
        indexDirty = true;
        ReserveWithRoom(leaving, leaving.size() + 1);
        leaving.push_back(std::move(nodes[static_cast<size_t>(id)]));
    } else {
        TakeOut(n);
    }
    nodes[static_cast<size_t>(id)].reset();
    freeIds.push_back(id);
    std::push_heap(freeIds.begin(), freeIds.end(), std::greater<>());
}

void PhysicsWorld::Impl::TakeOut(Node& n) {
    LetGo();  // those that left first go first, so Bullet's lists keep the order they always had
    if (!n.inWorld) return;
    indexDirty = true;
    WakeTouching(n);  // what rests on it falls
    if (n.kind == Body)
        dynamics.removeRigidBody(static_cast<btRigidBody*>(n.object.get()));
    else
        dynamics.removeCollisionObject(n.object.get());
    n.inWorld = false;
}

bool PhysicsWorld::Impl::Collides(const Node& a, const Node& b) const {
    if (a.kind == Trigger || b.kind == Trigger) return false;
    if (!a.dynamic && !b.dynamic) return false;
    if (&a == &b) return false;
    for (Collider* ca : a.colliders)
        for (Collider* cb : b.colliders)
            if (CollidersTouch(*ca, *cb)) return true;
    return false;
}

void PhysicsWorld::Impl::Resolve() {
    structureDirty = false;
    for (Collider* c : pw.colliders_) {
        Rigidbody* rb = c->isTrigger ? nullptr : c->attachedRigidbody();
        Node* want = rb ? NodeAt(rb->slot_.node) : nullptr;
        Node* have = NodeAt(c->slot_.node);
        if (have) {
            bool fits = want ? have == want : (have->kind == (c->isTrigger ? Trigger : Static) && have->colliders.size() == 1);
            if (fits) continue;
            Detach(*c, *have);
        }
        if (want) {
            auto& v = want->colliders;
            v.insert(std::upper_bound(v.begin(), v.end(), c,
                                      [](Collider* x, Collider* y) { return x->slot_.index < y->slot_.index; }),
                     c);
            c->slot_.node = want->id;
            MarkDirty(*want);
        } else {
            Node& n = NewNode(c->isTrigger ? Trigger : Static);
            n.colliders.push_back(c);
            c->slot_.node = n.id;
        }
    }
}

void PhysicsWorld::Impl::Detach(Collider& c, Node& n) {
    c.slot_.node = -1;
    std::erase(n.colliders, &c);
    if (n.kind != Body)
        DeleteNode(n);
    else
        MarkDirty(n);
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(Node& n, const Measure& s, const Collider& c, bool forBody) {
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

void PhysicsWorld::Impl::LetGo() {
    if (leaving.empty()) return;
    constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
    // Only those in a pair need Bullet's walks over every pair.
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (int i = 0; i < cache->getNumOverlappingPairs(); ++i)
        for (const btBroadphaseProxy* p : {pairs[i].m_pProxy0, pairs[i].m_pProxy1})
            if (Node* m = NodeOf(p); m->leaving) m->paired = true;
    // The next ones' objects are fetched while one is dealt with: a level's thousands are far
    // apart in memory.
    const size_t count = leaving.size();
    auto ahead = [&](size_t i) {
        if (i + 4 < count) __builtin_prefetch(leaving[i + 4]->object.get());
        if (i + 2 < count) __builtin_prefetch(leaving[i + 2]->object->getBroadphaseHandle());
    };
    int fixed = 0;
    for (size_t i = 0; i < count; ++i) {
        ahead(i);
        if (static_cast<const btDbvtProxy*>(leaving[i]->object->getBroadphaseHandle())->stage == kFixed) ++fixed;
    }
    // When every still thing goes, the fixed tree goes whole, after them.
    btDbvt& still = broadphase.m_sets[1];
    const bool whole = fixed > 0 && fixed == still.m_leaves;
    // As Bullet's own removal does, in the order they left, but for the leaves of a whole tree.
    for (size_t i = 0; i < count; ++i) {
        ahead(i);
        Node& n = *leaving[i];
        btCollisionObject* o = n.object.get();
        auto* p = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (n.paired) cache->cleanProxyFromPairs(p, &dispatcher);
        if (!(whole && p->stage == kFixed)) {
            broadphase.m_sets[p->stage == kFixed ? 1 : 0].remove(p->leaf);
            btDbvtProxy*& list = broadphase.m_stageRoots[p->stage];
            if (p->links[0])
                p->links[0]->links[1] = p->links[1];
            else
                list = p->links[1];
            if (p->links[1]) p->links[1]->links[0] = p->links[0];
        }
        if (n.paired) cache->removeOverlappingPairsContainingProxy(p, &dispatcher);
        btAlignedFree(p);
        o->setBroadphaseHandle(nullptr);
        dynamics.removeCollisionObject(o);  // now only its place in the world's list
        n.inWorld = false;
    }
    broadphase.m_needcleanup = true;
    leaving.clear();
    if (whole) {
        DropTree(still);
        broadphase.m_stageRoots[kFixed] = nullptr;
    }
}

void PhysicsWorld::Impl::DropTree(btDbvt& tree) {
    // Breadth first, so that a node's children are fetched long before their turn. The
    // optimizer's place in the tree is kept, as taking the leaves out one by one would keep it.
    std::vector<btDbvtNode*>& all = treeNodes;
    all.clear();
    if (tree.m_root) all.push_back(tree.m_root);
    for (size_t i = 0; i < all.size(); ++i)
        if (btDbvtNode* n = all[i]; n->isinternal())
            for (btDbvtNode* c : n->childs) {
                __builtin_prefetch(c);
                all.push_back(c);
            }
    for (btDbvtNode* n : all) btAlignedFree(n);
    all.clear();
    tree.m_root = nullptr;
    tree.m_leaves = 0;
}

void PhysicsWorld::Impl::Rebuild(Node& n) {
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
        if (n.seen.back().kind == MeasureInputs::Unknown) unwatchedKinds = true;  // its fields are read at every pass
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
    btScalar mass = n.kinematic ? 0.0f : std::max(rb.mass.get(), 1e-4f);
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

void PhysicsWorld::Impl::PlaceAabb(Node& n) {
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

void PhysicsWorld::Impl::Wake(Rigidbody& b) {
    b.slot_.asleep = b.slot_.wake = false;
    Node* n = NodeAt(b.slot_.node);
    if (btRigidBody* r = n ? n->rigid() : nullptr) r->activate(true);
}

void PhysicsWorld::Impl::WakeObject(const btCollisionObject* o) {
    if (Node* m = NodeOf(o); m && m->body && Sleeping(o)) Wake(*m->body);
}

bool PhysicsWorld::Impl::StaysAsleep(const Rigidbody& b) const {
    const Node* n = NodeAt(b.slot_.node);
    return b.slot_.asleep && !b.Disturbed() && n && !n->dirty && n->rigid() && b.mass == n->mass &&
           b.freezeRotation == n->freeze;
}

void PhysicsWorld::Impl::WakeTouching(const Node& n) {
    if (sleepers.empty() || !n.object) return;
    const btCollisionObject* self = n.object.get();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0() == self) WakeObject(m->getBody1());
        if (m->getBody1() == self) WakeObject(m->getBody0());
    }
}

void PhysicsWorld::Impl::WakeSleepersNear(const Node& n) {
    if (sleepers.empty() || !n.inWorld) return;
    const btBroadphaseProxy* p = n.object->getBroadphaseHandle();
    for (const Sleeper& z : sleepers) {
        Node* m = NodeAt(z.node);
        if (m && m->kind == Body && m->body && m->inWorld && Sleeping(m->object.get()) &&
            TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, z.lo, z.hi))
            Wake(*m->body);
    }
}

void PhysicsWorld::Impl::RemoveJoints() {
    for (auto& j : joints) dynamics.removeConstraint(j.constraint.get());
    joints.clear();
    jointsDirty = true;
}

void PhysicsWorld::Impl::AddJoints() {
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

int PhysicsWorld::simulatedBodyCount() const {
    int n = 0;
    for (auto& node : impl_->nodes)
        if (node && node->dynamic && node->inWorld) ++n;
    return n;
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
    // By node id, all clear between steps: only the bodies' marks are set, and cleared after.
    std::vector<char>& grounded = im.grounded;
    if (grounded.size() < im.nodes.size()) {
        ReserveWithRoom(grounded, im.nodes.size());
        grounded.resize(im.nodes.size(), 0);
    }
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
    for (auto* b : bodies_)
        if (b->slot_.node >= 0 && static_cast<size_t>(b->slot_.node) < grounded.size())
            grounded[static_cast<size_t>(b->slot_.node)] = 0;
    moved_ = true;
    im.Sync(false);  // triggers and queries see where the bodies went; only the step ran since the last pass
    UpdateContacts();
    moved_ = true;
}

}  // namespace ft
