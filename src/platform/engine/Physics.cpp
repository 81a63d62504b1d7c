#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

namespace ft {

namespace {

constexpr float kContactSkin = 0.05f;  // a resting body counts as touching within this gap
constexpr int kMaxCellsPerCollider = 64;

float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A collider reduced to one of two convex forms: a swept sphere (sphere, capsule) or a box.
struct Shape {
    bool box = false;
    OrientedBox obb;
    Vector3 a, b;
    float r = 0;
};

Shape ShapeOf(const Collider& c) {
    Shape s;
    if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        s.a = s.b = sp->worldCenter();
        s.r = sp->worldRadius();
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        cap->WorldSegment(s.a, s.b, s.r);
    } else if (auto* bx = dynamic_cast<const BoxCollider*>(&c)) {
        s.box = true;
        s.obb = bx->worldBox();
    } else if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        s.box = true;
        s.obb = m->worldBox();
    } else {
        Bounds bb = c.bounds();  // unknown kinds behave as their box
        s.box = true;
        s.obb = {bb.center, {Vector3::right(), Vector3::up(), Vector3::forward()}, bb.extents};
    }
    return s;
}

Vector3 SegmentClosest(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float l2 = ab.sqrMagnitude();
    if (l2 < 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

void SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
    } else if (a <= eps) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}


// Nearest points of a segment and a box, by alternating projection (both are convex).
void SegmentBox(Vector3 a, Vector3 b, const OrientedBox& box, Vector3& onSeg, Vector3& onBox) {
    Vector3 p = SegmentClosest(a, b, box.center);
    Vector3 q = BoxClosest(box, p);
    for (int i = 0; i < 8; ++i) {
        Vector3 p2 = SegmentClosest(a, b, q);
        if ((p2 - p).sqrMagnitude() < 1e-10f) break;
        p = p2;
        q = BoxClosest(box, p);
    }
    onSeg = p;
    onBox = q;
}

float ProjectedRadius(const OrientedBox& b, Vector3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += std::fabs(Vector3::Dot(b.axis[i], axis)) * Comp(b.half, i);
    return r;
}

// Separating-axis test; on overlap gives the face axis of least overlap, pointing from b to a.
bool BoxBox(const OrientedBox& a, const OrientedBox& b, float skin, Vector3* normal, float* depth) {
    Vector3 t = a.center - b.center;
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestAxis;
    auto test = [&](Vector3 axis, bool face) {
        float m = axis.magnitude();
        if (m < 1e-6f) return true;
        axis = axis / m;
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) + skin - std::fabs(Vector3::Dot(t, axis));
        if (overlap < 0) return false;
        if (face && overlap < bestDepth) {
            bestDepth = overlap;
            bestAxis = Vector3::Dot(t, axis) < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], true) || !test(b.axis[i], true)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axis[i], b.axis[j]), false)) return false;
    if (normal) *normal = bestAxis;
    if (depth) *depth = bestDepth - skin;
    return true;
}

bool ShapesOverlap(const Shape& x, const Shape& y, float skin) {
    if (!x.box && !y.box) {
        Vector3 c1, c2;
        SegmentSegment(x.a, x.b, y.a, y.b, c1, c2);
        float r = x.r + y.r + skin;
        return (c1 - c2).sqrMagnitude() <= r * r;
    }
    if (x.box && y.box) return BoxBox(x.obb, y.obb, skin, nullptr, nullptr);
    const Shape& s = x.box ? y : x;
    const Shape& bx = x.box ? x : y;
    Vector3 p, q;
    SegmentBox(s.a, s.b, bx.obb, p, q);
    float r = s.r + skin;
    return (p - q).sqrMagnitude() <= r * r;
}

