/*
 * Answers what soldiers ask about the scene around them: who stands near, what was just heard,
 * where a lit grenade will come down and which spots give cover. Brains enter through Join; the
 * first Nearest or CoverTaken of a frame makes Index file the live ones into one sorted grid per
 * side, and later calls in that frame search the same grids. FindCover gathers the cover spots;
 * CoverNear and the field getters call it first, and it returns at once while the static geometry
 * is unchanged. Noises sit in a fixed ring and grenades in a small reused list, both judged by
 * their times when asked. The grids hold plain pointers, so Join, Leave and the scene's unload
 * each mark the index stale.
 */
#include "platform/framework/NpcSenses.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Collider.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcBrain.h"

namespace ft {

NpcSenses& NpcSenses::Of(World& world) { return world.System<NpcSenses>(); }

// floor, not a plain cast, keeps cells equally wide across zero: z = -5 gives cell -1, where a
// cast would give 0 and merge -12..12 into one cell.
NpcSenses::Cell NpcSenses::CellOf(Vector3 p) {
    return Key(static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell)));
}

// --- who is where ------------------------------------------------------------------------------------

void NpcSenses::Join(NpcBrain& brain) {
    // Joining twice is harmless: a brain already on the roster is not added again.
    for (auto& r : roster_)
        if (r.get() == &brain) return;
    roster_.emplace_back(&brain);
    // Forces a rebuild at the next query, even if the grid was already filed this frame.
    indexedFrame_ = -1;
    coverDue_ = true;
}

// Also drops references that no longer resolve. The grid must be refiled before its next use
// because it may still hold the leaver's plain pointer.
void NpcSenses::Leave(NpcBrain& brain) {
    roster_.erase(
        std::remove_if(roster_.begin(), roster_.end(), [&](const Ref<NpcBrain>& r) { return !r || r.get() == &brain; }),
        roster_.end());
    indexedFrame_ = -1;
}

// Positions are those at the first query of the frame; a soldier who moves later in the frame
// stays filed under the old cell until the next one.
void NpcSenses::Index() {
    const int frame = world_.time().frameCount;
    if (indexedFrame_ == frame) return;
    indexedFrame_ = frame;
    // The cover spots are found as soldiers arrive, while the mesh they lie on is at hand, and
    // not in whichever later frame first asks for cover (nothing is built here).
    if (NavMesh* nav = coverDue_ ? world_.TryGetSystem<NavMesh>() : nullptr; nav && nav->Current()) {
        // Cleared only once a current mesh is there, so until then each new frame's Index tries
        // again.
        coverDue_ = false;
        FindCover();
    }
    for (Grid& g : grid_) {
        g.filed.clear();
        // Inverted bounds mark an empty grid: ForCell then rejects every cell, and Nearest stops
        // at ring 0 before it subtracts from these extreme values.
        g.loX = g.loZ = std::numeric_limits<int>::max();
        g.hiX = g.hiZ = std::numeric_limits<int>::min();
    }
    // Dead references must go first, since the loop below uses each pointer without a check.
    roster_.erase(std::remove_if(roster_.begin(), roster_.end(), [](const Ref<NpcBrain>& r) { return !r; }), roster_.end());
    // Counts live soldiers in roster order. It breaks ties within a cell, so the result does not
    // depend on how std::sort orders equal keys.
    int order = 0;
    for (auto& r : roster_) {
        NpcBrain* b = r.get();
        if (!b->alive()) continue;
        const Vector3 p = b->transform().position();
        const int cx = static_cast<int>(std::floor(p.x / kCell)), cz = static_cast<int>(std::floor(p.z / kCell));
        // Whatever is not the player's side is filed in grid 0.
        Grid& g = grid_[b->side() == side::kPlayer ? 1 : 0];
        g.filed.push_back({Key(cx, cz), order++, b});
        g.loX = std::min(g.loX, cx);
        g.hiX = std::max(g.hiX, cx);
        g.loZ = std::min(g.loZ, cz);
        g.hiZ = std::max(g.hiZ, cz);
    }
    for (Grid& g : grid_)
        std::sort(g.filed.begin(), g.filed.end(),
                  [](const Filed& a, const Filed& b) { return a.cell != b.cell ? a.cell < b.cell : a.order < b.order; });
}

