// The peer for the query benchmarks: the hashed uniform grid (4 m cells) the engine's queries
// ran on before Bullet, over the same colliders and their same exact shape tests, so that both
// sides are measured in one run. Its buffers are kept between queries, which makes it a
// slightly stronger peer than the grid was.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"

namespace ft::bench {

// The constructor files each collider's index under every cell its padded box touches, and the
// queries look only into the cells they cross. Boxes and cells are taken once, so the colliders
// must outlive the grid and stay where they were. Queries write the shared stamps and hit buffer,
// so one grid must not serve two threads at once.
class GridPeer {
public:
    explicit GridPeer(const std::vector<Collider*>& colliders) : colliders_(colliders), stamp_(colliders.size(), 0) {
        bool first = true;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Bounds b = colliders_[i]->bounds();
            // The box grows by 1 m on every side: a span of 3.2 to 3.8 becomes 2.2 to 4.8 and is
            // filed in cells 0 and 1.
            b.extents = Vector3{std::fabs(b.extents.x), std::fabs(b.extents.y), std::fabs(b.extents.z)} + Vector3{1, 1, 1};
            boxes_.push_back(b);
            // The first box sets both corners, so the starting values of lo_ and hi_ never widen
            // the whole.
            lo_ = first ? b.min() : Vector3::Min(lo_, b.min());
            hi_ = first ? b.max() : Vector3::Max(hi_, b.max());
            first = false;
            ForCells(b.min(), b.max(), [&](Key k) { cells_[k].push_back(static_cast<int>(i)); });
        }
    }

    // Read distance only when the result is true: a ray that misses the box round everything
    // leaves it unwritten, and a later miss sets it to maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) {
        Vector3 dir = direction.normalized();
        // A new number makes every stamp of earlier queries stale without clearing the array. The
        // first query uses 1, which differs from the initial zeros.
        uint32_t s = ++query_;
        bool found = false;
        float best = maxDistance;
        float t0 = 0, t1 = maxDistance;
        for (int k = 0; k < 3; ++k) {  // clip to the box round every collider
            float o = At(origin, k), d = At(dir, k);
            // A ray parallel to this pair of faces either runs outside them for good or is not
            // limited by them; dividing by d would be meaningless.
            if (std::fabs(d) < 1e-12f) {
                if (o < At(lo_, k) || o > At(hi_, k)) return false;
                continue;
            }
            float a = (At(lo_, k) - o) / d, b = (At(hi_, k) - o) / d;
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        Vector3 p = origin + dir * t0;
        int cell[3], step[3];
        float tMax[3], tDelta[3];
        for (int k = 0; k < 3; ++k) {
            cell[k] = CellOf(At(p, k));
            float d = At(dir, k);
            step[k] = d > 1e-12f ? 1 : (d < -1e-12f ? -1 : 0);
            tDelta[k] = step[k] ? kCell / std::fabs(d) : std::numeric_limits<float>::infinity();
            // tMax is the distance along the ray to the next cell wall on each axis. From x = 5
            // heading +x with t0 = 0, the cell is 1 and its wall is at 8, so tMax is 3, then 7
            // after one tDelta of 4. Heading -x, the wall is at 4 and tMax is 1.
            tMax[k] = step[k] > 0   ? t0 + ((cell[k] + 1) * kCell - At(p, k)) / d
                      : step[k] < 0 ? t0 + (cell[k] * kCell - At(p, k)) / d
                                    : std::numeric_limits<float>::infinity();
        }
        for (int guard = 0; guard < 200000; ++guard) {
            auto it = cells_.find(Key{cell[0], cell[1], cell[2]});
            if (it != cells_.end())
                for (int i : it->second) {
                    // A collider filed in several cells is tested once per query; the test covers
                    // its whole shape, so a second one would add nothing.
                    if (stamp_[static_cast<size_t>(i)] == s) continue;
                    stamp_[static_cast<size_t>(i)] = s;
                    const Collider& c = *colliders_[static_cast<size_t>(i)];
                    if (!Accepts(c, ~(1u << 2))) continue;  // the rays' default mask
                    float d;
                    Vector3 n;
                    if (c.IntersectRay(origin, dir, best, d, n) && (!found || d < best)) {
                        found = true;
                        best = d;
                    }
                }
            int k = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
            // A collider reaching into later cells can be hit beyond this one. With the wall at 3
            // and a hit at 5, the walk goes on, since the next cell may hold a hit at 4.
            if ((found && best <= tMax[k]) || tMax[k] > t1) break;
            cell[k] += step[k];
            tMax[k] += tDelta[k];
        }
        distance = best;
        return found;
    }