// How the swept sphere s leaves box b.
bool SweptSphereOutOfBox(const Shape& s, const OrientedBox& b, Vector3& normal, float& depth) {
    Vector3 p, q;
    SegmentBox(s.a, s.b, b, p, q);
    Vector3 d = p - q;
    float m = d.magnitude();
    if (m > 1e-5f) {
        if (m >= s.r) return false;
        normal = d / m;
        depth = s.r - m;
        return true;
    }
    // The core is inside the box: leave through the nearest face.
    Vector3 rel = p - b.center;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float local = Vector3::Dot(rel, b.axis[i]);
        float pen = Comp(b.half, i) - std::fabs(local);
        if (pen < best) {
            best = pen;
            normal = b.axis[i] * (local < 0 ? -1.0f : 1.0f);
        }
    }
    depth = best + s.r;
    return true;
}

bool MarkedForDestroy(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->markedForDestroy()) return true;
    return false;
}

int CellOf(float v, float size) {
    float c = std::floor(v / size);
    return static_cast<int>(Mathf::Clamp(c, -1.0e9f, 1.0e9f));
}

bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<int> layers) {
    unsigned m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= 1u << l;
    return static_cast<int>(m);
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

size_t PhysicsWorld::CellHash::operator()(const CellKey& k) const noexcept {
    uint64_t h = static_cast<uint32_t>(k.x) * 73856093ull ^ static_cast<uint32_t>(k.y) * 19349663ull ^
                 static_cast<uint32_t>(k.z) * 83492791ull;
    return static_cast<size_t>(h);
}

PhysicsWorld::Pair PhysicsWorld::MakePair(const Collider& a, const Collider& b) {
    uint64_t x = a.instanceId(), y = b.instanceId();
    return x < y ? Pair{x, y} : Pair{y, x};
}

// --- registration -----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_.index >= 0) return;
    c.slot_.mover = false;
    c.slot_.seen = true;
    c.slot_.lastPosition = c.transform().position();
    c.slot_.index = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    byId_[c.instanceId()] = &c;
    dirty_ = true;
}

// Removes element i and renumbers the slots of those after it.
template <class T> void PhysicsWorld::EraseAndReindex(std::vector<T*>& v, int i) {
    v.erase(v.begin() + i);
    for (size_t k = static_cast<size_t>(i); k < v.size(); ++k) v[k]->slot_.index = static_cast<int>(k);
}

void PhysicsWorld::Unregister(Collider& c) {
    int i = c.slot_.index;
    if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != &c) return;
    // Erase in place so queries keep returning colliders in registration order.
    EraseAndReindex(colliders_, i);
    c.slot_.index = -1;
    byId_.erase(c.instanceId());
    DropPairsOf(c);
    gridBounds_.clear();  // indices moved: the grid must be rebuilt
    dirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.slot_.index >= 0) return;
    b.slot_.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    int i = b.slot_.index;
    if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[i] != &b) return;
    EraseAndReindex(bodies_, i);
    b.slot_.index = -1;
}

void PhysicsWorld::DropPairsOf(const Collider& c) {
    uint64_t id = c.instanceId();
    auto drop = [id](std::set<Pair>& s) { std::erase_if(s, [id](const Pair& p) { return p.first == id || p.second == id; }); };
    drop(triggerPairs_);
    drop(collisionPairs_);
}

void PhysicsWorld::OnSceneUnload() {
    triggerPairs_.clear();
    collisionPairs_.clear();
    ignored_.clear();
    dirty_ = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (ignore) {
        ignored_.insert(MakePair(a, b));
        triggerPairs_.erase(MakePair(a, b));
        collisionPairs_.erase(MakePair(a, b));
    } else {
        ignored_.erase(MakePair(a, b));
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignored_.count(MakePair(a, b)) > 0;
}

// --- shape tests ------------------------------------------------------------------------------------

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) { return ShapesOverlap(ShapeOf(a), ShapeOf(b), 0.0f); }