// Relies on `filed` being sorted by cell: a binary search finds the cell's first entry and the
// walk ends at the first other key. The bounds test spares that search for cells outside the
// occupied rectangle.
template <class Visit> void NpcSenses::Grid::ForCell(int cx, int cz, Visit&& visit) const {
    if (cx < loX || cx > hiX || cz < loZ || cz > hiZ) return;
    const Cell key = Key(cx, cz);
    auto it = std::lower_bound(filed.begin(), filed.end(), key, [](const Filed& f, Cell k) { return f.cell < k; });
    for (; it != filed.end() && it->cell == key; ++it) visit(it->brain);
}

// Returns how many entries of `out` were filled; those past that count are left untouched. Among
// equal distances the one visited first stays ahead.
int NpcSenses::Nearest(int ofSide, Vector3 at, float range, NpcBrain** out, int capacity, const NpcBrain* except) {
    capacity = std::min(capacity, kNearestMost);
    if (capacity <= 0) return 0;
    Index();
    const Grid& grid = grid_[ofSide == side::kPlayer ? 1 : 0];
    const int cx = static_cast<int>(std::floor(at.x / kCell)), cz = static_cast<int>(std::floor(at.z / kCell));
    // Rounded up so that no one in range is missed: at x = 11.9 with a range of 30, the farthest
    // reach is 41.9, cell 3, and ceil(30 / 12) is 3.
    const int rings = static_cast<int>(std::ceil(range / kCell));
    int n = 0;
    float kept[kNearestMost];  // the distances of out[], nearest first
    auto consider = [&](NpcBrain* b) {
        if (b == except) return;
        const float d = Vector3::Distance(at, b->transform().position());
        if (d > range) return;
        if (n == capacity && d >= kept[n - 1]) return;
        // A full buffer gives up its last place. With capacity 3 holding 4, 7 and 9, a distance of
        // 5 starts at index 2, shifts 7 there and leaves 4, 5, 7.
        int i = n < capacity ? n++ : capacity - 1;
        // Insertion into the sorted buffer.
        while (i > 0 && kept[i - 1] > d) {
            out[i] = out[i - 1];
            kept[i] = kept[i - 1];
            --i;
        }
        out[i] = b;
        kept[i] = d;
    };
    // A cell none of whose soldiers could be kept is not looked into: one wholly out of range, or
    // beyond the farthest of a full buffer. Its soldiers were filed where they stood this frame;
    // the slack covers rounding at the cell's edges.
    constexpr float kSlack = 0.5f;
    auto visit = [&](int x, int z) {
        const float lx = static_cast<float>(x) * kCell, lz = static_cast<float>(z) * kCell;
        // The gap from `at` to the cell along one axis, 0 when inside its span: x = 5 against the
        // cell from 24 to 36 gives 19.
        const float ox = std::max({lx - at.x, at.x - (lx + kCell), 0.0f}),
                    oz = std::max({lz - at.z, at.z - (lz + kCell), 0.0f});
        const float apart = std::sqrt(ox * ox + oz * oz) - kSlack;
        if (apart > range || (n == capacity && apart >= kept[n - 1])) return;
        grid.ForCell(x, z, consider);
    };
    // `at` may stand on the edge of its own cell, so ring r is only sure to be (r - 1) cells away.
    // A full buffer whose farthest entry is at 10 m therefore ends the search at ring 2, which
    // starts at 12 m.
    for (int ring = 0; ring <= rings; ++ring) {
        // A full buffer whose farthest entry is nearer than anything this ring can hold is final.
        if (n == capacity && kept[n - 1] < (static_cast<float>(ring) - 1.0f) * kCell) break;
        // A ring that lies wholly outside where anyone stands finds no one, nor do those after it.
        if (cx - ring < grid.loX && cx + ring > grid.hiX && cz - ring < grid.loZ && cz + ring > grid.hiZ) break;
        // The ring's cells column by column, each from its low end: its whole edge columns, the
        // two ends of the others.
        for (int dx = std::max(-ring, grid.loX - cx); dx <= std::min(ring, grid.hiX - cx); ++dx) {
            // Ring 0 also takes this branch, so the centre cell is visited once and not twice.
            if (dx == -ring || dx == ring) {
                for (int dz = std::max(-ring, grid.loZ - cz); dz <= std::min(ring, grid.hiZ - cz); ++dz)
                    visit(cx + dx, cz + dz);
            } else {
                // These rows are not clamped in z; ForCell turns away any that fall outside the
                // occupied bounds.
                visit(cx + dx, cz - ring);
                visit(cx + dx, cz + ring);
            }
        }
    }
    return n;
}

