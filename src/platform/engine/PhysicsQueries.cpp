// Physics: rays and overlaps, walked over the query index and tested against the real shapes.
#include "platform/engine/PhysicsImpl.h"

namespace ft {

using namespace physics_detail;

// Builds the bit mask that Accepts tests: layers 0 and 3 give 1 + 8 = 9. Numbers outside 0 to 31
// are skipped, as a shift by them would be undefined, and a repeated layer changes nothing. The
// bits are gathered unsigned because layer 31 lands on the sign bit.
int LayerMask::GetMask(std::initializer_list<int> layers) {
    unsigned m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= 1u << l;
    return static_cast<int>(m);
}

// Runs at the start of WalkRay and WalkBox and does the least that makes the trees right: nothing
// when no box changed, a refit of the moving tree when only boxes moved, a rebuild of that tree
// after sixty refits, or a rebuild of both when the set of nodes changed.
void PhysicsWorld::Impl::Freshen() {
    constexpr int kRefitsPerBuild = 60;  // refitted boxes grow loose as things walk apart
    // The order of the tests matters: the refit count goes up only when something moved and the
    // index is otherwise clean, so queries between moves do not use it up. The 61st move in a row
    // falls through to the rebuild below.
    if (!indexDirty && (!moversMoved || ++refits <= kRefitsPerBuild)) {
        if (moversMoved) moving.Refit([this](int id) { return BoxOf(*nodes[static_cast<size_t>(id)]); });
        moversMoved = false;
        return;
    }
    std::vector<QueryTree::Item>& still = stillItems;
    std::vector<QueryTree::Item>& movers = moverItems;
    still.clear();
    movers.clear();
    // Room to spare for every node, so an arrival later grows neither list.
    ReserveWithRoom(still, nodes.size());
    ReserveWithRoom(movers, nodes.size());
    if (indexDirty) {
        for (const auto& n : nodes) {
            // Free ids are null. A node outside the world must be skipped before BoxOf, which
            // reads the broadphase handle that Bullet gives an object only while it is in the
            // world.
            if (!n || !n->inWorld || n->colliders.empty()) continue;
            // A body goes to the moving tree even while it sleeps, and so does a collider once
            // seen moving; a trigger that has not moved counts as standing.
            bool standsStill = n->kind != Body && !n->mover;
            (standsStill ? still : movers).push_back({n->id, BoxOf(*n)});
        }
    } else {
        // Only the moving tree is built again: its nodes are the bodies and the colliders seen
        // moving, merged in id order as the walk over every node would find them.
        auto take = [&](int id) {
            if (const Node* n = NodeAt(id); n && n->inWorld && !n->colliders.empty()) movers.push_back({id, BoxOf(*n)});
        };
        size_t b = 0, m = 0;
        // Both lists ascend and share no id, so taking the smaller head keeps id order: bodies 2
        // and 7 with mover 5 give 2, 5, 7. The test for the end of movingIds comes first, so
        // neither list is read past its end.
        while (b < bodyIds.size() || m < movingIds.size()) {
            if (m == movingIds.size() || (b < bodyIds.size() && bodyIds[b] < movingIds[m]))
                take(bodyIds[b++]);
            else
                take(movingIds[m++]);
        }
    }
    if (indexDirty) {
        standing.Build(still);
        // Triggers remember which standing build their standingNear list came from. Without this
        // step WalkStill would go on using node ids gathered from the old tree.
        ++standingBuilds;
    }
    moving.Build(movers);
    indexDirty = moversMoved = false;
    refits = 0;
}

// False only means "not sure" and sends the caller on to the exact test. It reads rayOrigin and
// rayInverse, so it has meaning only inside a WalkRay, for the ray that walk was given.
bool PhysicsWorld::Impl::SurelyMisses(const Node& n, const Collider& c, float maxDistance) const {
    float enter;
    // Being dirty, or never having had a box placed without the margin, makes placedBox no
    // evidence of where the shape is; a ray that enters the box may still hit.
    if (!n.mover || !n.placed || n.dirty || n.placedBox.Ray(rayOrigin, rayInverse, maxDistance, enter)) return false;
    size_t i = 0;
    while (i < n.colliders.size() && n.colliders[i] != &c) ++i;
    // The colliders and seen lists run in parallel, so the position in one indexes the other. This
    // also covers a collider that was not found and one with no measurement yet.
    if (i >= n.seen.size()) return false;
    // A write to a parent moves the collider as much as one to its own transform, so the whole
    // chain is checked for writes still waiting in the queue.
    for (const Transform* t = &c.transform(); t; t = PoseChain::Up(*t))
        if (t->queuedAt_ >= 0) return false;
    // The pose is left out here because the queue check above covers it. A collider of Unknown
    // kind fails SameFields and so gets the exact test.
    return n.seen[i].SameFields(c);
}

// Nodes without a triangle tree go through the cheap box test and then the collider's own ray
// test. A static mesh is tested in its own frame, triangle by triangle, and the normal is turned
// back to world space. The distance needs no conversion, as the pose has no scale. On a miss the
// mesh path leaves distance and normal untouched.
bool PhysicsWorld::Impl::RayCollider(const Node& n, const Collider& c, Vector3 origin, Vector3 dir, float maxDistance,
                                     float& distance, Vector3& normal) const {
    if (!n.bvh) return !SurelyMisses(n, c, maxDistance) && c.IntersectRay(origin, dir, maxDistance, distance, normal);
    struct Hit : btTriangleCallback {
        btVector3 o, d;
        float best;
        bool found = false;
        btVector3 normal;
        void processTriangle(btVector3* tri, int, int) override {
            float t;
            Vector3 nn;
            // The limit starts at maxDistance and shrinks to each accepted hit. Nothing here
            // compares t with best, so ending on the nearest triangle rests on RayTriangle keeping
            // to the limit it is given.
            if (RayTriangle(Ft(o), Ft(d), Ft(tri[0]), Ft(tri[1]), Ft(tri[2]), best, t, nn)) {
                best = t;
                normal = Bt(nn);
                found = true;
            }
        }
    } hit;
    // With the node at (10, 0, 0) and unturned, an origin of (12, 0, 0) becomes (2, 0, 0). The
    // direction takes the rotation alone, since a translation would bend it.
    btTransform inv = btTransform(Bt(n.rot), Bt(n.pos)).inverse();
    hit.o = inv * Bt(origin);
    hit.d = inv.getBasis() * Bt(dir);
    hit.best = maxDistance;
    // Bullet needs a finite end point: infinity times a zero component of the direction would be
    // NaN. Only the segment handed to Bullet is capped; hit.best keeps the caller's limit.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
    n.bvh->performRaycast(&hit, hit.o, hit.o + hit.d * reach);
    if (!hit.found) return false;
    distance = hit.best;
    normal = Ft(btMatrix3x3(Bt(n.rot)) * hit.normal);
    return true;
}

// The point of the collider nearest to p, which for a sphere or capsule is p itself when p lies
// inside. The radius matters only for a static triangle mesh, where it bounds the search, so there
// the answer is good only for asking whether something lies within that radius.
Vector3 PhysicsWorld::Impl::ClosestOn(const Node& n, const Collider& c, Vector3 p, float radius) const {
    // A collider that has never moved is where its node was built: its shape is at hand
    // without walking its transform.
    if (n.kind == Static && !n.mover && !n.measures.empty() && !n.bvh) {
        // A static node stands for a single collider, so its first measure is the measure of c.
        const Measure& s = n.measures.front();
        switch (s.kind) {
            case kSphere: {
                Vector3 d = p - s.pos;
                float m = d.magnitude();
                // For a sphere of radius 2 at the origin and p at (5, 0, 0), m is 5 and the answer
                // is (2, 0, 0). Returning p for inside points also keeps a point at the very
                // centre from dividing by zero.
                return m <= s.dims.x ? p : s.pos + d / m * s.dims.x;
            }
            case kBox: {
                OrientedBox b{s.pos, {s.rot * Vector3::right(), s.rot * Vector3::up(), s.rot * Vector3::forward()}, s.dims};
                return BoxClosest(b, p);
            }
            case kCapsule: {
                // For a capsule, dims holds the radius in x, half the length of the core segment
                // in y and the axis number in z. With radius 0.5, half length 0.5 and axis 1 at
                // the origin, p at (2, 0, 0) finds q at the origin and returns (0.5, 0, 0).
                int axis = static_cast<int>(s.dims.z);
                Vector3 u = s.rot * (axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward());
                Vector3 q = SegmentClosest(s.pos - u * s.dims.y, s.pos + u * s.dims.y, p);
                Vector3 d = p - q;
                float m = d.magnitude();
                return m <= s.dims.x ? p : q + d / m * s.dims.x;
            }
            default: break;
        }
    }
    // Bodies, triggers, movers and a measured mesh without a triangle tree are left to the
    // collider itself, which answers from its present state.
    if (!n.bvh) return c.ClosestPoint(p);
    struct Closest : btTriangleCallback {
        btVector3 p;
        float best = std::numeric_limits<float>::infinity();
        btVector3 point;
        void processTriangle(btVector3* tri, int, int) override {
            Vector3 q = ClosestOnTriangle(Ft(p), Ft(tri[0]), Ft(tri[1]), Ft(tri[2]));
            float d = (q - Ft(p)).sqrMagnitude();
            // Squared distances are enough for comparing, and infinity as the start lets the first
            // triangle in. If none is reported, best stays infinite, which is how a miss is told
            // below.
            if (d < best) {
                best = d;
                point = Bt(q);
            }
        }
    } near;
    btTransform pose(Bt(n.rot), Bt(n.pos));
    near.p = pose.inverse() * Bt(p);
    btVector3 r(radius, radius, radius);
    // Bullet is asked only for triangles near a cube of half side radius around the point, in the
    // mesh's frame, so a large level mesh is not searched whole.
    n.bvh->processAllTriangles(&near, near.p - r, near.p + r);
    // The stand-off point must fail the caller's distance test: for radius 3 it lies 7 away, and
    // 49 is more than 9. The added 1 keeps that true for radius 0.
    if (!std::isfinite(near.best)) return p + Vector3{radius * 2 + 1, 0, 0};  // nothing within reach
    return Ft(pose * near.point);
}

// The filter shared by the ray and overlap queries: layer first, then the trigger rule, then the
// climb through the parents for a pending destroy, which costs the most.
bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    int layer = c.layer();
    // The range check must come before the shift. A collider on a layer outside 0 to 31 is refused
    // even by a mask with all bits set, unlike in LayersTouch, where such a layer touches
    // everything.
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) return false;
    if (c.isTrigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return !MarkedForDestroy(c.gameObject());
}