bool PhysicsWorld::Penetration(const Collider& a, const Collider& b, Vector3& normal, float& depth) {
    Shape x = ShapeOf(a), y = ShapeOf(b);
    if (!x.box && !y.box) {
        Vector3 c1, c2;
        SegmentSegment(x.a, x.b, y.a, y.b, c1, c2);
        Vector3 d = c1 - c2;
        float m = d.magnitude(), r = x.r + y.r;
        if (m >= r) return false;
        normal = m > 1e-6f ? d / m : Vector3::up();
        depth = r - m;
        return true;
    }
    if (x.box && y.box) return BoxBox(x.obb, y.obb, 0.0f, &normal, &depth) && depth > 0;
    if (!x.box) return SweptSphereOutOfBox(x, y.obb, normal, depth);
    if (!SweptSphereOutOfBox(y, x.obb, normal, depth)) return false;
    normal = -normal;
    return true;
}

// --- broad phase -------------------------------------------------------------------------------------

void PhysicsWorld::BuildGrid() {
    cells_.clear();
    oversized_.clear();
    size_t n = colliders_.size();
    gridBounds_.assign(n, Bounds{});
    if (stamp_.size() < n) stamp_.resize(n, 0);
    bool first = true;
    Vector3 lo, hi;
    Vector3 margin{gridMargin, gridMargin, gridMargin};
    for (size_t i = 0; i < n; ++i) {
        Bounds b = colliders_[i]->bounds();
        b.extents = Abs(b.extents) + margin;
        gridBounds_[i] = b;
        if (!Finite(b)) {
            oversized_.push_back(static_cast<int>(i));
            continue;
        }
        lo = first ? b.min() : Vector3::Min(lo, b.min());
        hi = first ? b.max() : Vector3::Max(hi, b.max());
        first = false;
        if (CellCount(b) > kMaxCellsPerCollider) {
            oversized_.push_back(static_cast<int>(i));
            continue;
        }
        PlaceInGrid(static_cast<int>(i), true);
    }
    worldBounds_ = first ? Bounds{} : Bounds::FromMinMax(lo, hi);
    dirty_ = false;
}

void PhysicsWorld::EnsureGrid() {
    if (cellSize < 0.01f) cellSize = 0.01f;
    if (dirty_ || gridBounds_.size() != colliders_.size()) {
        BuildGrid();
        moved_ = false;
    } else if (moved_) {
        RefreshMoved();
    }
}

double PhysicsWorld::CellCount(const Bounds& b) const {
    Vector3 mn = b.min(), mx = b.max();
    return double(CellOf(mx.x, cellSize) - CellOf(mn.x, cellSize) + 1) * double(CellOf(mx.y, cellSize) - CellOf(mn.y, cellSize) + 1) *
           double(CellOf(mx.z, cellSize) - CellOf(mn.z, cellSize) + 1);
}

// Inserts or removes collider `index` in the cells its recorded grid bounds cover.
void PhysicsWorld::PlaceInGrid(int index, bool insert) {
    const Bounds& b = gridBounds_[static_cast<size_t>(index)];
    Vector3 mn = b.min(), mx = b.max();
    int x0 = CellOf(mn.x, cellSize), x1 = CellOf(mx.x, cellSize);
    int y0 = CellOf(mn.y, cellSize), y1 = CellOf(mx.y, cellSize);
    int z0 = CellOf(mn.z, cellSize), z1 = CellOf(mx.z, cellSize);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                if (insert) {
                    cells_[CellKey{x, y, z}].push_back(index);
                    continue;
                }
                auto it = cells_.find(CellKey{x, y, z});
                if (it == cells_.end()) continue;
                auto& v = it->second;
                v.erase(std::remove(v.begin(), v.end(), index), v.end());
            }
}