void NpcSenses::MakeRoom(int more, int squad) {
    const auto n = static_cast<size_t>(std::max(more, 0));
    // Grows from the capacity, not the size, so room reserved by an earlier call for soldiers
    // still to come is kept and added to.
    roster_.reserve(roster_.capacity() + n);
    for (Grid& g : grid_) g.filed.reserve(g.filed.capacity() + n);
    squads_.reserve(squads_.size() + n + 1);
    grenades_.reserve(8);  // the player's lit grenades, a few at a time
    // Indexing the map creates the board if it is absent and leaves an existing one as it is.
    squads_[squad];
    // Starts after the boards already made. With nextSquad_ 3, boardsMade_ 5 and `more` 4, ids 5
    // to 8 are made and boardsMade_ becomes 9. nextSquad_ stays put, so NewSquad still hands out 3
    // next.
    const int from = std::max(boardsMade_, nextSquad_);
    for (int id = from; id < from + static_cast<int>(n); ++id) squads_[id];
    boardsMade_ = from + static_cast<int>(n);
    // At most as many spots as FindCover tries, on the solids standing now.
    auto* physics = world_.TryGetSystem<PhysicsWorld>();
    auto* nav = world_.TryGetSystem<NavMesh>();
    if (!physics || !nav) return;
    // The filters and the 2.5 m spacing mirror FindCover and should change with it. The count is
    // an upper bound, as it ignores the soldier's-body test and the mesh sampling. A 6 by 2 m
    // crate counts 2 * 2 + 2 * 1 = 6.
    size_t spots = 0;
    for (Collider* c : physics->colliders()) {
        if (c->isTrigger || c->attachedRigidbody() || !c->isActiveAndEnabled()) continue;
        const int layer = c->layer();
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(nav->geometryLayers) & (1u << layer))) continue;
        const Vector3 size = c->bounds().size();
        if (size.y < 0.8f || size.y > 8.0f || size.x > 16.0f || size.z > 16.0f) continue;
        spots += 2 * static_cast<size_t>(std::max(1, static_cast<int>(size.x / 2.5f)));
        spots += 2 * static_cast<size_t>(std::max(1, static_cast<int>(size.z / 2.5f)));
    }
    cover_.reserve(spots);
    coverGrid_.reserve(spots);
}

// --- noises --------------------------------------------------------------------------------------------

