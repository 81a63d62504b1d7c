// QueryTree: a flat tree of boxes for the physics queries. Built top-down (each branch split at
// the median of its longest axis, so it stays shallow whatever order things arrived in), kept
// in one array in walk order, refitted in place when its boxes move. Walks use a fixed stack
// and allocate nothing; rays open the nearer branch first and skip what lies beyond the best
// hit so far.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ft {

struct QueryBox {
    float lo[3] = {0, 0, 0};
    float hi[3] = {0, 0, 0};
    bool Overlaps(const QueryBox& o) const {
        return lo[0] <= o.hi[0] && hi[0] >= o.lo[0] && lo[1] <= o.hi[1] && hi[1] >= o.lo[1] && lo[2] <= o.hi[2] &&
               hi[2] >= o.lo[2];
    }
    void Grow(const QueryBox& o) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], o.lo[k]);
            hi[k] = std::max(hi[k], o.hi[k]);
        }
    }
    float Area() const {
        float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
        return x * y + y * z + z * x;
    }
    // Slab test; the entry distance when the ray meets the box before tMax. `o` and `inv` hold
    // four floats (the fourth unused), `inv` from InverseDirection, so no slab gives a NaN.
    [[gnu::always_inline]] bool Ray(const float o[4], const float inv[4], float tMax, float& tEnter) const {
#if defined(__SSE2__)
        // The three axes at once, then folded in axis order with the very comparisons of
        // std::min and std::max, so every answer is the scalar loop's to the bit.
        const __m128 vo = _mm_loadu_ps(o), vinv = _mm_loadu_ps(inv);
        const __m128 vlo = _mm_loadu_ps(lo);  // lo0 lo1 lo2 hi0
        __m128 vhi = _mm_loadu_ps(lo + 2);  // lo2 hi0 hi1 hi2
        vhi = _mm_shuffle_ps(vhi, vhi, _MM_SHUFFLE(3, 3, 2, 1));
        const __m128 a = _mm_mul_ps(_mm_sub_ps(vlo, vo), vinv);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(vhi, vo), vinv);
        const __m128 near = _mm_min_ps(b, a);  // std::min(a, b): b < a ? b : a
        const __m128 far = _mm_max_ps(b, a);  // std::max(a, b): a < b ? b : a
        __m128 t0 = _mm_max_ss(near, _mm_setzero_ps());  // std::max(t0, x): t0 < x ? x : t0
        t0 = _mm_max_ss(_mm_shuffle_ps(near, near, 1), t0);
        t0 = _mm_max_ss(_mm_shuffle_ps(near, near, 2), t0);
        __m128 t1 = _mm_min_ss(far, _mm_set_ss(tMax));  // std::min(t1, x): x < t1 ? x : t1
        t1 = _mm_min_ss(_mm_shuffle_ps(far, far, 1), t1);
        t1 = _mm_min_ss(_mm_shuffle_ps(far, far, 2), t1);
        tEnter = _mm_cvtss_f32(t0);
        return tEnter <= _mm_cvtss_f32(t1);
#else
        float t0 = 0, t1 = tMax;
        for (int k = 0; k < 3; ++k) {
            float a = (lo[k] - o[k]) * inv[k];
            float b = (hi[k] - o[k]) * inv[k];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        tEnter = t0;
        return t0 <= t1;
#endif
    }
    // 1 / d per axis, kept finite: a ray along a slab meets it everywhere or nowhere. The
    // fourth float is the unused lane of the slab test.
    static void InverseDirection(const float d[3], float inv[4]) {
        for (int k = 0; k < 3; ++k) inv[k] = std::clamp(1.0f / d[k], -1e30f, 1e30f);
        inv[3] = 0;
    }
};

// The slab test reads hi as the four floats from lo[2] on.
static_assert(sizeof(QueryBox) == 6 * sizeof(float));

class QueryTree {
public:
    struct Item {
        int id;
        QueryBox box;
    };