// Finds the nearest accepted hit. The caller's hit is written only when something is found, so it
// keeps its old contents when the result is false.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // Infinity passes.
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    bool found = false;
    float best = maxDistance;
    // WalkRay takes best by reference, so each nearer hit also shortens the walk itself.
    impl_->WalkRay(origin, dir, best, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            float d;
            Vector3 nn;
            // The first hit is taken whatever its distance, even exactly at maxDistance, and
            // hit.collider is read only after one was stored. On equal distances the earlier
            // registered collider wins, so the answer does not hang on the order in which the
            // trees are walked.
            if (impl_->RayCollider(n, *c, origin, dir, best, d, nn) &&
                (!found || d < best || (d == best && c->slot_.index < hit.collider->slot_.index))) {
                found = true;
                best = d;
                hit.collider = c;
                hit.distance = d;
                hit.point = origin + dir * d;
                hit.normal = nn;
            }
        }
    });
    return found;
}

// Keeps the nearest hits, sorted, in the caller's array and returns how many were stored, at most
// capacity. Entries past that count are not written.
int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (!results || capacity <= 0 || dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return 0;
    Prepare();
    int count = 0;
    float reach = maxDistance;
    auto before = [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->slot_.index < b.collider->slot_.index;
    };
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            RaycastHit h;
            // Tested against the full maxDistance, not reach; whether a hit is near enough to keep
            // is left to the comparison below, which also settles ties.
            if (!impl_->RayCollider(n, *c, origin, dir, maxDistance, h.distance, h.normal)) continue;
            h.collider = c;
            h.point = origin + dir * h.distance;
            // Keep the nearest `capacity` hits sorted; once full, farther branches are skipped.
            if (count == capacity && !before(h, results[count - 1])) continue;
            // A full list gives up its last, farthest entry. With room for three and hits at 2, 5
            // and 9, a new one at 4 moves 5 into the last slot, takes the middle one and drops 9;
            // reach then falls to 5.
            int k = count < capacity ? count++ : count - 1;
            while (k > 0 && before(h, results[k - 1])) {
                results[k] = std::move(results[k - 1]);
                --k;
            }
            results[k] = std::move(h);
            if (count == capacity) reach = results[count - 1].distance;
        }
    });
    return count;
}