void NpcSenses::MakeNoise(Vector3 at, float radius, int bySide, const Object* source, bool blast) {
    const float now = static_cast<float>(world_.time().time);
    // Id 0 means no known maker; the search below is then skipped, so such noises are never
    // merged.
    const uint64_t id = source ? source->instanceId() : 0;
    // A gun firing a burst is one noise that moves with it, not one per round.
    int slot = -1;
    for (int i = 0; i < kNoises && id; ++i)
        if (noises_[i].source == id && noises_[i].blast == blast && now - noises_[i].time < 0.5f) slot = i;
    if (slot < 0) {
        // Slots are overwritten in rotation. A merged burst keeps its slot and does not advance
        // the rotation.
        slot = nextNoise_;
        nextNoise_ = (nextNoise_ + 1) % kNoises;
    }
    // The time is renewed with each merged round, so a long burst stays one entry as long as its
    // rounds come less than 0.5 s apart.
    noises_[slot] = {at, radius, now, bySide, id, blast};
}

void NpcSenses::Report(World& world, Vector3 at, float radius, int bySide, const Object* source, bool blast) {
    Of(world).MakeNoise(at, radius, bySide, source, blast);
}

// `heard` is written only when a noise qualifies. The comparison with `since` is strict, so
// passing back the time of a noise already heard skips that noise.
bool NpcSenses::Hear(Vector3 at, int listenerSide, float since, Noise& heard) const {
    float best = 1e30f;
    for (const Noise& n : noises_) {
        if (n.side == listenerSide || n.time <= since) continue;
        const float d = Vector3::Distance(at, n.position);
        if (d > n.radius || d >= best) continue;
        best = d;
        heard = n;
    }
    return best < 1e30f;
}

Vector3 NpcSenses::EarGuess(Vector3 listener, Vector3 source, Random& random) {
    Vector3 d = source - listener;
    d.y = 0;
    const float dist = d.magnitude();
    if (dist < 0.5f) return source;
    // Yaw is measured from +z towards +x, which is why x takes the sine and z the cosine below.
    const float yaw = std::atan2(d.x, d.z) + random.Range(-8.0f, 8.0f) * Mathf::Deg2Rad;
    // Farther sounds are fainter and so harder to judge.
    const float off = std::min(0.33f, 0.1f + dist / 150.0f);
    // At 30 m the error is 0.1 + 30 / 150 = 0.3, so the guess falls between 21 and 39 m. The cap
    // of 0.33 is reached at 34.5 m.
    const float guess = dist * (1.0f + random.Range(-off, off));
    return {listener.x + std::sin(yaw) * guess, source.y, listener.z + std::cos(yaw) * guess};
}

// --- cover ---------------------------------------------------------------------------------------------