    // Replaces the contents with items (the ids are the caller's); items gets the old list's
    // storage back, emptied, so a caller rebuilding often keeps reusing the same two buffers.
    void Build(std::vector<Item>& items) {
        items_.swap(items);
        items.clear();
        nodes_.clear();
        if (items_.empty()) return;
        // Twice the room when it grows, so a tree rebuilt a little larger later still fits.
        const size_t need = 2 * items_.size() / kLeaf + 2;
        if (nodes_.capacity() < need) nodes_.reserve(2 * need);
        Split(0, static_cast<int>(items_.size()));
    }
    // New boxes for the same items (boxOf(id) gives each one's box), the branches grown or
    // shrunk to fit.
    template <class BoxOf> void Refit(BoxOf&& boxOf) {
        for (Item& it : items_) it.box = boxOf(it.id);
        for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
            Node& n = nodes_[static_cast<size_t>(i)];
            if (n.count > 0) {
                n.box = items_[static_cast<size_t>(n.first)].box;
                for (int k = 1; k < n.count; ++k) n.box.Grow(items_[static_cast<size_t>(n.first + k)].box);
            } else {
                n.box = nodes_[static_cast<size_t>(i + 1)].box;
                n.box.Grow(nodes_[static_cast<size_t>(n.first)].box);
            }
        }
    }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

    // Calls leaf(id) for every item whose box overlaps q.
    template <class Leaf> void Overlap(const QueryBox& q, Leaf&& leaf) const {
        if (nodes_.empty()) return;
        int stack[kStack];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[static_cast<size_t>(stack[--top])];
            if (!n.box.Overlaps(q)) continue;
            if (n.count > 0) {
                for (int k = 0; k < n.count; ++k) {
                    const Item& it = items_[static_cast<size_t>(n.first + k)];
                    if (it.box.Overlaps(q)) leaf(it.id);
                }
                continue;
            }
            stack[top++] = n.first;
            stack[top++] = static_cast<int>(&n - nodes_.data()) + 1;
        }
    }

    // Calls leaf(id) for the items whose box the ray enters before `best`, nearer branches
    // first; leaf may lower `best` to skip what lies farther. o and inv as for QueryBox::Ray.
    template <class Leaf> void Ray(const float o[4], const float inv[4], float& best, Leaf&& leaf) const {
        float t;
        if (nodes_.empty() || !nodes_[0].box.Ray(o, inv, best, t)) return;
        struct Entry {
            int node;
            float t;
        } stack[kStack];
        int top = 0;
        stack[top++] = {0, t};
        while (top > 0) {
            Entry e = stack[--top];
            if (e.t > best) continue;
            const Node& n = nodes_[static_cast<size_t>(e.node)];
            if (n.count > 0) {
                for (int k = 0; k < n.count; ++k) {
                    const Item& it = items_[static_cast<size_t>(n.first + k)];
                    if (it.box.Ray(o, inv, best, t)) leaf(it.id);
                }
                continue;
            }
            int a = e.node + 1, b = n.first;
            float ta, tb;
            bool ha = nodes_[static_cast<size_t>(a)].box.Ray(o, inv, best, ta);
            bool hb = nodes_[static_cast<size_t>(b)].box.Ray(o, inv, best, tb);
            if (ha && hb && tb < ta) {  // the nearer goes on top, to be opened first
                std::swap(a, b);
                std::swap(ta, tb);
            }
            if (hb) stack[top++] = {b, tb};
            if (ha) stack[top++] = {a, ta};
        }
    }

