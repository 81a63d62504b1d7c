// Physics: trigger and collision reports, found after each step and delivered to both sides.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

namespace {

// Lends a kept buffer to one call, emptied; a nested call finds none and makes its own.
template <class T> class Borrowed {
public:
    // Swapping moves the storage out and leaves home_ empty, so the capacity grown by earlier
    // steps is reused without allocating.
    explicit Borrowed(std::vector<T>& home) : home_(home) {
        items.swap(home_);
        items.clear();
    }
    ~Borrowed() {
        // Emptied before it goes back, so home_ keeps capacity but no stale elements. After a
        // nested loan, the outer buffer replaces the inner one, which is freed with items.
        items.clear();
        home_.swap(items);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T> items;

private:
    std::vector<T>& home_;
};

// Needs v sorted by operator<. The pair lists are sorted before they are swapped into place, and
// erasing from them keeps their order.
template <class P> bool SortedHas(const std::vector<P>& v, const P& p) { return std::binary_search(v.begin(), v.end(), p); }

}  // namespace

// Gives the velocity FixedStep saved just before the solver ran, so a report carries the speed of
// approach and not what the collision left of it. A null body, as for a static collider, counts as
// standing still.
Vector3 PhysicsWorld::Impl::ImpactVelocity(const Rigidbody* b) const {
    if (!b) return {};
    const auto i = static_cast<size_t>(b->slot_.index);
    // The pointer is compared too, because after a renumbering the slot at this index may belong
    // to another body.
    if (i < impactVelocity.size() && impactVelocity[i].first == b) return impactVelocity[i].second;
    for (const auto& [body, v] : impactVelocity)  // the bodies were renumbered since
        if (body == b) return v;
    return b->velocity;
}

// Forgetting a pair means no exit is reported for it, and if the two still touch at the next pass
// they are reported as entering again.
void PhysicsWorld::DropPairsOf(const Collider& c) {
    uint64_t id = c.instanceId();
    auto drop = [id](std::vector<Pair>& s) {
        std::erase_if(s, [id](const Pair& p) { return p.first == id || p.second == id; });
    };
    drop(triggerPairs_);
    drop(collisionPairs_);
}

bool PhysicsWorld::Pairable(const Collider& a, const Collider& b) const {
    if (&a == &b || &a.gameObject() == &b.gameObject()) return false;
    Rigidbody* ra = a.attachedRigidbody();
    // Without the null test, two colliders that both lack a body would compare equal here and
    // never pair.
    if (ra && ra == b.attachedRigidbody()) return false;
    return impl_->LayersTouch(a.layer(), b.layer()) && !GetIgnoreCollision(a, b);
}

// Finds this step's touching pairs, compares them with the sorted lists of the step before, and
// queues the differences as events. Handlers run only at the end, when both lists are already up
// to date, so a DropPairsOf during delivery edits the current lists.
void PhysicsWorld::UpdateContacts() {
    using Event = Impl::ContactEvent;
    Impl& im = *impl_;
    Borrowed<Event> borrowedEvents(im.events);
    std::vector<Event>& events = borrowedEvents.items;
    Borrowed<Pair> borrowedPairs(im.pairsNow);
    std::vector<Pair>& now = borrowedPairs.items;
    PairSet& seen = im.pairsSeen;

    // Only a collider under a transform written since the last pass can have moved.
    for (auto* c : im.maybeMoved) {
        if (c->slot_.mover) continue;  // once moved, always a mover
        Vector3 p = c->transform().position();
        // The first pass merely records a position, so being placed in the level does not count as
        // moving.
        if (c->slot_.seen && !(p == c->slot_.lastPosition)) c->slot_.mover = true;
        c->slot_.seen = true;
        c->slot_.lastPosition = p;
    }
    im.maybeMoved.clear();
    if (++im.contactPass == 0) im.contactPass = 1;  // 0 marks none

    // Collisions: what the solver found touching, one report per pair of colliders.
    auto colliderOf = [](const Impl::Node& n, int index) -> Collider* {
        if (n.colliders.empty()) return nullptr;
        // Rebuild adds child shapes in the order of n.colliders, so a child index picks its
        // collider. A body using its one shape without a compound reports -1 and falls back to the
        // front.
        return index >= 0 && index < static_cast<int>(n.colliders.size()) ? n.colliders[static_cast<size_t>(index)]
                                                                          : n.colliders.front();
    };
    seen.Clear();
    for (int i = 0; i < im.dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        Impl::Node* na = Impl::NodeOf(m->getBody0());
        Impl::Node* nb = Impl::NodeOf(m->getBody1());
        if (!na->dynamic && !nb->dynamic) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kContactSkin) continue;
            // For a mesh outside a body Bullet's index names a triangle, not a collider. Such
            // nodes hold a single collider, so 0 is passed.
            Collider* a = colliderOf(*na, na->kind == Impl::Body ? p.m_index0 : 0);
            Collider* b = colliderOf(*nb, nb->kind == Impl::Body ? p.m_index1 : 0);
            if (!a || !b || a->isTrigger || b->isTrigger) continue;
            Pair key = MakePair(*a, *b);
            if (seen.Contains(key)) continue;  // another point of a pair already taken
            // A pair refused here stays out of now, so it is reported as new if it becomes
            // pairable while still touching.
            if (MarkedForDestroy(a->gameObject()) || MarkedForDestroy(b->gameObject()) || !Pairable(*a, *b)) continue;
            seen.Insert(key);
            now.push_back(key);
            // Already touching in the last step: it stays in now but raises no second enter.
            if (SortedHas(collisionPairs_, key)) continue;
            Vector3 point = (Ft(p.getPositionWorldOnA()) + Ft(p.getPositionWorldOnB())) * 0.5f;
            // Velocity is a relative to b and the normal points from b to a. A body falling at 5
            // onto a static floor gives (0,-5,0) with normal (0,1,0); the floor's side gets both
            // negated.
            events.push_back({a, b, Event::CollisionEnter, im.ImpactVelocity(na->body) - im.ImpactVelocity(nb->body), point,
                              Ft(p.m_normalWorldOnB), key});
        }
    }
    // Sorting by key makes the delivery order independent of the order of Bullet's manifolds.
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    std::sort(now.begin(), now.end());
    collisionPairs_.swap(now);

    // Triggers: our own exact shape tests against what the tree puts near each trigger.
    now.clear();
    seen.Clear();
    im.Freshen();  // nothing below moves a collider
    // The trigger list is kept between steps and rebuilt when either stamp differs from the
    // current one.
    if (im.triggersFor != im.colliderSet || im.triggersWrites != WatchedWrites()) {
        im.triggers.clear();
        size_t count = 0;
        for (Collider* c : colliders_) count += c && c->isTrigger;
        ReserveWithRoom(im.triggers, count);
        for (Collider* c : colliders_)
            if (c && c->isTrigger) im.triggers.push_back(c);
        im.triggersFor = im.colliderSet;
        im.triggersWrites = WatchedWrites();
    }
    for (Collider* cp : im.triggers) {
        Collider& c = *cp;
        if (MarkedForDestroy(c.gameObject())) continue;
        // Level geometry that never moves does not touch itself, as in the engine: a trigger
        // standing still without a body pairs only with what has one or has moved.
        const bool still = !c.moved() && !c.attachedRigidbody();
        Bounds box = c.bounds();
        // A negative extent would put min above max: centre 0 with extent -1 spans 1 to -1, and
        // the walk could miss everything.
        box.extents = Vector3{std::fabs(box.extents.x), std::fabs(box.extents.y), std::fabs(box.extents.z)};
        auto near = [&](const Impl::Node& n) {
            for (Collider* op : n.colliders) {
                Collider& other = *op;
                if (&other == &c || (still && !other.moved() && !other.attachedRigidbody())) continue;
                if (MarkedForDestroy(other.gameObject()) || !Pairable(c, other)) continue;
                Pair p = MakePair(c, other);
                // Two overlapping triggers find each other from both sides; the second find stops
                // here. Pairs that failed the exact test are not remembered and may be tested
                // again.
                if (seen.Contains(p)) continue;
                ++narrowTests_;
                if (ShapesOverlap(ShapeOf(c), ShapeOf(other), 0.0f)) {
                    seen.Insert(p);
                    now.push_back(p);
                }
            }
        };
        Impl::Node* own = im.NodeAt(c.slot_.node);
        if (still && own && own->kind == Impl::Trigger)
            im.WalkStill(*own, box.min(), box.max(), near);
        else
            im.WalkBox(box.min(), box.max(), near);
    }
    std::sort(now.begin(), now.end());
    // Pairs hold ids instead of pointers, so a collider gone since the last step gives null here
    // and not a dangling pointer.
    auto colliderWithId = [this](uint64_t id) -> Collider* {
        auto it = byId_.find(id);
        return it != byId_.end() ? it->second : nullptr;
    };
    for (const Pair& p : triggerPairs_) {
        if (SortedHas(now, p)) continue;
        Collider* a = colliderWithId(p.first);
        Collider* b = colliderWithId(p.second);
        // An object being destroyed leaves without a report, like one disabled.
        if (!a || !b || MarkedForDestroy(a->gameObject()) || MarkedForDestroy(b->gameObject())) continue;
        events.push_back({a, b, Event::TriggerExit, {}, {}, {}, p});
    }
    for (const Pair& p : now)
        if (!SortedHas(triggerPairs_, p))
            events.push_back({colliderWithId(p.first), colliderWithId(p.second), Event::TriggerEnter, {}, {}, {}, p});
    triggerPairs_.swap(now);

    // Handlers may disable, destroy or create colliders; each report re-checks both sides.
    auto deliver = [&im](Collider& self, Collider& other, const Event& e, bool flip) {
        GameObject* targets[2] = {&self.gameObject(), nullptr};
        // When the body sits on another object, its components are told as well; the comparison
        // keeps a shared object from being told twice.
        if (Rigidbody* rb = self.attachedRigidbody())
            if (&rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
        // Handlers can destroy components, so the raw pointers are copied into Refs, and the raw
        // buffer is returned before any handler runs.
        Borrowed<Ref<Component>> comps(im.receiverRefs);
        {
            Borrowed<Component*> found(im.receivers);
            for (auto* g : targets)
                if (g) g->GetComponents<Component>(found.items);
            comps.items.assign(found.items.begin(), found.items.end());
        }
        Ref<Collider> otherRef(&other);
        Collision col;
        Borrowed<ContactPoint> points(im.contactPoints);
        if (e.kind == Event::CollisionEnter) {
            col.collider = &other;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
            col.contacts.swap(points.items);
            col.contacts.push_back({e.point, flip ? -e.normal : e.normal});
        }
        for (auto& ref : comps.items) {
            Component* comp = ref.get();
            // An earlier handler in this loop may have destroyed this component or the other
            // collider.
            if (!comp || !comp->awoken() || !otherRef) continue;
            switch (e.kind) {
                case Event::TriggerEnter: comp->OnTriggerEnter(other); break;
                case Event::TriggerExit: comp->OnTriggerExit(other); break;
                case Event::CollisionEnter: comp->OnCollisionEnter(col); break;
            }
        }
        if (e.kind == Event::CollisionEnter) col.contacts.swap(points.items);  // the buffer, back for the next report
    };
    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !a->registered() || !b->registered()) continue;
        deliver(*a, *b, e, false);
        // Both are fetched again because the first delivery may have destroyed either one.
        if ((a = e.a.get()) && (b = e.b.get())) deliver(*b, *a, e, true);
    }
}

}  // namespace ft