void NpcSenses::FindCover() {
    auto& physics = world_.System<PhysicsWorld>();
    const uint64_t gen = physics.staticGeneration();
    // Makes the call cheap enough for each cover query to start with it.
    if (gen == coverGeneration_) return;
    coverGeneration_ = gen;
    cover_.clear();
    coverGrid_.clear();
    auto& nav = world_.System<NavMesh>();
    if (!nav.Ready()) return;
    for (Collider* c : physics.colliders()) {
        if (c->isTrigger || c->attachedRigidbody() || !c->isActiveAndEnabled()) continue;
        const int layer = c->layer();
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(nav.geometryLayers) & (1u << layer))) continue;
        bool walker = false;  // a soldier's own body is no cover
        // The agent may sit on a parent of the object that carries the collider, so the whole
        // parent chain is checked.
        for (const GameObject* o = &c->gameObject(); o && !walker; o = o->parent())
            walker = o->GetComponent<NavMeshAgent>() != nullptr;
        if (walker) continue;
        const Bounds b = c->bounds();
        const Vector3 size = b.size();
        // Waist-high crates up to sheds; the ground and the perimeter are no cover to lean on.
        if (size.y < 0.8f || size.y > 8.0f || size.x > 16.0f || size.z > 16.0f) continue;
        const float gap = 0.7f;  // from the solid's face to the soldier's middle
        // Lays spots along one face of the bounds: `along` runs with the face, `out` points away
        // from it and `offset` is the half-size that reaches it.
        auto side = [&](Vector3 along, Vector3 out, float length, float offset) {
            const int spots = std::max(1, static_cast<int>(length / 2.5f));
            for (int i = 0; i < spots; ++i) {
                // Centres the spots in equal shares of the face. A length of 8 gives 3 spots with
                // t = -1/3, 0 and 1/3, about 2.67 m apart.
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(spots) - 0.5f;
                Vector3 p = b.center + along * (t * length) + out * (offset + gap);
                // Sampled from the solid's foot, so that the mesh beside it is found and not the
                // level of its middle.
                p.y = b.min().y;
                Vector3 onMesh;
                if (!nav.SamplePosition(p, 0.8f, onMesh)) continue;
                if (std::fabs(onMesh.y - b.min().y) > 0.6f) continue;  // on top of it, not beside it
                cover_.push_back({onMesh, b.center, b.max().y - onMesh.y});
            }
        };
        side(Vector3::right(), Vector3::forward(), size.x, b.extents.z);
        side(Vector3::right(), Vector3::back(), size.x, b.extents.z);
        side(Vector3::forward(), Vector3::right(), size.z, b.extents.x);
        side(Vector3::forward(), Vector3::left(), size.z, b.extents.x);
    }
    // Both means stay zero when there are no spots: the loops do not run, so nothing is divided by
    // zero. The radius needs the finished centre, hence a second pass.
    fieldCentre_ = {};
    fieldRadius_ = 0.0f;
    for (const CoverSpot& s : cover_) fieldCentre_ += s.position / static_cast<float>(cover_.size());
    for (const CoverSpot& s : cover_)
        fieldRadius_ += Vector3::Distance(s.position, fieldCentre_) / static_cast<float>(cover_.size());
    // Only this index is sorted; cover_ keeps its order, so the stored indices stay valid.
    for (int i = 0; i < static_cast<int>(cover_.size()); ++i) coverGrid_.push_back({CellOf(cover_[i].position), i});
    std::sort(coverGrid_.begin(), coverGrid_.end(),
              [](const CoverCell& a, const CoverCell& b) { return a.cell != b.cell ? a.cell < b.cell : a.index < b.index; });
}

int NpcSenses::coverCount() {
    FindCover();
    return static_cast<int>(cover_.size());
}

void NpcSenses::GrenadeLit(GameObject& grenade, float goesOffAt) {
    // A pooled grenade comes back lit again: its entry, or a spent one's, is reused.
    const float now = static_cast<float>(world_.time().time);
    Lit* free = nullptr;
    for (Lit& g : grenades_) {
        if (g.grenade.get() == &grenade) {
            g.goesOffAt = goesOffAt;
            return;
        }
        // Remembers the first reusable entry but keeps looking, because this same grenade may have
        // its own entry further on.
        if (!free && (!g.grenade || g.goesOffAt < now)) free = &g;
    }
    if (free)
        *free = {&grenade, goesOffAt};
    else
        grenades_.push_back({&grenade, goesOffAt});
}

// The three outputs are written only when a grenade qualifies; one exactly at `radius` still does.
bool NpcSenses::GrenadeNear(Vector3 at, float radius, Vector3& where, Vector3& lands, float& goesOffAt) {
    const float now = static_cast<float>(world_.time().time);
    float best = radius;
    bool found = false;
    for (const Lit& g : grenades_) {
        if (!g.grenade || g.goesOffAt < now || !g.grenade->activeInHierarchy()) continue;
        const Vector3 p = g.grenade->transform().position();
        Vector3 down = p;
        if (const auto* body = g.grenade->GetComponent<Rigidbody>(); body && p.y > at.y + 0.3f) {
            // Still in the air: where the arc meets the ground, or where it is when the fuse ends.
            const Vector3 v = body->velocity;
            constexpr float kG = 9.81f;
            // The later root of the fall to `at`'s height, capped by the time left on the fuse.
            // From 4.905 m up with v.y = 0 it is 1 s, so a v.x of 6 puts the landing 6 m further
            // along x.
            const float t = std::min((v.y + std::sqrt(std::max(0.0f, v.y * v.y + 2.0f * kG * (p.y - at.y)))) / kG,
                                     std::max(0.0f, g.goesOffAt - now));
            down = {p.x + v.x * t, at.y, p.z + v.z * t};
        }
        const float d = Vector3::Distance(at, down);
        if (d <= best) {
            best = d;
            where = p;
            lands = down;
            goesOffAt = g.goesOffAt;
            found = true;
        }
    }
    return found;
}