// Most colliders stand still: only those that left their margin are moved between cells.
void PhysicsWorld::RefreshMoved() {
    moved_ = false;
    Vector3 margin{gridMargin, gridMargin, gridMargin};
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Bounds b = colliders_[i]->bounds();
        b.extents = Abs(b.extents);
        const Bounds& g = gridBounds_[i];
        if (!Finite(b)) {
            BuildGrid();
            return;
        }
        Vector3 bmin = b.min(), bmax = b.max(), gmin = g.min(), gmax = g.max();
        bool inside = bmin.x >= gmin.x && bmin.y >= gmin.y && bmin.z >= gmin.z && bmax.x <= gmax.x && bmax.y <= gmax.y &&
                      bmax.z <= gmax.z;
        if (inside) continue;
        if (std::find(oversized_.begin(), oversized_.end(), static_cast<int>(i)) != oversized_.end()) {
            BuildGrid();  // rare: a huge collider moved
            return;
        }
        int idx = static_cast<int>(i);
        PlaceInGrid(idx, false);
        b.extents = b.extents + margin;
        if (CellCount(b) > kMaxCellsPerCollider) {
            BuildGrid();
            return;
        }
        gridBounds_[i] = b;
        worldBounds_ = Bounds::FromMinMax(Vector3::Min(worldBounds_.min(), b.min()), Vector3::Max(worldBounds_.max(), b.max()));
        PlaceInGrid(idx, true);
    }
}

uint32_t PhysicsWorld::NextStamp() {
    if (++queryStamp_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        queryStamp_ = 1;
    }
    return queryStamp_;
}

template <class Fn>
void PhysicsWorld::ForEachCandidate(const Bounds& box, Fn&& fn) {
    EnsureGrid();
    uint32_t s = NextStamp();
    auto visit = [&](int i) {
        if (stamp_[i] == s) return;
        stamp_[i] = s;
        if (gridBounds_[i].Intersects(box)) fn(i);
    };
    for (int i : oversized_) visit(i);
    Vector3 mn = box.min(), mx = box.max();
    if (!Finite(box)) {
        for (size_t i = 0; i < colliders_.size(); ++i) visit(static_cast<int>(i));
        return;
    }
    int x0 = CellOf(mn.x, cellSize), x1 = CellOf(mx.x, cellSize);
    int y0 = CellOf(mn.y, cellSize), y1 = CellOf(mx.y, cellSize);
    int z0 = CellOf(mn.z, cellSize), z1 = CellOf(mx.z, cellSize);
    double count = double(x1 - x0 + 1) * double(y1 - y0 + 1) * double(z1 - z0 + 1);
    if (count > double(colliders_.size()) + 8) {  // a huge box: walking every collider is cheaper
        for (size_t i = 0; i < colliders_.size(); ++i) visit(static_cast<int>(i));
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                auto it = cells_.find(CellKey{x, y, z});
                if (it == cells_.end()) continue;
                for (int i : it->second) visit(i);
            }
}

bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    int layer = c.layer();
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) return false;
    if (c.isTrigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return !MarkedForDestroy(c.gameObject());
}

// --- queries -----------------------------------------------------------------------------------------