    int OverlapSphere(Vector3 center, float radius, Collider** out, int capacity) {
        uint32_t s = ++query_;
        hits_.clear();
        Vector3 r{radius, radius, radius};
        Bounds box{center, r};
        ForCells(center - r, center + r, [&](Key k) {
            auto it = cells_.find(k);
            if (it == cells_.end()) return;
            for (int i : it->second) {
                if (stamp_[static_cast<size_t>(i)] == s) continue;
                stamp_[static_cast<size_t>(i)] = s;
                const Collider& c = *colliders_[static_cast<size_t>(i)];
                // The cheap box test spares most far colliders the exact one. Unlike the rays, the
                // sphere asks for all 32 layers.
                if (!boxes_[static_cast<size_t>(i)].Intersects(box) || !Accepts(c, ~0u)) continue;
                if ((c.ClosestPoint(center) - center).sqrMagnitude() <= radius * radius) hits_.push_back(i);
            }
        });
        // Index order makes the result independent of the order of cells. When the hits exceed
        // capacity, those given first to the constructor are kept and the rest dropped.
        std::sort(hits_.begin(), hits_.end());
        int n = 0;
        for (int i : hits_)
            if (n < capacity) out[n++] = colliders_[static_cast<size_t>(i)];
        return n;
    }

private:
    static constexpr float kCell = 4.0f;
    struct Key {
        int x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const noexcept {
            // The casts turn negative cells into large unsigned values, so the products wrap
            // without undefined behaviour. Cells that share a hash are still told apart by Key's
            // equality.
            return static_cast<size_t>(static_cast<uint32_t>(k.x) * 73856093ull ^ static_cast<uint32_t>(k.y) * 19349663ull ^
                                       static_cast<uint32_t>(k.z) * 83492791ull);
        }
    };
    static float At(Vector3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }
    // floor, not a bare cast: -0.5 belongs to cell -1, while truncation would put it in cell 0 and
    // make that cell twice as wide.
    static int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }
    // Both ends are included: a span from -2 to 4 visits cells -1, 0 and 1 on that axis.
    template <class Fn> static void ForCells(Vector3 lo, Vector3 hi, Fn&& fn) {
        for (int x = CellOf(lo.x); x <= CellOf(hi.x); ++x)
            for (int y = CellOf(lo.y); y <= CellOf(hi.y); ++y)
                for (int z = CellOf(lo.z); z <= CellOf(hi.z); ++z) fn(Key{x, y, z});
    }
    // As the engine's queries take them with the layer mask.
    static bool Accepts(const Collider& c, unsigned mask) {
        // The range is checked before the shift, which is undefined for a negative count or one
        // above 31.
        if (c.layer() < 0 || c.layer() > 31 || !(mask & (1u << c.layer()))) return false;
        // An object is also passed over when any of its ancestors is marked for destruction.
        for (const GameObject* g = &c.gameObject(); g; g = g->parent())
            if (g->markedForDestroy()) return false;
        return true;
    }

    std::vector<Collider*> colliders_;
    // boxes_ and stamp_ run parallel to colliders_; the cells hold indices into all three.
    std::vector<Bounds> boxes_;
    std::vector<uint32_t> stamp_;
    std::vector<int> hits_;
    std::unordered_map<Key, std::vector<int>, Hash> cells_;
    Vector3 lo_, hi_;
    uint32_t query_ = 0;
};

}  // namespace ft::bench