// Answers only whether something is hit, so the first hit ends the search and which collider it
// was is not reported.
bool PhysicsWorld::RaycastAny(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    bool found = false;
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            // Shortening reach stops the walk over the trees but not this loop, so found is
            // checked again for the node's remaining colliders.
            if (found || !Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            float d;
            Vector3 nn;
            if (impl_->RayCollider(n, *c, origin, dir, maxDistance, d, nn)) {
                found = true;
                reach = -1.0f;  // below every box: the walk ends here
            }
        }
    });
    return found;
}

namespace {
// The object counts as being under itself, so parts sitting directly on the ignored root are
// ignored too.
bool IsUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g == &root) return true;
    return false;
}
}  // namespace

bool PhysicsWorld::RaycastIgnoring(Vector3 origin, Vector3 direction, const GameObject& ignore, int blindAt, RaycastHit& hit,
                                   bool& blinded, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Set before the early return so the caller gets a defined value even for a refused ray. A
    // threshold of zero or less is met without any part being hit.
    blinded = blindAt <= 0;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Prepare();
    // Hits order by distance, then by registration, as in RaycastNonAlloc.
    struct Near {
        float distance;
        int index;
        bool operator<(const Near& o) const { return distance != o.distance ? distance < o.distance : index < o.index; }
    };
    Collider* best = nullptr;
    Near bestAt{0, 0};
    Vector3 bestNormal;
    // The body's own parts whose boxes the walk entered, tested after it only if there are
    // enough of them to matter; past the buffer, tested at once.
    constexpr int kKept = 8;
    struct Part {
        const Impl::Node* node;
        Collider* collider;
    } kept[kKept];
    int parts = 0;  // entered, kept or not
    Near early[kKept];  // hits of parts past the buffer
    int earlyHits = 0;
    auto test = [&](const Impl::Node& n, Collider* c, Near& at, Vector3& nn) {
        ++narrowTests_;
        float d;
        if (!impl_->RayCollider(n, *c, origin, dir, maxDistance, d, nn)) return false;
        at = {d, c->slot_.index};
        return true;
    };
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            if (IsUnder(c->gameObject(), ignore)) {
                // Whether a part lies before the answer is not known until the walk ends, so its
                // exact test is put off and often never needed.
                if (parts < kKept) {
                    kept[parts++] = {&n, c};
                    continue;
                }
                ++parts;
                Near at;
                Vector3 nn;
                if (test(n, c, at, nn) && earlyHits < kKept) early[earlyHits++] = at;
                continue;
            }
            Near at;
            Vector3 nn;
            if (!test(n, c, at, nn) || (best && !(at < bestAt))) continue;
            best = c;
            bestAt = at;
            bestNormal = nn;
            // Shrinking reach may cut off parts lying beyond the answer, which would not count
            // anyway. Only outside hits shorten it; an ignored part must not hide what is behind
            // it.
            reach = at.distance;  // nothing farther can come first
        }
    });
    // A part hit before the answer had its box entered before it: too few boxes, too few hits.
    if (!blinded && parts >= blindAt) {
        int before = 0;
        for (int k = 0; k < earlyHits; ++k) before += !best || early[k] < bestAt;
        // The count of parts goes on past the buffer, so it is clamped before being used as the
        // number of kept entries. With no answer, each kept part that is hit counts.
        for (int k = 0; k < std::min(parts, kKept); ++k) {
            Near at;
            Vector3 nn;
            if (test(*kept[k].node, kept[k].collider, at, nn)) before += !best || at < bestAt;
        }
        blinded = before >= blindAt;
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestAt.distance;
    hit.point = origin + dir * bestAt.distance;
    hit.normal = bestNormal;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
    return out;
}