// Walks the grid cells the ray crosses, nearest first, calling visitCell(cellExitDistance) after
// each cell's colliders were offered to test(i). visitCell returns false to stop early.
template <class Test, class Stop>
void PhysicsWorld::WalkRay(Vector3 origin, Vector3 dir, float maxDistance, Test&& test, Stop&& stop) {
    EnsureGrid();
    uint32_t s = NextStamp();
    auto offer = [&](int i) {
        if (stamp_[i] == s) return;
        stamp_[i] = s;
        test(i);
    };
    for (int i : oversized_) offer(i);
    if (colliders_.empty()) return;
    // Clip the ray to the box around every inserted collider.
    float t0 = 0, t1 = maxDistance;
    Vector3 lo = worldBounds_.min(), hi = worldBounds_.max();
    for (int k = 0; k < 3; ++k) {
        float o = Comp(origin, k), d = Comp(dir, k), l = Comp(lo, k), h = Comp(hi, k);
        if (std::fabs(d) < 1e-12f) {
            if (o < l || o > h) return;
            continue;
        }
        float a = (l - o) / d, b = (h - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }
    if ((t1 - t0) / cellSize * 3.0f > 50000.0f) {  // absurdly long walk: test everything instead
        for (size_t i = 0; i < colliders_.size(); ++i) offer(static_cast<int>(i));
        return;
    }
    Vector3 p = origin + dir * t0;
    int cell[3] = {CellOf(p.x, cellSize), CellOf(p.y, cellSize), CellOf(p.z, cellSize)};
    int step[3];
    float tMax[3], tDelta[3];
    for (int k = 0; k < 3; ++k) {
        float d = Comp(dir, k);
        if (d > 1e-12f) {
            step[k] = 1;
            tMax[k] = t0 + ((cell[k] + 1) * cellSize - Comp(p, k)) / d;
            tDelta[k] = cellSize / d;
        } else if (d < -1e-12f) {
            step[k] = -1;
            tMax[k] = t0 + (cell[k] * cellSize - Comp(p, k)) / d;
            tDelta[k] = -cellSize / d;
        } else {
            step[k] = 0;
            tMax[k] = tDelta[k] = std::numeric_limits<float>::infinity();
        }
    }
    for (int guard = 0; guard < 200000; ++guard) {
        auto it = cells_.find(CellKey{cell[0], cell[1], cell[2]});
        if (it != cells_.end())
            for (int i : it->second) offer(i);
        int k = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        float exit = tMax[k];
        if (stop(exit) || exit > t1) return;
        cell[k] += step[k];
        tMax[k] += tDelta[k];
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    bool found = false;
    float best = maxDistance;
    WalkRay(
        origin, dir, maxDistance,
        [&](int i) {
            Collider& c = *colliders_[i];
            if (!Accepts(c, layerMask, triggers)) return;
            ++narrowTests_;
            float d;
            Vector3 n;
            if (c.IntersectRay(origin, dir, best, d, n) && (!found || d < best)) {
                found = true;
                best = d;
                hit.collider = &c;
                hit.distance = d;
                hit.point = origin + dir * d;
                hit.normal = n;
            }
        },
        [&](float cellExit) { return found && best <= cellExit; });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<std::pair<int, RaycastHit>> found;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return {};
    WalkRay(
        origin, dir, maxDistance,
        [&](int i) {
            Collider& c = *colliders_[i];
            if (!Accepts(c, layerMask, triggers)) return;
            ++narrowTests_;
            RaycastHit h;
            if (c.IntersectRay(origin, dir, maxDistance, h.distance, h.normal)) {
                h.collider = &c;
                h.point = origin + dir * h.distance;
                found.emplace_back(i, std::move(h));
            }
        },
        [](float) { return false; });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<int> hits;
    if (!(radius >= 0)) return {};
    ForEachCandidate(Bounds{center, {radius, radius, radius}}, [&](int i) {
        Collider& c = *colliders_[i];
        if (!Accepts(c, layerMask, triggers)) return;
        ++narrowTests_;
        if ((c.ClosestPoint(center) - center).sqrMagnitude() <= radius * radius) hits.push_back(i);
    });
    std::sort(hits.begin(), hits.end());
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (int i : hits) out.push_back(colliders_[i]);
    return out;
}

// --- simulation --------------------------------------------------------------------------------------

bool PhysicsWorld::Pairable(const Collider& a, const Collider& b) const {
    if (&a == &b || &a.gameObject() == &b.gameObject()) return false;
    Rigidbody* ra = a.attachedRigidbody();
    if (ra && ra == b.attachedRigidbody()) return false;
    return !GetIgnoreCollision(a, b);
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    attached_.assign(colliders_.size(), nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) attached_[i] = colliders_[i]->attachedRigidbody();
    for (auto* b : bodies_) b->Integrate(dt, gravity);
    impactVelocity_.clear();
    for (auto* b : bodies_) impactVelocity_[b] = b->velocity;
    moved_ = true;
    SolveBodies(dt);
    moved_ = true;
    UpdateContacts();
    moved_ = true;
}

void PhysicsWorld::SolveBodies(float dt) {
    std::vector<int> own, candidates;
    for (auto* body : bodies_) {
        if (body->isKinematic) continue;
        own.clear();
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (attached_[i] == body && !colliders_[i]->isTrigger) own.push_back(static_cast<int>(i));
        if (own.empty()) continue;
        bool grounded = false;
        for (int pass = 0; pass < 4; ++pass) {
            bool moved = false;
            for (int ci : own) {
                Collider& c = *colliders_[ci];
                candidates.clear();
                ForEachCandidate(c.bounds(), [&](int o) { candidates.push_back(o); });
                for (int o : candidates) {
                    Collider& other = *colliders_[o];
                    Rigidbody* ob = attached_[o];
                    if (o == ci || other.isTrigger || ob == body || (ob && !ob->isKinematic)) continue;
                    if (MarkedForDestroy(other.gameObject()) || GetIgnoreCollision(c, other)) continue;
                    ++narrowTests_;
                    Vector3 n;
                    float depth;
                    if (!Penetration(c, other, n, depth) || depth <= 0) continue;
                    Transform& t = body->transform();
                    t.SetPosition(t.position() + n * depth);
                    float vn = Vector3::Dot(body->velocity, n);
                    if (vn < 0) body->velocity -= n * vn;
                    if (n.y > 0.7f) grounded = true;
                    moved = true;
                }
            }
            if (!moved) break;
        }
        if (grounded) {
            // Ground friction, so a barrel or a grenade comes to rest instead of sliding forever.
            float keep = std::max(0.0f, 1.0f - 4.0f * dt);
            body->velocity = {body->velocity.x * keep, body->velocity.y, body->velocity.z * keep};
            body->angularVelocity *= keep;
        }
    }
}

void PhysicsWorld::UpdateContacts() {
    struct Event {
        Ref<Collider> a, b;
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        Vector3 relativeVelocity, point, normal;  // normal points from b towards a
    };
    std::set<Pair> triggers, collisions;
    std::vector<Event> events;
    std::vector<int> candidates;

    for (auto* c : colliders_) {
        Vector3 p = c->transform().position();
        if (c->slot_.seen && !(p == c->slot_.lastPosition)) c->slot_.mover = true;
        c->slot_.seen = true;
        c->slot_.lastPosition = p;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (MarkedForDestroy(c.gameObject())) continue;
        Rigidbody* body = attached_.size() == colliders_.size() ? attached_[i] : c.attachedRigidbody();
        bool dynamic = body && !body->isKinematic;
        if (!c.isTrigger && !dynamic) continue;
        Bounds box = c.bounds();
        if (!c.isTrigger) box.extents += Vector3{kContactSkin, kContactSkin, kContactSkin};
        candidates.clear();
        ForEachCandidate(box, [&](int o) { candidates.push_back(o); });
        for (int o : candidates) {
            if (o == static_cast<int>(i)) continue;
            Collider& other = *colliders_[o];
            if (MarkedForDestroy(other.gameObject()) || !Pairable(c, other)) continue;
            Pair p = MakePair(c, other);
            if (c.isTrigger) {
                if (triggers.count(p)) continue;
                // Level geometry that never moves does not touch itself, as in the engine.
                if (!body && !attached_[o] && !c.moved() && !other.moved()) continue;
                ++narrowTests_;
                if (ShapesOverlap(ShapeOf(c), ShapeOf(other), 0.0f)) triggers.insert(p);
            } else if (!other.isTrigger) {
                if (collisions.count(p)) continue;
                ++narrowTests_;
                if (!ShapesOverlap(ShapeOf(c), ShapeOf(other), kContactSkin)) continue;
                collisions.insert(p);
                if (collisionPairs_.count(p)) continue;
                Rigidbody* ob = attached_[o];
                Vector3 va = impactVelocity_.count(body) ? impactVelocity_[body] : body->velocity;
                Vector3 vb = ob ? (impactVelocity_.count(ob) ? impactVelocity_[ob] : ob->velocity) : Vector3{};
                Vector3 point = other.ClosestPoint(c.bounds().center);
                Vector3 normal = (c.bounds().center - point).normalized();
                events.push_back({&c, &other, Event::CollisionEnter, va - vb, point, normal});
            }
        }
    }
    for (const Pair& p : triggerPairs_) {
        if (triggers.count(p)) continue;
        Collider* a = byId_[p.first];
        Collider* b = byId_[p.second];
        // An object being destroyed leaves without a report, like one disabled.
        if (!a || !b || MarkedForDestroy(a->gameObject()) || MarkedForDestroy(b->gameObject())) continue;
        events.push_back({a, b, Event::TriggerExit, {}, {}, {}});
    }
    for (const Pair& p : triggers)
        if (!triggerPairs_.count(p)) events.push_back({byId_[p.first], byId_[p.second], Event::TriggerEnter, {}, {}, {}});
    triggerPairs_ = std::move(triggers);
    collisionPairs_ = std::move(collisions);

    // Handlers may disable, destroy or create colliders; each report re-checks both sides.
    auto deliver = [](Collider& self, Collider& other, const Event& e, bool flip) {
        std::vector<GameObject*> targets{&self.gameObject()};
        if (Rigidbody* rb = self.attachedRigidbody())
            if (&rb->gameObject() != targets[0]) targets.push_back(&rb->gameObject());
        std::vector<Ref<Component>> comps;
        for (auto* g : targets)
            for (auto* comp : g->GetComponents<Component>()) comps.emplace_back(comp);
        Ref<Collider> otherRef(&other);
        Collision col;
        if (e.kind == Event::CollisionEnter) {
            col.collider = &other;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
            col.contacts.push_back({e.point, flip ? -e.normal : e.normal});
        }
        for (auto& ref : comps) {
            Component* comp = ref.get();
            if (!comp || !comp->awoken() || !otherRef) continue;
            switch (e.kind) {
                case Event::TriggerEnter: comp->OnTriggerEnter(other); break;
                case Event::TriggerExit: comp->OnTriggerExit(other); break;
                case Event::CollisionEnter: comp->OnCollisionEnter(col); break;
            }
        }
    };
    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !a->registered() || !b->registered()) continue;
        deliver(*a, *b, e, false);
        if ((a = e.a.get()) && (b = e.b.get())) deliver(*b, *a, e, true);
    }
}