private:
    static constexpr int kLeaf = 4;
    static constexpr int kSahDepth = 48;  // below this the cuts are medians, so the depth stays bounded
    static constexpr int kStack = 128;  // deeper than any tree gets: 48 plus log2 of the item count
    // A leaf holds items [first, first + count); a branch has its left child next to it and its
    // right child at `first`.
    struct Node {
        QueryBox box;
        int first = 0;
        int count = 0;
    };

    int Split(int begin, int end, int depth = 0) {
        int index = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        QueryBox box = items_[static_cast<size_t>(begin)].box, centres;
        for (int k = 0; k < 3; ++k) centres.lo[k] = centres.hi[k] = Centre(items_[static_cast<size_t>(begin)], k);
        for (int i = begin + 1; i < end; ++i) {
            const Item& it = items_[static_cast<size_t>(i)];
            box.Grow(it.box);
            for (int k = 0; k < 3; ++k) {
                centres.lo[k] = std::min(centres.lo[k], Centre(it, k));
                centres.hi[k] = std::max(centres.hi[k], Centre(it, k));
            }
        }
        nodes_[static_cast<size_t>(index)].box = box;
        if (end - begin <= kLeaf) {
            nodes_[static_cast<size_t>(index)].first = begin;
            nodes_[static_cast<size_t>(index)].count = end - begin;
            return index;
        }
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (centres.hi[k] - centres.lo[k] > centres.hi[axis] - centres.lo[axis]) axis = k;
        int mid = depth < kSahDepth ? SahSplit(begin, end, axis, centres) : -1;
        if (mid <= begin || mid >= end) {  // no useful cut (or deep already): halve at the median
            mid = begin + (end - begin) / 2;
            std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                             [axis](const Item& x, const Item& y) {
                                 float cx = Centre(x, axis), cy = Centre(y, axis);
                                 return cx != cy ? cx < cy : x.id < y.id;  // ties by id, so a build repeats exactly
                             });
        }
        Split(begin, mid, depth + 1);
        int right = Split(mid, end, depth + 1);
        nodes_[static_cast<size_t>(index)].first = right;
        return index;
    }

    // The cut along `axis` that the surface-area heuristic likes best, over a few bins of the
    // centres; returns where the items were partitioned, or -1.
    int SahSplit(int begin, int end, int axis, const QueryBox& centres) {
        constexpr int kBins = 12;
        float lo = centres.lo[axis], extent = centres.hi[axis] - lo;
        if (!(extent > 0)) return -1;
        float scale = kBins / extent;
        auto binOf = [&](const Item& it) { return std::min(kBins - 1, static_cast<int>((Centre(it, axis) - lo) * scale)); };
        QueryBox bins[kBins];
        int counts[kBins] = {};
        for (int i = begin; i < end; ++i) {
            const Item& it = items_[static_cast<size_t>(i)];
            int b = binOf(it);
            if (counts[b]++ == 0)
                bins[b] = it.box;
            else
                bins[b].Grow(it.box);
        }
        float rightArea[kBins];
        int rightCount[kBins];
        QueryBox acc;
        int n = 0;
        for (int b = kBins - 1; b > 0; --b) {
            if (counts[b]) {
                if (n == 0)
                    acc = bins[b];
                else
                    acc.Grow(bins[b]);
                n += counts[b];
            }
            rightArea[b] = n ? acc.Area() : 0;
            rightCount[b] = n;
        }
        float bestCost = std::numeric_limits<float>::infinity();
        int bestCut = -1;
        n = 0;
        for (int b = 0; b + 1 < kBins; ++b) {
            if (counts[b]) {
                if (n == 0)
                    acc = bins[b];
                else
                    acc.Grow(bins[b]);
                n += counts[b];
            }
            if (n == 0 || rightCount[b + 1] == 0) continue;
            float cost = acc.Area() * static_cast<float>(n) + rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
            if (cost < bestCost) {
                bestCost = cost;
                bestCut = b;
            }
        }
        if (bestCut < 0) return -1;
        auto it =
            std::partition(items_.begin() + begin, items_.begin() + end, [&](const Item& x) { return binOf(x) <= bestCut; });
        return static_cast<int>(it - items_.begin());
    }
    static float Centre(const Item& it, int k) { return it.box.lo[k] + it.box.hi[k]; }

    std::vector<Node> nodes_;
    std::vector<Item> items_;
};

}  // namespace ft