Vector3 NpcSenses::fieldCentre() {
    FindCover();
    return fieldCentre_;
}

float NpcSenses::fieldRadius() {
    FindCover();
    return fieldRadius_;
}

// Fills `out` by the same insertion as Nearest, but looks into every cell of the square around
// `at`. Expects a `capacity` of at least 1, since the test for a full buffer reads the last kept
// spot.
int NpcSenses::CoverNear(Vector3 at, float radius, CoverSpot* out, int capacity) {
    FindCover();
    const int cx = static_cast<int>(std::floor(at.x / kCell)), cz = static_cast<int>(std::floor(at.z / kCell));
    const int reach = static_cast<int>(std::ceil(radius / kCell));
    int n = 0;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dz = -reach; dz <= reach; ++dz) {
            const Cell key = Key(cx + dx, cz + dz);
            auto it = std::lower_bound(coverGrid_.begin(), coverGrid_.end(), key,
                                       [](const CoverCell& c, Cell k) { return c.cell < k; });
            for (; it != coverGrid_.end() && it->cell == key; ++it) {
                const CoverSpot& s = cover_[it->index];
                const float d = Vector3::Distance(at, s.position);
                if (d > radius) continue;
                if (n == capacity && d >= Vector3::Distance(at, out[n - 1].position)) continue;
                int i = n < capacity ? n++ : capacity - 1;
                while (i > 0 && Vector3::Distance(at, out[i - 1].position) > d) {
                    out[i] = out[i - 1];
                    --i;
                }
                out[i] = s;
            }
        }
    return n;
}

// Asks both sides' live soldiers filed in the 3 by 3 cells around the spot, leaving out the asker.
// A fallen soldier is not in the grid and so holds no spot.
bool NpcSenses::CoverTaken(Vector3 spot, const NpcBrain* asker) {
    Index();
    // Only mates nearby can have taken it: the grid of this frame answers without a full walk.
    const int cx = static_cast<int>(std::floor(spot.x / kCell)), cz = static_cast<int>(std::floor(spot.z / kCell));
    bool taken = false;
    auto check = [&](const NpcBrain* b) {
        // Once true the answer must stick, or the next soldier checked would overwrite it.
        if (taken || b == asker) return;
        // Either a claim within 2 m of the spot or a body within 1.2 m of it is enough, so a
        // soldier who merely stands there blocks it too.
        taken = (b->claimsSpot() && Vector3::Distance(b->claimedSpot(), spot) < 2.0f) ||
                Vector3::Distance(b->transform().position(), spot) < 1.2f;
    };
    for (const Grid& g : grid_)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) g.ForCell(cx + dx, cz + dz, check);
    return taken;
}

void NpcSenses::OnSceneUnload() {
    roster_.clear();
    for (Grid& g : grid_) g = Grid{};
    indexedFrame_ = -1;
    for (Noise& n : noises_) n = Noise{};
    grenades_.clear();
    cover_.clear();
    coverGrid_.clear();
    // The starting value again, so that the next cover query compares unequal and searches the new
    // scene.
    coverGeneration_ = ~0ull;
    coverDue_ = false;
    squads_.clear();
    // The boards made ahead went with the clear, so the count falls back to nextSquad_. That one
    // is not reset, which keeps squad ids unique across scenes.
    boardsMade_ = nextSquad_;
}

}  // namespace ft