// --- entry points ---------------------------------------------------------------------------------------

namespace Physics {
bool Raycast(World& w, Vector3 o, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().Raycast(o, d, h, m, l, t);
}
bool Raycast(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    RaycastHit h;
    return Raycast(w, o, d, h, m, l, t);
}
std::vector<RaycastHit> RaycastAll(World& w, Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().RaycastAll(o, d, m, l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, RaycastHit& h, int l, QueryTriggerInteraction t) {
    return Raycast(w, s, e - s, h, (e - s).magnitude(), l, t);
}
bool Linecast(World& w, Vector3 s, Vector3 e, int l, QueryTriggerInteraction t) {
    RaycastHit h;
    return Linecast(w, s, e, h, l, t);
}
std::vector<Collider*> OverlapSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    return w.System<PhysicsWorld>().OverlapSphere(c, r, l, t);
}
bool CheckSphere(World& w, Vector3 c, float r, int l, QueryTriggerInteraction t) {
    return !OverlapSphere(w, c, r, l, t).empty();
}
void IgnoreCollision(Collider& a, Collider& b, bool ignore) { a.world().System<PhysicsWorld>().IgnoreCollision(a, b, ignore); }
bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return a.world().System<PhysicsWorld>().GetIgnoreCollision(a, b);
}
void SyncTransforms(World& w) { w.System<PhysicsWorld>().SyncTransforms(); }
}  // namespace Physics

}  // namespace ft