// Gathers hits in a scratch list that keeps its memory between calls, sorts them and moves them to
// the caller's list. That list is emptied first, even when the ray is refused.
int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    out.clear();
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return 0;
    Prepare();
    auto& found = impl_->rayScratch;
    found.clear();
    // Never shortened here, as hits at any distance up to the limit are wanted.
    float reach = maxDistance;
    impl_->WalkRay(origin, dir, reach, [&](const Impl::Node& n) {
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            RaycastHit h;
            if (impl_->RayCollider(n, *c, origin, dir, maxDistance, h.distance, h.normal)) {
                h.collider = c;
                h.point = origin + dir * h.distance;
                ReserveWithRoom(found, found.size() + 1);
                found.emplace_back(c->slot_.index, std::move(h));
            }
        }
    });
    // The trees give hits in no useful order. Registration index breaks ties, giving the same
    // order as RaycastNonAlloc.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    ReserveWithRoom(out, found.size());  // the caller's list keeps room for more hits next time
    for (auto& f : found) out.push_back(std::move(f.second));
    found.clear();
    return static_cast<int>(out.size());
}

// Fills results with the colliders within radius of center and returns the number stored. Given no
// array or no capacity it returns the full number of hits instead, and leaves their indices in
// overlapScratch for OverlapSphere.
int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int layerMask,
                                        QueryTriggerInteraction triggers) {
    auto& hits = impl_->overlapScratch;
    // Emptied before the checks, so that a refused call does not leave OverlapSphere an earlier
    // query's hits.
    hits.clear();
    if (!(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return 0;
    Prepare();
    Vector3 r{radius, radius, radius};
    unsigned mask = static_cast<unsigned>(layerMask);
    // The cube around the sphere only picks candidates. For radius 1, a nearest point offset by
    // (0.9, 0.9, 0) is inside the cube, but its squared distance of 1.62 fails the exact test.
    impl_->WalkBox(center - r, center + r, [&](const Impl::Node& n) {
        // Standing level geometry is tested from its node alone; its collider is looked at
        // only when it is hit.
        if (n.kind == Impl::Static && !n.mover && !n.bvh && n.measures.size() == 1) {
            // The layer as last measured stands in for the collider's own, so geometry on unwanted
            // layers is dropped without touching the collider.
            int layer = n.measures.front().layer;
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return;
            ++narrowTests_;
            Collider* c = n.colliders.front();
            if ((impl_->ClosestOn(n, *c, center, radius) - center).sqrMagnitude() <= radius * radius &&
                Accepts(*c, layerMask, triggers))
                hits.push_back(c->slot_.index);
            return;
        }
        for (Collider* c : n.colliders) {
            if (!Accepts(*c, layerMask, triggers)) continue;
            ++narrowTests_;
            if ((impl_->ClosestOn(n, *c, center, radius) - center).sqrMagnitude() <= radius * radius)
                hits.push_back(c->slot_.index);
        }
    });
    // Sorting by index gives registration order whatever the walk. A short array therefore gets
    // the earliest registered hits, not the nearest.
    std::sort(hits.begin(), hits.end());
    int count = 0;
    for (int i : hits) {
        if (count >= capacity || !results) break;
        results[count++] = colliders_[static_cast<size_t>(i)];
    }
    // With five hits, room for three returns 3, while a null array returns 5.
    if (!results || capacity <= 0) count = static_cast<int>(hits.size());  // a count-only call
    return count;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    int n = OverlapSphereNonAlloc(center, radius, nullptr, 0, layerMask, triggers);
    std::vector<Collider*> out;
    out.reserve(static_cast<size_t>(n));
    // The list must be read straight after the call above, since the next overlap query clears it.
    for (int i : impl_->overlapScratch) out.push_back(colliders_[static_cast<size_t>(i)]);
    return out;
}

namespace Physics {
bool Raycast(World& w, Vector3 o, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().Raycast(o, d, h, m, l, t);
}
// Without a hit to fill in, this goes to RaycastAny, which may stop at the first collider found.
bool Raycast(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAny(o, d, m, l, t);
}
std::vector<RaycastHit> RaycastAll(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, m, l, t);
}
int RaycastAll(World& w, Vector3 o, Vector3 d, std::vector<RaycastHit>& r, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, r, m, l, t);
}
int RaycastNonAlloc(World& w, Vector3 o, Vector3 d, RaycastHit* r, int n, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastNonAlloc(o, d, r, n, m, l, t);
}
bool RaycastIgnoring(World& w, Vector3 o, Vector3 d, const GameObject& ignore, int blindAt, RaycastHit& h, bool& blinded,
                     float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastIgnoring(o, d, ignore, blindAt, h, blinded, m, l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, RaycastHit& h, int l, QueryTriggerInteraction t) {
    // The segment's length becomes the limit: from the origin to (0, 0, 4) the ray reaches 4. When
    // both ends coincide the direction is zero and the answer is false.
    return Raycast(w, s, e - s, h, (e - s).magnitude(), l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, int l, QueryTriggerInteraction t) {
    return Raycast(w, s, e - s, (e - s).magnitude(), l, t);
}
std::vector<Collider*> OverlapSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphere(c, r, l, t);
}
int OverlapSphereNonAlloc(World& w, Vector3 c, float r, Collider** out, int n, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphereNonAlloc(c, r, out, n, l, t);
}
bool CheckSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    Collider* one = nullptr;
    // Room for one is enough to make the count nonzero. The collider stored is dropped, and the
    // query still gathers its other hits before it returns.
    return OverlapSphereNonAlloc(w, c, r, &one, 1, l, t) > 0;
}
// The world is taken from the first collider, so both are expected to belong to the same one.
void IgnoreCollision(Collider& a, Collider& b, bool ignore) { a.world().System<PhysicsWorld>().IgnoreCollision(a, b, ignore); }
bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return a.world().System<PhysicsWorld>().GetIgnoreCollision(a, b);
}
void IgnoreLayerCollision(World& w, int a, int b, bool ignore) { w.System<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(World& w, int a, int b) { return w.System<PhysicsWorld>().GetIgnoreLayerCollision(a, b); }
void SyncTransforms(World& w) { w.System<PhysicsWorld>().SyncTransforms(); }
}  // namespace Physics

}  // namespace ft
